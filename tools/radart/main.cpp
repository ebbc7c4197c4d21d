// Builds the dialog art packages from their readable descriptions: one
// description (the package body's JSON form) per package.
//
//   qrx_radart SOURCE_DIR OUTPUT_DIR [FONTS_DIR FONT_OUTPUT_DIR]
//
// Every SOURCE_DIR/<Name>.json becomes OUTPUT_DIR/<Name>-800x480.qxa and
// OUTPUT_DIR/<Name>-1280x720.qxa (compressed): the phone loads one package
// per screen class, the large one drawn at 1.5 times the small one's size.
// With FONTS_DIR, the shared font packages ("SharedFonts_en_US.qxa" with the
// fonts "HC", "FB", "BB"; "NumberFont.qxa" with "NumberFont" and
// "LeaderBoardNumberFont") are made from the free faces there into
// FONT_OUTPUT_DIR, uncompressed. A description that does not parse, or places a symbol it
// neither defines nor imports, stops the build with the reason.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/ArtPackage.h"

namespace fs = std::filesystem;
using platform::ArtPackage;

namespace {

bool writeAtomically(const fs::path& target, const std::vector<unsigned char>& bytes) {
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!o) {
            std::fprintf(stderr, "qrx_radart: cannot write %s\n", tmp.string().c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) std::fprintf(stderr, "qrx_radart: cannot write %s\n", target.string().c_str());
    return !ec;
}

void scaleGraphics(std::vector<ArtPackage::GraphicsOp>& ops, double s) {
    for (auto& op : ops)
        for (auto& a : op.args) a *= s;
}

/// The same art drawn `s` times larger: drawings, placements and texts grow;
/// a placed symbol keeps its own scale, since its drawing grows itself.
void scalePackage(ArtPackage& p, double s) {
    for (auto& sym : p.symbols) {
        scaleGraphics(sym.graphics, s);
        for (auto& frame : sym.frames)
            for (auto& c : frame) {
                c.matrix.tx *= s;
                c.matrix.ty *= s;
                switch (c.kind) {
                    case ArtPackage::ChildKind::Shape:
                        scaleGraphics(c.graphics, s);
                        break;
                    case ArtPackage::ChildKind::Text:
                        c.width *= s;
                        c.height *= s;
                        if (c.format.size) *c.format.size *= s;
                        break;
                    case ArtPackage::ChildKind::Bitmap:
                        c.matrix.a *= s;
                        c.matrix.b *= s;
                        c.matrix.c *= s;
                        c.matrix.d *= s;
                        break;
                    case ArtPackage::ChildKind::Symbol:
                        break;
                }
            }
    }
}

bool readFile(const fs::path& f, std::vector<unsigned char>& out) {
    std::ifstream in(f, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool buildFontPackages(const fs::path& faces, const fs::path& out) {
    struct Entry {
        const char* name;
        const char* file;
        int style;
    };
    auto make = [&](const char* package, std::vector<Entry> entries) {
        ArtPackage p;
        for (const auto& e : entries) {
            ArtPackage::FontData f;
            f.name = e.name;
            f.className = e.name;
            f.style = e.style;
            if (!readFile(faces / e.file, f.bytes)) {
                std::fprintf(stderr, "qrx_radart: no font face %s\n", (faces / e.file).string().c_str());
                return false;
            }
            p.fonts.push_back(std::move(f));
        }
        // Uncompressed: TrueType faces shrink only by half, and inflating
        // them cost more at start-up than all the dialog packages together.
        return writeAtomically(out / package, p.write(false));
    };
    std::error_code ec;
    fs::create_directories(out, ec);
    return make("SharedFonts_en_US.qxa", {{"HC", "DejaVuSans-Bold.ttf", 0},
                                          {"HC", "DejaVuSans-Bold.ttf", 1},
                                          {"FB", "DejaVuSerif-Bold.ttf", 0},
                                          {"FB", "DejaVuSerif-Bold.ttf", 1},
                                          {"BB", "DejaVuSans.ttf", 0},
                                          {"BB", "DejaVuSans-Bold.ttf", 1}}) &&
           make("NumberFont.qxa",
                {{"NumberFont", "DejaVuSerif-Bold.ttf", 0}, {"LeaderBoardNumberFont", "DejaVuSans-Bold.ttf", 0}});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: qrx_radart SOURCE_DIR OUTPUT_DIR [FONTS_DIR FONT_OUTPUT_DIR]\n");
        return 2;
    }
    const fs::path src = argv[1], out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(src, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    struct ScreenClass {
        const char* suffix;
        double scale;
    };
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        for (ScreenClass sc : {ScreenClass{"-800x480", 1.0}, ScreenClass{"-1280x720", 1.5}}) {
            auto pkg = ArtPackage::fromDescription(ss.str());
            if (!pkg.ok()) {
                std::fprintf(stderr, "qrx_radart: %s: %s\n", f.string().c_str(), pkg.error().message.c_str());
                return 1;
            }
            if (sc.scale != 1.0) scalePackage(pkg.value(), sc.scale);
            // Imports name the other package as the art names it; the loader
            // rewrites them to the screen class's file.
            pkg->frameWidth = 480 * sc.scale;
            pkg->frameHeight = 800 * sc.scale;
            if (!writeAtomically(out / (f.stem().string() + sc.suffix + ".qxa"), pkg->write(true))) return 1;
        }
    }
    if (argc == 5 && !buildFontPackages(argv[3], argv[4])) return 1;
    return 0;
}
