#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/gpu/Texture.h"

namespace pugi {
class xml_node;
}

namespace platform::gpu {

/// An image plus named regions of it, described by the atlas XML:
///   <TextureAtlas imagePath="...">
///     <SubTexture name="gem_00" x="0" y="0" width="40" height="40"
///                 [frameX="-1" frameY="-1" frameWidth="42" frameHeight="42"]/>
///   </TextureAtlas>
class TextureAtlas {
public:
    /// Regions not fully inside the image are clipped to it.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml);
    /// Parses the description first, so bad XML is a value, not an empty atlas.
    static Result<std::shared_ptr<TextureAtlas>> create(std::shared_ptr<Texture> texture, const std::string& xml);
    /// The same from a description already parsed (its document).
    static Result<std::shared_ptr<TextureAtlas>> create(std::shared_ptr<Texture> texture,
                                                        const pugi::xml_node& document);

    /// The region of that exact name, or null.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// Every region whose name begins with `prefix`, in ascending name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    /// Adds or replaces a region (`region` in image pixels).
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);
    void removeRegion(const std::string& name);
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    const std::string& imagePath() const { return m_imagePath; }
    size_t size() const { return m_regions.size(); }

private:
    explicit TextureAtlas(std::shared_ptr<Texture> texture) : m_texture(std::move(texture)) {}
    void readRegions(const pugi::xml_node& document);
    std::shared_ptr<Texture> m_texture;
    std::string m_imagePath;
    // Byte order of names, which is what "sorted by name" means for the
    // ASCII names atlases use.
    std::map<std::string, std::shared_ptr<Texture>> m_regions;
};

}  // namespace platform::gpu
