#include "AtlasWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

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
    std::snprintf(buf, sizeof buf, "_%02d", i);
    return base + buf;
}

bool writeAtlas(const fs::path& dir, const std::string& base, const std::string& suffix, std::vector<Sprite> sprites) {
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.art.height() > b.art.height(); });
    int maxW = 256;
    for (auto& s : sprites) maxW = std::max(maxW, s.art.width() + 2);
    int width = 256;
    while (width < maxW) width *= 2;
    width = std::max(width, 1024);
    struct Place {
        int x, y;
    };
    std::vector<Place> at;
    int x = 1, y = 1, rowH = 0;
    for (auto& s : sprites) {
        if (x + s.art.width() + 1 > width) {
            x = 1;
            y += rowH + 1;
            rowH = 0;
        }
        at.push_back({x, y});
        x += s.art.width() + 1;
        rowH = std::max(rowH, s.art.height());
    }
    // The sheet ends at its last column and row of art (plus the one pixel
    // of padding): rounding up to a power of two left up to half of it empty
    // rows that every start-up inflated.
    int usedWidth = 1;
    for (size_t i = 0; i < sprites.size(); ++i) usedWidth = std::max(usedWidth, at[i].x + sprites[i].art.width() + 1);
    Canvas sheet(usedWidth, y + rowH + 1, 0);
    const std::string image = base + suffix + ".png";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + image + "\">\n";
    for (size_t i = 0; i < sprites.size(); ++i) {
        sheet.paste(sprites[i].art, at[i].x, at[i].y);
        xml += "  <SubTexture name=\"" + sprites[i].name + "\" x=\"" + std::to_string(at[i].x) + "\" y=\"" +
               std::to_string(at[i].y) + "\" width=\"" + std::to_string(sprites[i].art.width()) + "\" height=\"" +
               std::to_string(sprites[i].art.height()) + "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    return writePng(dir / image, sheet) && writeFile(dir / (base + suffix + ".xml"), xml);
}

}  // namespace arttool
