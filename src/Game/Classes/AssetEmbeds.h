#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"

namespace platform {
class DisplayObject;
class BitmapData;
}  // namespace platform

namespace qrx {

/// An embedded asset table: asset names, each giving a fresh object per
/// lookup. Pictures are read from "<embeddedRoot>/embeds/<table>/<name>.png"
/// when that file exists, else drawn as a placeholder of the asset's size;
/// "friendDrillHead" (57 x 47) and "KalithGem" (80 x 80) are clips and
/// "ConfigXML" is bytes.
class AssetEmbeds {
public:
    /// Folder of the art and sounds packed with the application ("" = none).
    static inline std::string embeddedRoot;

    /// The browser table (34 names) and the two phone tables (69 names each).
    static std::shared_ptr<const AssetEmbeds> web();
    static std::shared_ptr<const AssetEmbeds> phone800x480();
    static std::shared_ptr<const AssetEmbeds> phone1280x720();

    const std::string& className() const { return m_class; }
    const std::vector<std::string>& names() const { return m_names; }
    bool has(const std::string& name) const;
    /// A new display object for a picture or clip member; null otherwise.
    std::shared_ptr<platform::DisplayObject> create(const std::string& name) const;
    /// The bytes of a bytes member ("ConfigXML"); none otherwise.
    std::optional<platform::Bytes> bytes(const std::string& name) const;

    /// A picture of the asset, from its file or a placeholder (shared by
    /// the objects of one name; each object gets its own copy).
    static std::shared_ptr<platform::BitmapData> picture(const std::string& folder, const std::string& name,
                                                         double scale);

    AssetEmbeds(std::string className, std::string folder, double scale, std::vector<std::string> names);

private:
    std::string m_class;
    std::string m_folder;
    double m_scale;
    std::vector<std::string> m_names;
};

}  // namespace qrx
