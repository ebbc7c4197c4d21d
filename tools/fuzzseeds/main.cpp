// Writes small seeds for the fuzz targets whose inputs only our writers make:
// art packages, locale files and QSCI images.
//
//   qrx_fuzzseeds CORPUS_DIR ASSETS_DIR
//
// (scripts: build-test/tools/fuzzseeds/qrx_fuzzseeds fuzz/corpus assets)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../qsci/QsciWriter.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/BitmapData.h"

namespace fs = std::filesystem;

namespace {

// Makes the missing parent folders first, since ofstream creates the file but not its directories.
// An existing file is truncated, so a rerun replaces the old seed. create_directories throws on
// failure; a failure to open comes back as false.
bool put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu bytes\n", file.string().c_str(), bytes.size());
    return static_cast<bool>(out);
}
// Copies the bytes unchanged into a string, so both kinds of writer output go through the overload
// above.
bool put(const fs::path& file, const std::vector<unsigned char>& bytes) {
    return put(file, std::string(bytes.begin(), bytes.end()));
}

/// A small image with every kind of alpha group: clear, opaque and mixed.
platform::BitmapData image(int w, int h) {
    platform::BitmapData img(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Columns fall into thirds by integer division. At w = 12, x 0-3 are clear, 4-7 opaque
            // and 8-11 mixed, where (8, 0) gives 296 & 255 = 40. At w = 1 both bounds are 0, so
            // every pixel is mixed.
            const uint32_t a = x < w / 3 ? 0 : x < 2 * w / 3 ? 255 : static_cast<uint32_t>((x * 37 + y * 11) & 255);
            // Red and green are not masked, so w and h must stay at 16 or below: x = 15 gives 240,
            // but x = 16 gives 256, which would spill into the alpha bits.
            img.setPixel32(x, y, (a << 24) | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8);
        }
    return img;
}

/// A package with what the parser reads: an import, shapes, text, a bitmap,
/// frames with labels and nested symbols.
platform::ArtPackage artPackage() {
    using P = platform::ArtPackage;
    P p;
    p.frameWidth = 800;
    p.frameHeight = 480;
    p.frameRate = 24;
    // The name must match rim.symbol below, because no symbol of that name is added to this
    // package.
    p.imports.push_back({"shared_fonts.qxa", {{1, "SharedRim"}}});
    // Both the bitmap fill in the shape child and the pic child refer to this key, so rename all
    // three together.
    p.bitmaps["gem"] = image(4, 4).encodePNG();

    P::Symbol icon;
    icon.name = "Icon";
    icon.kind = "shape";
    icon.graphics = {{"beginFill", {}, 0xFF8800, 1, ""}, {"circle", {10, 10, 8}, 0, 1, ""}, {"endFill", {}, 0, 1, ""}};
    p.symbols.push_back(icon);

    P::Symbol dialog;
    dialog.name = "Dialog";
    dialog.className = "SeedDialog";
    dialog.kind = "movieclip";
    P::Child rim;
    rim.symbol = "SharedRim";
    rim.name = "rim";
    rim.id = 1;
    P::Child badge;
    badge.symbol = "Icon";
    badge.name = "badge";
    badge.id = 2;
    badge.matrix.tx = 20;
    badge.alpha = 0.5;
    P::Child shape;
    shape.kind = P::ChildKind::Shape;
    shape.id = 3;
    shape.graphics = {{"lineStyle", {2}, 0x000000, 1, ""},
                      {"moveTo", {0, 0}, 0, 1, ""},
                      {"curveTo", {5, 9, 10, 0}, 0, 1, ""},
                      {"beginBitmapFill", {}, 0, 1, "gem"},
                      {"roundRect", {0, 0, 30, 20, 4, 4}, 0, 1, ""}};
    P::Child title;
    title.kind = P::ChildKind::Text;
    title.name = "titleTxt";
    title.id = 4;
    title.text = "<b>Hello</b> {name}";
    title.html = true;
    title.format.size = 18.0;
    title.multiline = title.wordWrap = true;
    title.autoSize = "center";
    P::Child pic;
    pic.kind = P::ChildKind::Bitmap;
    pic.name = "pic";
    pic.id = 5;
    pic.bitmap = "gem";
    // The frames hold copies, so each child must be fully set before this line. badge and title
    // keep their ids in both frames, while rim and shape leave and pic enters.
    dialog.frames = {{rim, badge, shape, title}, {badge, title, pic}};
    dialog.labels = {{"open", 1}, {"close", 2}};
    p.symbols.push_back(dialog);
    return p;
}

/// The first bundle of a shipped locale file, cut to a dozen keys (those
/// with placeholders first), written back by the locale writer.
std::string localeSeed(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QLocalization::StringXMLSerializer xml;
    auto pkg = xml.deserializeText(text.data(), text.size());
    // An empty result is the failure signal that main tests for.
    if (!pkg.ok() || pkg.value()->bundles.empty()) return {};
    // A reference into pkg, which must therefore outlive every use of from.
    const auto& from = *pkg.value()->bundles.front();
    std::vector<std::string> keys;
    for (const auto& [k, v] : from.strings) keys.push_back(k);
    // Ties are settled by key, so the choice doesn't depend on the container's order. A key "b"
    // whose text has a '{' sorts before a key "a" whose text has none.
    std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        const bool pa = from.strings.at(a).find('{') != std::string::npos;
        const bool pb = from.strings.at(b).find('{') != std::string::npos;
        return pa != pb ? pa : a < b;
    });
    // The min keeps resize from growing a short list: 5 keys stay 5, where padding with empty keys
    // could make the at() below throw.
    keys.resize(std::min<size_t>(keys.size(), 12));
    QLocalization::StringBundle cut(from.name);
    for (const auto& k : keys) {
        cut.strings[k] = from.strings.at(k);
        // Copied only when present, so a key without variations gains no empty entry; the two
        // lookups below do the same.
        if (auto it = from.variations.find(k); it != from.variations.end()) cut.variations[k] = it->second;
        if (auto it = from.defaultAttributes.find(k); it != from.defaultAttributes.end())
            cut.defaultAttributes[k] = it->second;
        if (auto it = from.cases.find(k); it != from.cases.end()) cut.cases[k] = it->second;
    }
    QLocalization::StringPackage out;
    out.locale = pkg.value()->locale;
    out.addBundle(std::move(cut));
    // std::get throws if serialize returned something other than a string.
    return std::get<std::string>(xml.serialize(out));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qrx_fuzzseeds CORPUS_DIR ASSETS_DIR\n");
        return 2;
    }
    const fs::path corpus = argv[1], assets = argv[2];
    bool ok = true;
    const auto art = artPackage();
    // &= always runs put, so one failed write still lets the later seeds be written and only
    // changes the exit code.
    ok &= put(corpus / "artpackage" / "dialog.qxa", art.write(false));
    ok &= put(corpus / "artpackage" / "dialog-compressed.qxa", art.write(true));
    for (const char* locale : {"en_US", "de_DE"}) {
        const std::string seed = localeSeed(assets / (std::string(locale) + ".xml"));
        if (seed.empty()) {
            // Stops at once, unlike a failed write; seeds already written stay on disk.
            std::fprintf(stderr, "qrx_fuzzseeds: cannot read %s\n", locale);
            return 1;
        }
        ok &= put(corpus / "localexml" / (std::string(locale) + ".xml"), seed);
    }
    ok &= put(corpus / "qsci" / "mixed.qsci", qsci::encode(image(12, 8), 80));
    ok &= put(corpus / "qsci" / "tiny.qsci", qsci::encode(image(1, 3), 80));
    return ok ? 0 : 1;
}
