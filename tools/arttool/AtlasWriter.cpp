/*
 * Turns drawn canvases into files on disk: PNG images, and atlases made of one sheet plus an XML
 * list of where each sprite sits on it. writeAtlas collects the sprite sizes, lets packSprites lay
 * them out, pastes each canvas at its spot and then hands the sheet to writePng and the list to
 * writeFile, the one place where bytes reach the disk.
 */
#include "AtlasWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "AtlasPacking.h"
#include "platform/gpu/PngCodec.h"

namespace arttool {

namespace fs = std::filesystem;

bool writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writePng(const fs::path& p, const Canvas& c) {
    auto png = platform::gpu::encodePng(c.image(), platform::gpu::PngRows::Unfiltered);
    return png && writeFile(p, *png);
}

std::string frameName(const std::string& base, int i) {
    char buf[16];
    // Two digits keep text order equal to frame order: 2 gives "_02" and 10 gives "_10". This
    // holds up to frame 99.
    std::snprintf(buf, sizeof buf, "_%02d", i);
    return base + buf;
}

bool writeAtlas(const fs::path& dir, const std::string& base, const std::string& suffix,
                const std::vector<Sprite>& sprites) {
    std::vector<SpriteSize> sizes;
    for (auto& s : sprites) sizes.push_back({s.art.width(), s.art.height()});
    const SheetLayout layout = packSprites(sizes);
    if (layout.at.size() != sprites.size()) return false;
    Canvas sheet(layout.width, layout.height, 0);
    const std::string image = base + suffix + ".png";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + image + "\">\n";
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Sizes, layout and sprites share one index, although the packing visits the tallest
        // first, so entry i here belongs to sprite i.
        const Placement& at = layout.at[i];
        sheet.paste(sprites[i].art, at.x, at.y);
        xml += "  <SubTexture name=\"" + sprites[i].name + "\" x=\"" + std::to_string(at.x) + "\" y=\"" +
               std::to_string(at.y) + "\" width=\"" + std::to_string(sprites[i].art.width()) + "\" height=\"" +
               std::to_string(sprites[i].art.height()) + "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    return writePng(dir / image, sheet) && writeFile(dir / (base + suffix + ".xml"), xml);
}

}  // namespace arttool
