/*
 * Finds a font face for a name and style, from registered faces first and from font files on disk
 * otherwise. All state sits in one process-wide registry. A lookup goes through class name, font
 * name and style slot, then to a device chain built from DejaVu and CJK files and cached by DejaVu
 * file name. Changes that can alter which face a text gets also mark display content as touched,
 * so that it is drawn anew. There is no locking here.
 */
#include "platform/display/Font.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/FontFace.h"
#include "platform/io/File.h"

namespace platform {

namespace {

struct Registry {
    // name -> style index -> face
    std::map<std::string, std::array<std::shared_ptr<FontFace>, 4>> faces;
    // Class name to font name; a lookup follows it one step, not repeatedly.
    std::map<std::string, std::string> classToFont;
    std::vector<std::string> embedded;
    // Holds successes only, so a file that failed to load is looked for again on the next request.
    std::map<std::string, std::shared_ptr<FontFace>> deviceCache;  // file name -> face
    std::map<std::string, std::shared_ptr<FontFace>> chains;       // DejaVu file name -> device chain
    std::vector<std::string> reportedMissing;
    std::string dir;
    // Decides the order inside each chain, so chains built under the other value must be dropped
    // when it changes.
    bool cjkFirst = false;
};

// Both statics are made on the first call, so the reset hook exists as soon as there is state to
// reset.
Registry& reg() {
    static Registry r;
    static const ProcessResetHook resetHook([] { Font::reset(); });
    return r;
}

// Bold is bit 0 and italic bit 1, giving 0 to 3. Font::Style, the slots in faces and the file
// tables in deviceFile share this order, so bold italic is 3 in all of them.
int styleIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

// An unreadable file and an empty one both come back as an empty vector.
std::vector<unsigned char> readFile(const std::string& path) {
    auto bytes = readFileBytes(path);
    return bytes ? std::move(bytes).value() : std::vector<unsigned char>{};
}

// The environment wins, then a search upwards from the working directory and from the executable's
// folder.
std::string findFontsDir() {
    namespace fs = std::filesystem;
    if (const char* e = std::getenv("QRX_FONTS_DIR")) return e;
    if (const char* s = std::getenv("QRX_SOURCE_DIR")) {
        if (fs::exists(fs::path(s) / "assets/fonts")) return (fs::path(s) / "assets/fonts").string();
    }
    std::error_code ec;
    for (fs::path p : {fs::current_path(ec), fs::read_symlink("/proc/self/exe", ec).parent_path()}) {
        // Looks in the start folder and up to five parents. From /work/build/bin it tries that
        // folder, /work/build, then /work. The count also ends the climb at the root, whose parent
        // is itself and so never empty.
        for (int i = 0; i < 6 && !p.empty(); ++i) {
            if (fs::exists(p / "assets/fonts/DejaVuSans.ttf", ec)) return (p / "assets/fonts").string();
            p = p.parent_path();
        }
    }
    return "assets/fonts";
}

/// Debian's folders of the packages scripts/deps installs.
constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype/dejavu",
                                           "/usr/share/fonts/opentype/noto"};

/// The DejaVu file standing in for a device font.
std::string deviceFile(const std::string& name, int style) {
    static const char* sans[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                  "DejaVuSans-BoldOblique.ttf"};
    static const char* serif[4] = {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
                                   "DejaVuSerif-BoldItalic.ttf"};
    static const char* mono[4] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
                                  "DejaVuSansMono-BoldOblique.ttf"};
    // Any name not listed here or on the next line gets the sans file, which is how unknown fonts
    // fall back.
    if (name == "_serif" || name == "Times New Roman" || name == "Times" || name == "Georgia") return serif[style];
    if (name == "_typewriter" || name == "Courier" || name == "Courier New") return mono[style];
    return sans[style];
}

}  // namespace

bool Font::registerFontData(const std::string& fontName, std::vector<unsigned char> data, Style style,
                            const std::string& className) {
    return registerFace(fontName, FontFace::load(std::move(data)), style, className);
}

bool Font::registerFontData(const std::string& fontName, std::span<const unsigned char> data,
                            std::shared_ptr<const void> owner, Style style, const std::string& className) {
    return registerFace(fontName, FontFace::load(data.data(), data.size(), std::move(owner)), style, className);
}

bool Font::registerFace(const std::string& fontName, std::shared_ptr<FontFace> face, Style style,
                        const std::string& className) {
    // Checked before the map is indexed: indexing would create an entry, and hasFont would then
    // report a font without a face.
    if (!face) return false;
    auto& r = reg();
    auto& slot = r.faces[fontName];
    // Registering the same name and style again replaces the earlier face; the name is still
    // listed once in embedded.
    slot[static_cast<int>(style)] = std::move(face);
    if (std::find(r.embedded.begin(), r.embedded.end(), fontName) == r.embedded.end()) r.embedded.push_back(fontName);
    if (!className.empty()) r.classToFont[className] = fontName;
    // Text already drawn may be drawn in this face from now on.
    DisplayObject::touchAllContent();
    return true;
}

bool Font::registerFont(const std::string& fontName, const std::string& path, Style style,
                        const std::string& className) {
    auto bytes = readFile(path);
    if (bytes.empty()) return false;
    return registerFontData(fontName, std::move(bytes), style, className);
}

std::vector<std::string> Font::enumerateFonts() { return reg().embedded; }

bool Font::hasFont(const std::string& name) {
    auto& r = reg();
    return r.faces.count(name) > 0 || r.classToFont.count(name) > 0;
}

bool Font::isCjkLocale(const std::string& locale) {
    return locale == "ja_JP" || locale == "ko_KR" || locale == "zh_TW";
}

void Font::setLocale(const std::string& locale) {
    auto& r = reg();
    const bool cjk = isCjkLocale(locale);
    // Only a switch between the two groups matters: ja_JP to ko_KR keeps the chains, en_US to
    // ja_JP drops them. The file faces stay cached, since they do not depend on the locale.
    if (cjk != r.cjkFirst) {
        r.chains.clear();
        DisplayObject::touchAllContent();
    }
    r.cjkFirst = cjk;
}

std::string Font::findFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code overload makes an unreadable folder count as "not there" instead of throwing.
    if (const fs::path p = fs::path(fontsDir()) / file; fs::is_regular_file(p, ec)) return p.string();
    for (const char* d : kSystemFontDirs)
        if (const fs::path p = fs::path(d) / file; fs::is_regular_file(p, ec)) return p.string();
    return "";
}

std::string Font::fontsDir() {
    auto& r = reg();
    // Searched once and remembered; reset() leaves the folder in place.
    if (r.dir.empty()) r.dir = findFontsDir();
    return r.dir;
}

void Font::setFontsDir(std::string dir) {
    auto& r = reg();
    if (std::getenv("QRX_FONTS_DIR")) return;  // the developer's choice stands
    r.dir = std::move(dir);
    // Cached faces may come from the old folder, and the chains hold those faces, so both go.
    r.deviceCache.clear();
    r.chains.clear();
    DisplayObject::touchAllContent();
}

std::shared_ptr<FontFace> Font::face(const std::string& nameIn, bool bold, bool italic) {
    auto& r = reg();
    std::string name = nameIn;
    // A class name takes precedence over a font of the same name.
    if (auto c = r.classToFont.find(name); c != r.classToFont.end()) name = c->second;
    int st = styleIndex(bold, italic);
    if (auto f = r.faces.find(name); f != r.faces.end()) {
        if (f->second[st]) return f->second[st];
        // Masks pick the nearest style. Bold italic (3) tries bold (1), italic (2), then regular
        // (0); bold (1) tries 1, 0, 0. A font registered only in bold has nothing for a regular
        // request and goes on to the device face.
        for (int alt : {st & 1, st & 2, 0}) {
            if (f->second[alt]) return f->second[alt];
        }
    }
    return deviceFace(name, bold, italic);
}

std::shared_ptr<FontFace> Font::deviceFace(const std::string& name, bool bold, bool italic) {
    auto& r = reg();
    const std::string file = deviceFile(name, styleIndex(bold, italic));
    // Keyed by file, not by name, so all names that map to the same DejaVu file share one chain.
    if (auto c = r.chains.find(file); c != r.chains.end()) return c->second;
    auto dejaVu = fileFace(file);
    if (!dejaVu && file != "DejaVuSans.ttf") dejaVu = fileFace("DejaVuSans.ttf");
    auto cjk = cjkFace(bold);
    // DejaVu Sans covers most symbols the others lack.
    auto sans = fileFace("DejaVuSans.ttf");
    // Order is priority: the first face with the glyph draws it. Missing faces are null here and
    // chain() skips them. For plain sans the same face appears twice, which changes nothing, as
    // the earlier one is asked first.
    auto face = r.cjkFirst ? FontFace::chain({cjk, dejaVu, sans}) : FontFace::chain({dejaVu, cjk, sans});
    // A null chain is stored too and stays until the chains are cleared.
    r.chains[file] = face;
    return face;
}

std::shared_ptr<FontFace> Font::cjkFace(bool bold) {
    // The bold face is optional: looked for quietly, not reported when missing.
    if (bold && !findFile(CJK_BOLD_FILE).empty())
        if (auto face = fileFace(CJK_BOLD_FILE)) return face;
    return fileFace(CJK_FILE);
}

std::shared_ptr<FontFace> Font::fileFace(const std::string& file) {
    auto& r = reg();
    if (auto d = r.deviceCache.find(file); d != r.deviceCache.end()) return d->second;
    // Mapped, not read: a face reads a small part of its file.
    const std::string path = findFile(file);
    std::shared_ptr<FontFace> face;
    if (!path.empty()) {
        if (auto mapped = MappedFile::open(path)) {
            const auto& m = mapped.value();
            // The mapping is passed as the owner, so the bytes stay mapped as long as the face
            // lives.
            face = FontFace::load(m->data(), m->size(), m);
        }
    }
    if (face) {
        r.deviceCache[file] = face;
    } else if (std::find(r.reportedMissing.begin(), r.reportedMissing.end(), file) == r.reportedMissing.end()) {
        // Once: every text asks again.
        r.reportedMissing.push_back(file);
        // An empty path means the file was not found; otherwise it was found but could not be
        // mapped or parsed.
        ErrorSink::report("font",
                          "no font face " + file + " in " + fontsDir() +
                              (path.empty() ? " nor in the system's font folders" : ": " + path + " is no font"));
    }
    return face;
}

void Font::reset() {
    auto& r = reg();
    r.faces.clear();
    r.classToFont.clear();
    r.embedded.clear();
    // A fresh process reads its font files again.
    r.deviceCache.clear();
    r.chains.clear();
    r.reportedMissing.clear();
    r.cjkFirst = false;
    // Content drawn with the forgotten faces has to look its fonts up again.
    DisplayObject::touchAllContent();
}

}  // namespace platform
