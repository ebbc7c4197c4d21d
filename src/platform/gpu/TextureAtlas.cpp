/*
 * Turns an atlas description into named sub-textures that share one image. Both create() overloads
 * check their input before building and report failure as a Result, while the public constructor
 * leaves the atlas without regions when parsing fails. All of them fill the map through
 * readRegions() and addRegion(). Lookups then work on that ordered map, where names with a common
 * prefix sit side by side.
 */
#include "platform/gpu/TextureAtlas.h"

#include <pugixml.hpp>

namespace platform::gpu {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml) : m_texture(std::move(texture)) {
    pugi::xml_document doc;
    if (doc.load_buffer(xml.data(), xml.size())) readRegions(doc);
}

Result<std::shared_ptr<TextureAtlas>> TextureAtlas::create(std::shared_ptr<Texture> texture, const std::string& xml) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) return Result<std::shared_ptr<TextureAtlas>>::fail(std::string("atlas xml: ") + res.description());
    return create(std::move(texture), doc);
}

Result<std::shared_ptr<TextureAtlas>> TextureAtlas::create(std::shared_ptr<Texture> texture,
                                                           const pugi::xml_node& document) {
    // The element is looked up as a child, so callers pass the document node, not the TextureAtlas
    // element itself.
    if (!document.child("TextureAtlas"))
        return Result<std::shared_ptr<TextureAtlas>>::fail("atlas xml: no TextureAtlas");
    if (!texture) return Result<std::shared_ptr<TextureAtlas>>::fail("atlas: no texture");
    // Uses new because make_shared cannot reach the private constructor.
    std::shared_ptr<TextureAtlas> atlas(new TextureAtlas(std::move(texture)));
    atlas->readRegions(document);
    return atlas;
}

void TextureAtlas::readRegions(const pugi::xml_node& document) {
    auto root = document.child("TextureAtlas");
    m_imagePath = root.attribute("imagePath").as_string();
    for (auto st : root.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        if (name.empty()) continue;
        Rectangle r{st.attribute("x").as_double(), st.attribute("y").as_double(), st.attribute("width").as_double(),
                    st.attribute("height").as_double()};
        std::optional<Rectangle> frame;
        // A missing attribute reads as 0, so a frame needs both sizes present and positive; frameX
        // and frameY may be left out.
        if (st.attribute("frameWidth") && st.attribute("frameHeight")) {
            Rectangle f{st.attribute("frameX").as_double(), st.attribute("frameY").as_double(),
                        st.attribute("frameWidth").as_double(), st.attribute("frameHeight").as_double()};
            if (f.width > 0 && f.height > 0) frame = f;
        }
        addRegion(name, r, frame);
    }
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame) {
    if (!m_texture) return;
    // A repeated name replaces the earlier region; textures already handed out stay alive through
    // their own shared_ptr.
    m_regions[name] = Texture::fromTexture(m_texture, region, frame);
}

void TextureAtlas::removeRegion(const std::string& name) { m_regions.erase(name); }

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = m_regions.find(name);
    return it == m_regions.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // With names bar, gem_00, gem_01, hat and prefix gem_, the walk starts at gem_00 and stops at
    // hat. An empty prefix matches every name.
    for (auto it = m_regions.lower_bound(prefix);
         it != m_regions.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // Same walk as getTextures(), so equal prefixes give lists whose indexes correspond.
    for (auto it = m_regions.lower_bound(prefix);
         it != m_regions.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace platform::gpu
