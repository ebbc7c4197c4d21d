/*
 * Turns art packages, held as bytes or as a JSON description, into ArtPackage values and writes
 * them back out. Parsing checks the header, inflates a compressed body, reads the frame rectangle,
 * rate and count, then walks the typed records until the end record. Symbols arrive as a JSON body
 * or a compact binary one, and both readers append to the same list. Symbol references are
 * resolved after everything is read, so record order does not matter for them. Helpers report bad
 * input by throwing BadPackage, which the public entry points turn into a failed Result.
 */
#include "platform/art/ArtPackage.h"
#include "platform/codec/Json.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "platform/display/ImageCodec.h"
#include "platform/io/LittleEndianReader.h"

namespace platform {

namespace {

using json = nlohmann::json;

// Record types share a 16-bit word with a six-bit length, so a type must stay below 1024: 1003 <<
// 6 is 64192, which still fits. The numbers are stored in packages, so changing one makes existing
// records unreadable.
constexpr uint16_t kEnd = 0;
constexpr uint16_t kImport = 71;
constexpr uint16_t kBody = 1000;
constexpr uint16_t kBitmap = 1001;
constexpr uint16_t kFont = 1002;
constexpr uint16_t kSymbols = 1003;
/// Refuse anything claiming more than this uncompressed (a zlib bomb guard).
constexpr uint32_t kMaxLength = 256u * 1024 * 1024;

// Thrown by the readers below for any rule the input breaks. It must not leave this code:
// parseFrom and fromDescription catch it and put its text behind their own prefix, so the messages
// are written to be read after "art package: " or "art description: ".
struct BadPackage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The package's cursor: the shared little-endian reads plus its texts and numbers.
class Reader : public platform::LittleEndianReader<BadPackage> {
public:
    Reader(const unsigned char* d, size_t n)
        : LittleEndianReader(d, n, "truncated package", "text without its end byte") {}
    std::string cstr() { return std::string(zeroTerminated()); }
    /// u32 length, then the bytes.
    std::string text() {
        // The length comes straight from the input and is not checked here; take is what holds it
        // to the bytes left, so it has to run before the string is built.
        const uint32_t n = u32();
        const unsigned char* p = take(n);
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    /// A finite IEEE double, little-endian.
    double f64(const char* what) {
        // Copied out with memcpy because the position in the package need not be aligned for a
        // 64-bit read. The swap below then matters only on big-endian hosts.
        const unsigned char* p = take(8);
        uint64_t bits;
        std::memcpy(&bits, p, sizeof bits);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap64(bits);
        // Every exponent bit set: an infinity or a NaN.
        constexpr uint64_t kExponent = 0x7FF0000000000000ull;
        // `what` names the field in the message, already in quotes where it is a JSON key, so both
        // bodies complain in the same words.
        if ((bits & kExponent) == kExponent) throw BadPackage(std::string(what) + " must be finite");
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    bool flag() { return u8() != 0; }
};

// Builds little-endian output in a growing buffer, the mirror of Reader. It checks nothing: values
// that do not fit are cut to their low bits, and a double that is not finite is written as it is,
// to be refused on reading.
class Writer {
public:
    std::vector<unsigned char> out;
    void u8(uint32_t v) { out.push_back(static_cast<unsigned char>(v)); }
    void u16(uint32_t v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // The string must not hold a zero byte, since reading stops at the first one and would take
    // the rest as the next field. Text that may hold one goes through text() instead.
    void cstr(const std::string& s) {
        out.insert(out.end(), s.begin(), s.end());
        u8(0);
    }
    void bytes(const std::vector<unsigned char>& b) { out.insert(out.end(), b.begin(), b.end()); }
    void text(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Shifting the bits out lowest byte first gives the same bytes on any host, so no swap is
        // needed here as it is in Reader.
        for (int i = 0; i < 8; ++i) u8(uint32_t(bits >> (8 * i)) & 0xFF);
    }
    void record(uint16_t type, const std::vector<unsigned char>& body) {
        // The value 63 in the length bits is the mark for a 32-bit length following, so a body of
        // exactly 63 bytes already needs the long form. A kSymbols record of 10 bytes gets the
        // word 1003 * 64 + 10 = 64202; one of 63 bytes gets 64255 and then the length.
        if (body.size() < 63) {
            u16((uint32_t(type) << 6) | uint32_t(body.size()));
        } else {
            u16((uint32_t(type) << 6) | 63);
            u32(static_cast<uint32_t>(body.size()));
        }
        bytes(body);
    }
};

// ---- JSON body ----

double num(const json& j, const char* key, double def) {
    // As in the other lookups below, a key that is absent and one set to null both give the
    // fallback. Any other type is an error rather than being converted, so "5" in quotes is
    // refused.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_number()) throw BadPackage(std::string("\"") + key + "\" must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) throw BadPackage(std::string("\"") + key + "\" must be finite");
    return v;
}

std::string str(const json& j, const char* key, const std::string& def = "") {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_string()) throw BadPackage(std::string("\"") + key + "\" must be text");
    return it->get<std::string>();
}

bool flag(const json& j, const char* key, bool def) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_boolean()) throw BadPackage(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// Takes a whole number or hex text with an optional leading '#', and gives 24 bits. Numbers keep
// their low 24 bits, so -1 becomes 0xFFFFFF. Text of one to six digits is read as one plain
// number: "#FF" is 0x0000FF. A number with a fractional part, or written as one, is refused.
uint32_t colorOf(const json& j, const char* key, uint32_t def) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (it->is_number_unsigned() || it->is_number_integer())
        return static_cast<uint32_t>(it->get<int64_t>()) & 0xFFFFFF;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            throw BadPackage("bad colour");
        }
        return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    }
    throw BadPackage(std::string("\"") + key + "\" must be a colour");
}

// Returns a reference, so `j` must outlive its use. An absent or null list is the shared empty
// array, which lets callers loop without testing for the key.
const json& arr(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw BadPackage(std::string("\"") + key + "\" must be a list");
    return *it;
}

/// The drawing commands and the arguments each needs at least; the binary
/// body names an op by its place here.
struct OpKind {
    // The place in kOps is what the binary body stores, so existing entries must keep their order
    // and a new op belongs at the end. `argc` is a minimum: further arguments are kept, not
    // refused.
    const char* name;
    size_t argc;
};
constexpr OpKind kOps[] = {{"beginFill", 0}, {"beginBitmapFill", 0}, {"endFill", 0}, {"lineStyle", 0},
                           {"clear", 0},     {"moveTo", 2},          {"lineTo", 2},  {"curveTo", 4},
                           {"rect", 4},      {"roundRect", 5},       {"circle", 3},  {"ellipse", 4}};
constexpr size_t kOpCount = sizeof kOps / sizeof kOps[0];

/// kOpCount for an op the table does not have.
size_t opIndex(const std::string& op) {
    // A plain search by name. Callers must compare the result with kOpCount before using it as an
    // index into kOps.
    size_t i = 0;
    while (i < kOpCount && op != kOps[i].name) ++i;
    return i;
}

// Reads the whole list or throws; there is no partial result. Every op gets a colour and an alpha,
// 0 and 1 when not given, even where the op has no use for them.
std::vector<ArtPackage::GraphicsOp> readGraphics(const json& list) {
    std::vector<ArtPackage::GraphicsOp> out;
    for (auto& o : list) {
        if (!o.is_object()) throw BadPackage("graphics entries must be objects");
        ArtPackage::GraphicsOp g;
        g.op = str(o, "op");
        const size_t op = opIndex(g.op);
        if (op == kOpCount) throw BadPackage("unknown graphics op \"" + g.op + "\"");
        const size_t argc = kOps[op].argc;
        for (auto& a : arr(o, "args")) {
            if (!a.is_number() || !std::isfinite(a.get<double>())) throw BadPackage("graphics args must be numbers");
            g.args.push_back(a.get<double>());
        }
        // Tested after the loop because "args" may be absent altogether, which is right for
        // "endFill" but too few for "moveTo" with its two.
        if (g.args.size() < argc) throw BadPackage("too few args for \"" + g.op + "\"");
        g.color = colorOf(o, "color", 0);
        g.alpha = num(o, "alpha", 1);
        g.bitmap = str(o, "bitmap");
        out.push_back(std::move(g));
    }
    return out;
}

// Fields are set only for keys that are present, so an unset field stays distinct from one set to
// its usual value; writeFormat and formatJson keep that difference. A key present with null counts
// as set and takes the fallback: "size": null gives 12.
TextFormat readFormat(const json& j) {
    TextFormat f;
    if (j.is_null()) return f;
    if (!j.is_object()) throw BadPackage("\"format\" must be an object");
    if (j.contains("font")) f.font = str(j, "font");
    if (j.contains("size")) f.size = num(j, "size", 12);
    if (j.contains("color")) f.color = colorOf(j, "color", 0);
    if (j.contains("bold")) f.bold = flag(j, "bold", false);
    if (j.contains("italic")) f.italic = flag(j, "italic", false);
    if (j.contains("underline")) f.underline = flag(j, "underline", false);
    if (j.contains("align")) f.align = str(j, "align");
    if (j.contains("leading")) f.leading = num(j, "leading", 0);
    if (j.contains("letterSpacing")) f.letterSpacing = num(j, "letterSpacing", 0);
    if (j.contains("leftMargin")) f.leftMargin = num(j, "leftMargin", 0);
    if (j.contains("rightMargin")) f.rightMargin = num(j, "rightMargin", 0);
    if (j.contains("indent")) f.indent = num(j, "indent", 0);
    if (j.contains("kerning")) f.kerning = flag(j, "kerning", false);
    return f;
}

// Reads every field whatever the kind, so a bad "width" is refused even on a symbol child. The
// fields a kind does not use are not carried on by writeChild or childJson.
ArtPackage::Child readChild(const json& j, uint32_t defaultId) {
    if (!j.is_object()) throw BadPackage("children must be objects");
    ArtPackage::Child c;
    std::string kind = str(j, "kind", "symbol");
    if (kind == "symbol") {
        c.kind = ArtPackage::ChildKind::Symbol;
    } else if (kind == "shape") {
        c.kind = ArtPackage::ChildKind::Shape;
    } else if (kind == "text") {
        c.kind = ArtPackage::ChildKind::Text;
    } else if (kind == "bitmap") {
        c.kind = ArtPackage::ChildKind::Bitmap;
    } else {
        throw BadPackage("unknown child kind \"" + kind + "\"");
    }
    // Read as a double, which holds every 32-bit value exactly, so the range can be tested before
    // the cast. A fraction is dropped: 3.7 becomes 3. Nothing here keeps ids distinct.
    double id = num(j, "id", defaultId);
    if (id < 0 || id > 0xFFFFFFFF) throw BadPackage("bad child id");
    c.id = static_cast<uint32_t>(id);
    c.name = str(j, "name");
    // A matrix wins over "x", "y", the scales and "rotation", which are then not looked at. A null
    // matrix counts as present and fails the size test, since arr gives an empty list for it.
    if (j.contains("matrix")) {
        const json& m = arr(j, "matrix");
        if (m.size() != 6) throw BadPackage("\"matrix\" needs six numbers");
        double v[6];
        for (int i = 0; i < 6; ++i) {
            if (!m[i].is_number()) throw BadPackage("\"matrix\" needs six numbers");
            v[i] = m[i].get<double>();
            if (!std::isfinite(v[i])) throw BadPackage("\"matrix\" must be finite");
        }
        c.matrix = Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
    } else {
        double sx = num(j, "scaleX", 1), sy = num(j, "scaleY", 1), rot = num(j, "rotation", 0);
        c.matrix.createBox(sx, sy, rot * std::numbers::pi / 180, num(j, "x", 0), num(j, "y", 0));
        // Without rotation the matrix comes straight from the scales and the offset: scaleX 2,
        // scaleY 3 at x 10, y 20 gives 2, 0, 0, 3, 10, 20, with the two middle terms exactly zero.
        if (rot == 0) c.matrix = Matrix(sx, 0, 0, sy, num(j, "x", 0), num(j, "y", 0));
    }
    c.alpha = num(j, "alpha", 1);
    c.visible = flag(j, "visible", true);
    c.symbol = str(j, "symbol");
    // A symbol child can only be found by this name, so an empty one is refused here, before the
    // pass that resolves references.
    if (c.kind == ArtPackage::ChildKind::Symbol && c.symbol.empty())
        throw BadPackage("symbol child without \"symbol\"");
    c.graphics = readGraphics(arr(j, "graphics"));
    c.bitmap = str(j, "bitmap");
    c.smoothing = flag(j, "smoothing", false);
    c.text = str(j, "text");
    c.html = flag(j, "html", false);
    c.width = num(j, "width", 100);
    c.height = num(j, "height", 100);
    // With no "format" a null value is handed over, which readFormat answers with a format that
    // has nothing set.
    c.format = readFormat(j.contains("format") ? j["format"] : json());
    c.multiline = flag(j, "multiline", false);
    c.wordWrap = flag(j, "wordWrap", false);
    c.embedFonts = flag(j, "embedFonts", false);
    c.selectable = flag(j, "selectable", false);
    c.autoSize = str(j, "autoSize", "none");
    return c;
}

std::vector<ArtPackage::Child> readChildren(const json& list) {
    std::vector<ArtPackage::Child> out;
    uint32_t i = 0;
    // The fallback id is the child's place in its own list, counted from 1, so the numbering
    // starts again in each frame.
    for (auto& c : list) out.push_back(readChild(c, ++i));
    return out;
}

// Appends to p.symbols and does not clear them, so a package with several body records gets the
// symbols of all of them, in record order. On a throw `p` may be partly filled; the callers drop
// it.
void readBody(ArtPackage& p, const unsigned char* d, size_t n) {
    json j = Json::parseOrDiscarded<json>(std::string_view(reinterpret_cast<const char*>(d), n));
    if (j.is_discarded() || !j.is_object()) throw BadPackage("body is not a JSON object");
    for (auto& s : arr(j, "symbols")) {
        if (!s.is_object()) throw BadPackage("symbols must be objects");
        ArtPackage::Symbol sym;
        sym.name = str(s, "name");
        if (sym.name.empty()) throw BadPackage("symbol without a name");
        sym.className = str(s, "class");
        sym.kind = str(s, "kind", "sprite");
        if (sym.kind != "sprite" && sym.kind != "movieclip" && sym.kind != "shape") {
            throw BadPackage("unknown symbol kind \"" + sym.kind + "\"");
        }
        sym.graphics = readGraphics(arr(s, "graphics"));
        // "frames" wins over "children" when both are there. A symbol with only "children" becomes
        // one frame, so later code has a single layout to deal with.
        if (s.contains("frames")) {
            for (auto& f : arr(s, "frames")) {
                if (f.is_array()) {
                    sym.frames.push_back(readChildren(f));
                } else if (f.is_object()) {
                    sym.frames.push_back(readChildren(arr(f, "children")));
                } else {
                    throw BadPackage("frames must be lists or objects");
                }
            }
        } else {
            sym.frames.push_back(readChildren(arr(s, "children")));
        }
        // Keeps the rule that a symbol has at least one frame, also for an empty "frames" list. It
        // has to come before the labels, whose default frame 1 would otherwise be out of range.
        if (sym.frames.empty()) sym.frames.emplace_back();
        if (sym.frames.size() > 65535) throw BadPackage("too many frames");
        for (auto& l : arr(s, "labels")) {
            if (!l.is_object()) throw BadPackage("labels must be objects");
            // Label frames count from 1, so with three frames 1 to 3 are allowed and 0 is refused.
            int f = static_cast<int>(num(l, "frame", 1));
            if (f < 1 || f > static_cast<int>(sym.frames.size())) throw BadPackage("label outside the frames");
            sym.labels.emplace_back(str(l, "name"), f);
        }
        p.symbols.push_back(std::move(sym));
    }
}

// ---- binary body ----
//
// The symbols as write() stores them: the JSON body's fields in a fixed
// order, with nothing to lex or look up by key. Strings are a u32 length and
// the bytes, numbers finite little-endian doubles, flags one byte.
//   u32 symbol count, per symbol: name, className, u8 kind (sprite, movieclip,
//     shape), ops, u32 frame count (1 to 65535), per frame a u32 child count
//     and the children, u32 label count x (name, u32 frame)
//   ops: u32 count x (u8 op (kOps), u32 argc, argc numbers, u32 colour,
//     alpha, bitmap)
//   child: u8 kind (symbol, shape, text, bitmap), u32 id, name, 6 matrix
//     numbers, alpha, u8 visible, then by kind: symbol: symbol; shape: ops;
//     bitmap: bitmap, u8 smoothing; text: text, u8 html, width, height,
//     format, u8 multiline | wordWrap << 1 | embedFonts << 2 | selectable << 3,
//     autoSize
//   format: u16 presence bits (font, size, color, bold, italic, underline,
//     align, leading, letterSpacing, leftMargin, rightMargin, indent,
//     kerning), then each present field (text, number, u32, u8 x3, text,
//     number x5, u8)
// Every value is checked as the JSON body checks it.

constexpr const char* kSymbolKinds[] = {"sprite", "movieclip", "shape"};

// Must store the fields in the order readOps takes them, as nothing in the bytes names them. A
// change to either needs the same change in the other; this holds for each write and read pair of
// the binary body.
void writeOps(Writer& w, const std::vector<ArtPackage::GraphicsOp>& ops) {
    w.u32(static_cast<uint32_t>(ops.size()));
    for (auto& g : ops) {
        // An op the table lacks is written as kOpCount, which reading refuses
        // (as reading refuses it in the JSON body).
        w.u8(static_cast<uint32_t>(opIndex(g.op)));
        w.u32(static_cast<uint32_t>(g.args.size()));
        for (double a : g.args) w.f64(a);
        w.u32(g.color & 0xFFFFFF);
        w.f64(g.alpha);
        w.text(g.bitmap);
    }
}

std::vector<ArtPackage::GraphicsOp> readOps(Reader& r) {
    std::vector<ArtPackage::GraphicsOp> out;
    // The count is not used to reserve memory. An op takes at least 21 bytes (1 for the op, 4 for
    // the argument count, 4 for the colour, 8 for alpha, 4 for the bitmap's length), so a count
    // that is too large runs into the end of the data.
    for (uint32_t n = r.u32(); n > 0; --n) {
        ArtPackage::GraphicsOp g;
        const uint8_t op = r.u8();
        if (op >= kOpCount) throw BadPackage("unknown graphics op");
        g.op = kOps[op].name;
        const uint32_t argc = r.u32();
        // Reserved no further than the bytes left could hold (eight each).
        g.args.reserve(std::min<size_t>(argc, r.left() / 8));
        for (uint32_t a = argc; a > 0; --a) g.args.push_back(r.f64("graphics args"));
        if (g.args.size() < kOps[op].argc) throw BadPackage("too few args for \"" + g.op + "\"");
        g.color = r.u32() & 0xFFFFFF;
        g.alpha = r.f64("\"alpha\"");
        g.bitmap = r.text();
        out.push_back(std::move(g));
    }
    return out;
}

// Presence bits for the optional fields, in the order the fields are stored. A format with only a
// font and a colour has the bits 1 + 4 = 5, followed by the font text and the 32-bit colour.
enum FormatField : uint16_t {
    kFontField = 1 << 0,
    kSizeField = 1 << 1,
    kColorField = 1 << 2,
    kBoldField = 1 << 3,
    kItalicField = 1 << 4,
    kUnderlineField = 1 << 5,
    kAlignField = 1 << 6,
    kLeadingField = 1 << 7,
    kLetterSpacingField = 1 << 8,
    kLeftMarginField = 1 << 9,
    kRightMarginField = 1 << 10,
    kIndentField = 1 << 11,
    kKerningField = 1 << 12,
};

void writeFormat(Writer& w, const TextFormat& f) {
    // The bits have to go out before any field, so all of them are collected first. Each mark
    // needs its matching write below; one without the other would shift everything read after it.
    uint16_t has = 0;
    auto mark = [&has](bool present, uint16_t bit) {
        if (present) has = static_cast<uint16_t>(has | bit);
    };
    mark(f.font.has_value(), kFontField);
    mark(f.size.has_value(), kSizeField);
    mark(f.color.has_value(), kColorField);
    mark(f.bold.has_value(), kBoldField);
    mark(f.italic.has_value(), kItalicField);
    mark(f.underline.has_value(), kUnderlineField);
    mark(f.align.has_value(), kAlignField);
    mark(f.leading.has_value(), kLeadingField);
    mark(f.letterSpacing.has_value(), kLetterSpacingField);
    mark(f.leftMargin.has_value(), kLeftMarginField);
    mark(f.rightMargin.has_value(), kRightMarginField);
    mark(f.indent.has_value(), kIndentField);
    mark(f.kerning.has_value(), kKerningField);
    w.u16(has);
    if (f.font) w.text(*f.font);
    if (f.size) w.f64(*f.size);
    if (f.color) w.u32(*f.color & 0xFFFFFF);
    if (f.bold) w.u8(*f.bold);
    if (f.italic) w.u8(*f.italic);
    if (f.underline) w.u8(*f.underline);
    if (f.align) w.text(*f.align);
    // This order, leading to indent, is the one the reader tests its bits in. The outer star picks
    // the optional, the second one its value.
    for (const auto* v : {&f.leading, &f.letterSpacing, &f.leftMargin, &f.rightMargin, &f.indent})
        if (*v) w.f64(**v);
    if (f.kerning) w.u8(*f.kerning);
}

TextFormat readFormat(Reader& r) {
    TextFormat f;
    // Fields whose bit is clear take no bytes and stay unset, so a format with nothing set is just
    // these two bytes.
    const uint16_t has = r.u16();
    if (has & kFontField) f.font = r.text();
    if (has & kSizeField) f.size = r.f64("\"size\"");
    if (has & kColorField) f.color = r.u32() & 0xFFFFFF;
    if (has & kBoldField) f.bold = r.flag();
    if (has & kItalicField) f.italic = r.flag();
    if (has & kUnderlineField) f.underline = r.flag();
    if (has & kAlignField) f.align = r.text();
    if (has & kLeadingField) f.leading = r.f64("\"leading\"");
    if (has & kLetterSpacingField) f.letterSpacing = r.f64("\"letterSpacing\"");
    if (has & kLeftMarginField) f.leftMargin = r.f64("\"leftMargin\"");
    if (has & kRightMarginField) f.rightMargin = r.f64("\"rightMargin\"");
    if (has & kIndentField) f.indent = r.f64("\"indent\"");
    if (has & kKerningField) f.kerning = r.flag();
    return f;
}

void writeChild(Writer& w, const ArtPackage::Child& c) {
    // The number of the enumerator itself is stored, so the order of ChildKind is part of the
    // package layout, with Bitmap as the last value the reader accepts.
    w.u8(static_cast<uint32_t>(c.kind));
    w.u32(c.id);
    w.text(c.name);
    const Matrix& m = c.matrix;
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) w.f64(v);
    w.f64(c.alpha);
    w.u8(c.visible);
    // Only the fields of the child's own kind are written. Anything else it carries, such as a
    // text on a shape child, is gone after a write and a read.
    switch (c.kind) {
        case ArtPackage::ChildKind::Symbol:
            w.text(c.symbol);
            break;
        case ArtPackage::ChildKind::Shape:
            writeOps(w, c.graphics);
            break;
        case ArtPackage::ChildKind::Bitmap:
            w.text(c.bitmap);
            w.u8(c.smoothing);
            break;
        case ArtPackage::ChildKind::Text:
            w.text(c.text);
            w.u8(c.html);
            w.f64(c.width);
            w.f64(c.height);
            writeFormat(w, c.format);
            // Four flags in one byte: multiline with embedFonts gives 1 + 4 = 5, and the reader
            // tests the same bits.
            w.u8(uint32_t(c.multiline) | uint32_t(c.wordWrap) << 1 | uint32_t(c.embedFonts) << 2 |
                 uint32_t(c.selectable) << 3);
            w.text(c.autoSize);
            break;
    }
}

/// Fills a child made in place in its frame (a child is large: moving it
/// into the frame costs as much as reading it).
void readChild(Reader& r, ArtPackage::Child& c) {
    const uint8_t kind = r.u8();
    // Tested before the cast, so the switch below meets only enumerators it has a case for.
    if (kind > static_cast<uint8_t>(ArtPackage::ChildKind::Bitmap)) throw BadPackage("unknown child kind");
    c.kind = static_cast<ArtPackage::ChildKind>(kind);
    c.id = r.u32();
    c.name = r.text();
    double v[6];
    for (double& x : v) x = r.f64("\"matrix\"");
    c.matrix = Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
    c.alpha = r.f64("\"alpha\"");
    c.visible = r.flag();
    switch (c.kind) {
        case ArtPackage::ChildKind::Symbol:
            c.symbol = r.text();
            if (c.symbol.empty()) throw BadPackage("symbol child without \"symbol\"");
            break;
        case ArtPackage::ChildKind::Shape:
            c.graphics = readOps(r);
            break;
        case ArtPackage::ChildKind::Bitmap:
            c.bitmap = r.text();
            c.smoothing = r.flag();
            break;
        case ArtPackage::ChildKind::Text: {
            c.text = r.text();
            c.html = r.flag();
            c.width = r.f64("\"width\"");
            c.height = r.f64("\"height\"");
            c.format = readFormat(r);
            const uint8_t flags = r.u8();
            c.multiline = flags & 1;
            c.wordWrap = flags & 2;
            c.embedFonts = flags & 4;
            c.selectable = flags & 8;
            c.autoSize = r.text();
            break;
        }
    }
}

// Gives the contents of a kSymbols record. Values that reading does not accept are not stopped
// here: they are written in a form readSymbols refuses, so the failure shows when the package is
// loaded.
std::vector<unsigned char> writeSymbols(const std::vector<ArtPackage::Symbol>& symbols) {
    Writer w;
    w.u32(static_cast<uint32_t>(symbols.size()));
    for (auto& s : symbols) {
        w.text(s.name);
        w.text(s.className);
        // An unknown kind is written as 3, which reading refuses.
        size_t kind = 0;
        while (kind < 3 && s.kind != kSymbolKinds[kind]) ++kind;
        w.u8(static_cast<uint32_t>(kind));
        writeOps(w, s.graphics);
        // A symbol has at least one frame, as the JSON body reads it.
        const size_t frames = std::max<size_t>(1, s.frames.size());
        w.u32(static_cast<uint32_t>(std::min<size_t>(frames, UINT32_MAX)));
        for (size_t f = 0; f < frames; ++f) {
            const auto* kids = f < s.frames.size() ? &s.frames[f] : nullptr;
            w.u32(kids ? static_cast<uint32_t>(kids->size()) : 0);
            if (kids)
                for (auto& c : *kids) writeChild(w, c);
        }
        w.u32(static_cast<uint32_t>(s.labels.size()));
        for (auto& [name, frame] : s.labels) {
            w.text(name);
            // A negative frame would turn into a huge unsigned number; it is written as 0 instead,
            // which is equally outside the range of 1 up to the frame count.
            w.u32(static_cast<uint32_t>(std::max(frame, 0)));
        }
    }
    return w.out;
}

// Appends to p.symbols like readBody. Each symbol is built apart and moved in only when complete.
void readSymbols(ArtPackage& p, const unsigned char* d, size_t n) {
    // Lists are reserved no further than the bytes left could hold: a
    // symbol takes at least 25 bytes, a frame 4, a child 66.
    Reader r(d, n);
    const uint32_t symbols = r.u32();
    // The 25 bytes are two text lengths (8), the kind (1), the op, frame and label counts (12) and
    // the child count of the one frame a symbol must have (4).
    p.symbols.reserve(p.symbols.size() + std::min<size_t>(symbols, r.left() / 25));
    for (uint32_t count = symbols; count > 0; --count) {
        ArtPackage::Symbol sym;
        sym.name = r.text();
        if (sym.name.empty()) throw BadPackage("symbol without a name");
        sym.className = r.text();
        const uint8_t kind = r.u8();
        if (kind >= 3) throw BadPackage("unknown symbol kind");
        sym.kind = kSymbolKinds[kind];
        sym.graphics = readOps(r);
        const uint32_t frames = r.u32();
        if (frames == 0) throw BadPackage("a symbol without frames");
        if (frames > 65535) throw BadPackage("too many frames");
        sym.frames.reserve(std::min<size_t>(frames, r.left() / 4));
        for (uint32_t f = 0; f < frames; ++f) {
            auto& kids = sym.frames.emplace_back();
            const uint32_t children = r.u32();
            // The 66 bytes are the kind (1), the id (4), the name's length (4), six matrix numbers
            // (48), alpha (8) and visible (1), before anything the kind adds. With 660 bytes left,
            // room is made for at most 10 children whatever the count says.
            kids.reserve(std::min<size_t>(children, r.left() / 66));
            for (uint32_t k = children; k > 0; --k) readChild(r, kids.emplace_back());
        }
        for (uint32_t l = r.u32(); l > 0; --l) {
            std::string name = r.text();
            const uint32_t f = r.u32();
            // `frames` is at most 65535 here, so a label that passes also fits the int it is
            // stored as.
            if (f < 1 || f > frames) throw BadPackage("label outside the frames");
            sym.labels.emplace_back(std::move(name), static_cast<int>(f));
        }
        p.symbols.push_back(std::move(sym));
    }
}

// ---- inflate ----

std::vector<unsigned char> deflateBody(const std::vector<unsigned char>& in) {
    // compressBound is the worst case for this input size, so compress2 does not run out of room.
    // It then sets `cap` to the size really used, and the buffer is cut to that. A failure gives
    // an empty result.
    uLongf cap = compressBound(static_cast<uLong>(in.size()));
    std::vector<unsigned char> out(cap);
    if (compress2(out.data(), &cap, in.data(), static_cast<uLong>(in.size()), 9) != Z_OK) return {};
    out.resize(cap);
    return out;
}

// ---- JSON writing ----

json graphicsJson(const std::vector<ArtPackage::GraphicsOp>& ops) {
    json a = json::array();
    for (auto& g : ops) {
        json o = {{"op", g.op}};
        if (!g.args.empty()) o["args"] = g.args;
        // Colour and alpha are written for these two ops only; for the others a description reads
        // back as 0 and 1. The bitmap name is written for any op that has one.
        if (g.op == "beginFill" || g.op == "lineStyle") {
            o["color"] = g.color;
            o["alpha"] = g.alpha;
        }
        if (!g.bitmap.empty()) o["bitmap"] = g.bitmap;
        a.push_back(std::move(o));
    }
    return a;
}

// The unset fields are left out, so reading the object again gives a format with the same fields
// set. Null must not be written for them, because readFormat would count it as set.
json formatJson(const TextFormat& f) {
    json o = json::object();
    if (f.font) o["font"] = *f.font;
    if (f.size) o["size"] = *f.size;
    if (f.color) o["color"] = *f.color;
    if (f.bold) o["bold"] = *f.bold;
    if (f.italic) o["italic"] = *f.italic;
    if (f.underline) o["underline"] = *f.underline;
    if (f.align) o["align"] = *f.align;
    if (f.leading) o["leading"] = *f.leading;
    if (f.letterSpacing) o["letterSpacing"] = *f.letterSpacing;
    if (f.leftMargin) o["leftMargin"] = *f.leftMargin;
    if (f.rightMargin) o["rightMargin"] = *f.rightMargin;
    if (f.indent) o["indent"] = *f.indent;
    if (f.kerning) o["kerning"] = *f.kerning;
    return o;
}

json childJson(const ArtPackage::Child& c) {
    // Indexed by the ChildKind value, so this order must follow the enum. The names are those the
    // JSON readChild accepts.
    static const char* kinds[] = {"symbol", "shape", "text", "bitmap"};
    json o = {{"kind", kinds[static_cast<int>(c.kind)]}, {"id", c.id}};
    if (!c.name.empty()) o["name"] = c.name;
    const Matrix& m = c.matrix;
    // Placement is written as the full matrix, which readChild prefers. The scales and rotation a
    // description may have used do not come back.
    o["matrix"] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    // Values equal to readChild's fallbacks are left out here, so the two must agree: changing a
    // default there would change what existing descriptions mean.
    if (c.alpha != 1) o["alpha"] = c.alpha;
    if (!c.visible) o["visible"] = false;
    switch (c.kind) {
        case ArtPackage::ChildKind::Symbol:
            o["symbol"] = c.symbol;
            break;
        case ArtPackage::ChildKind::Shape:
            o["graphics"] = graphicsJson(c.graphics);
            break;
        case ArtPackage::ChildKind::Bitmap:
            o["bitmap"] = c.bitmap;
            o["smoothing"] = c.smoothing;
            break;
        case ArtPackage::ChildKind::Text:
            o["text"] = c.text;
            o["html"] = c.html;
            o["width"] = c.width;
            o["height"] = c.height;
            o["format"] = formatJson(c.format);
            o["multiline"] = c.multiline;
            o["wordWrap"] = c.wordWrap;
            o["embedFonts"] = c.embedFonts;
            o["selectable"] = c.selectable;
            o["autoSize"] = c.autoSize;
            break;
    }
    return o;
}

}  // namespace

// The first match wins when names repeat. The pointer goes into `symbols`, so it lasts only until
// that list is changed or destroyed.
const ArtPackage::Symbol* ArtPackage::findSymbol(const std::string& name) const {
    for (auto& s : symbols) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const ArtPackage::Symbol* ArtPackage::findByClass(const std::string& className) const {
    // A symbol without a class has an empty className, so without this test an empty name would
    // find the first such symbol.
    if (className.empty()) return nullptr;
    for (auto& s : symbols) {
        if (s.className == className) return &s;
    }
    return nullptr;
}

// Builds a package from JSON text alone. Only symbols and imports are read; frame size, rate,
// fonts and bitmaps keep what a new ArtPackage starts with. A description that breaks a rule gives
// a failed result, not a throw.
Result<ArtPackage> ArtPackage::fromDescription(const std::string& jsonText) {
    try {
        ArtPackage p;
        // Comes first because it refuses text that is not a JSON object, which the parse below
        // relies on when it looks up "imports".
        readBody(p, reinterpret_cast<const unsigned char*>(jsonText.data()), jsonText.size());
        // Shared art another package defines: {"imports": [{"url", "symbols": [names]}]}.
        json j = Json::parseOrDiscarded<json>(jsonText);
        uint16_t nextId = 1;
        for (auto& i : arr(j, "imports")) {
            if (!i.is_object()) throw BadPackage("imports must be objects");
            Import imp;
            imp.url = str(i, "url");
            if (imp.url.empty()) throw BadPackage("import without a url");
            for (auto& n : arr(i, "symbols")) {
                if (!n.is_string()) throw BadPackage("imported symbols are names");
                // A description has no ids for imported symbols, so they are numbered from 1
                // across all imports. Children refer to them by name, and the ids matter only to
                // what write() stores.
                imp.symbols.emplace_back(nextId++, n.get<std::string>());
            }
            p.imports.push_back(std::move(imp));
        }
        auto imported = [&p](const std::string& name) {
            for (auto& imp : p.imports)
                for (auto& e : imp.symbols)
                    if (e.second == name) return true;
            return false;
        };
        // Checked after all symbols and imports are in, so a child may name a symbol defined
        // further down.
        for (auto& s : p.symbols)
            for (auto& f : s.frames)
                for (auto& c : f)
                    if (c.kind == ChildKind::Symbol && !p.findSymbol(c.symbol) && !imported(c.symbol))
                        throw BadPackage("symbol \"" + c.symbol + "\" is not defined");
        return p;
    } catch (const std::exception& e) {
        return Result<ArtPackage>::fail(std::string("art description: ") + e.what());
    }
}

// With no shared source every font is copied, so the package does not depend on `bytes` after the
// call.
Result<ArtPackage> ArtPackage::parse(const unsigned char* bytes, size_t size) {
    return parseFrom(bytes, size, nullptr);
}

// Lets the fonts of an uncompressed package point into the caller's buffer and hold its owner,
// instead of copying them. Without an owner nothing would keep that memory alive, so such bytes
// are refused.
Result<ArtPackage> ArtPackage::parseShared(SharedBytes bytes) {
    if (!bytes.owner()) return Result<ArtPackage>::fail("art package: no bytes");
    return parseFrom(bytes.data(), bytes.size(), &bytes);
}

// Gives the inflated package, header included, or nothing when the bytes are not compressed, too
// short, over `maxLength` or do not inflate to the stated length. An 'F' package gives nothing as
// well. Only the first letter is looked at here; parseFrom checks the other two.
std::optional<Bytes> ArtPackage::uncompressed(const unsigned char* bytes, size_t size, size_t maxLength) {
    if (!bytes || size < 8 || bytes[0] != 'C') return std::nullopt;
    // Little-endian, and counting the 8 header bytes: 108 means a body of 100 bytes. It decides
    // the size of the buffer, so it is held to `maxLength` before anything is allocated.
    const size_t length =
        size_t(bytes[4]) | (size_t(bytes[5]) << 8) | (size_t(bytes[6]) << 16) | (size_t(bytes[7]) << 24);
    if (length < 8 || length > maxLength) return std::nullopt;
    // libdeflate: zlib copies matches a byte at a time. The whole output
    // must be filled and the stream's checksum match.
    Bytes whole(length);
    std::memcpy(whole.data(), bytes, 8);
    // The header is copied and only its letter changed, so the result can itself be parsed as an
    // uncompressed package.
    whole[0] = 'F';
    libdeflate_decompressor* inflater = codec::threadInflater();
    if (!inflater || libdeflate_zlib_decompress(inflater, bytes + 8, size - 8, whole.data() + 8, length - 8, nullptr) !=
                         LIBDEFLATE_SUCCESS)
        return std::nullopt;
    return whole;
}

// The one parser behind parse and parseShared; `source` is null when the fonts have to be copied.
// The package is returned only if every record and reference holds.
Result<ArtPackage> ArtPackage::parseFrom(const unsigned char* bytes, size_t size, const SharedBytes* source) {
    try {
        if (!bytes || size < 8) throw BadPackage("too short for a package");
        if ((bytes[0] != 'F' && bytes[0] != 'C') || bytes[1] != 'Q' || bytes[2] != 'X') {
            throw BadPackage("not an art package");
        }
        ArtPackage p;
        p.version = bytes[3];
        if (p.version < 1) throw BadPackage("unsupported version");
        Reader head(bytes, size);
        head.take(4);
        uint32_t length = head.u32();
        if (length < 8 || length > kMaxLength) throw BadPackage("bad length field");
        // Declared out here because `d` points into it for the rest of the function when the
        // package is compressed.
        std::optional<Bytes> whole;
        const unsigned char* d = bytes;
        size_t n = size;
        if (bytes[0] == 'C') {
            whole = uncompressed(bytes, size, kMaxLength);
            if (!whole) throw BadPackage("compressed body does not match the length field");
            d = whole->data();
            n = whole->size();
        } else if (length != size) {
            // Without compression the stated length must be exactly the size given, so a cut
            // package and one with bytes added are both refused before any record is read.
            throw BadPackage("length field does not match the package size");
        }
        Reader r(d, n);
        r.take(8);
        // Frame rectangle.
        uint8_t first = r.u8();
        // The top five bits give the width of each of the four fields that follow. A first byte of
        // 0x78 gives 15, so the rectangle is 5 + 60 = 65 bits, rounded up to 9 bytes, of which one
        // is already read.
        int nbits = first >> 3;
        int totalBits = 5 + 4 * nbits;
        size_t rectBytes = static_cast<size_t>((totalBits + 7) / 8);
        std::vector<uint8_t> rb = {first};
        const unsigned char* rest = r.take(rectBytes - 1);
        rb.insert(rb.end(), rest, rest + rectBytes - 1);
        int bit = 5;
        // Reads the next `nbits` bits, highest first, moving `bit` along; the calls must be made
        // in stored order. The top bit is the sign: with four bits, 1110 is 14, less 16 gives -2.
        // A width of zero makes every field 0.
        auto field = [&]() {
            int64_t v = 0;
            for (int i = 0; i < nbits; ++i, ++bit) v = (v << 1) | ((rb[bit / 8] >> (7 - bit % 8)) & 1);
            if (nbits > 0 && (v >> (nbits - 1)) & 1) v -= (int64_t(1) << nbits);  // signed
            return v;
        };
        int64_t xmin = field(), xmax = field(), ymin = field(), ymax = field();
        // Stored in twentieths of a unit, so 12800 becomes 640. Only the size is kept: a rectangle
        // that does not start at zero loses its offset.
        p.frameWidth = double(xmax - xmin) / 20;
        p.frameHeight = double(ymax - ymin) / 20;
        // Fixed point with eight fraction bits: 6144 / 256 is 24 frames a second.
        p.frameRate = r.u16() / 256.0;
        p.frameCount = r.u16();
        bool ended = false;
        // Only an end record stops the loop, so a package must have one. Whatever follows it is
        // not looked at.
        while (!ended) {
            uint16_t word = r.u16();
            uint16_t type = word >> 6;
            uint32_t len = word & 0x3F;
            if (len == 63) len = r.u32();
            // This moves `r` past the whole body at once, so the next record is found even if a
            // case below leaves bytes unread. The record gets its own reader, which keeps its
            // fields from running on into the next record.
            const unsigned char* body = r.take(len);
            Reader b(body, len);
            switch (type) {
                case kEnd:
                    ended = true;
                    break;
                case kImport: {
                    Import imp;
                    imp.url = b.cstr();
                    b.take(2);
                    uint16_t count = b.u16();
                    for (uint16_t i = 0; i < count; ++i) {
                        uint16_t id = b.u16();
                        imp.symbols.emplace_back(id, b.cstr());
                    }
                    p.imports.push_back(std::move(imp));
                    break;
                }
                case kBody:
                    readBody(p, body, len);
                    break;
                case kSymbols:
                    readSymbols(p, body, len);
                    break;
                case kBitmap: {
                    std::string name = b.cstr();
                    const unsigned char* img = b.take(b.left());
                    // What is left after the name and its zero byte: a record of 20 bytes named
                    // "bg" holds 20 - 2 - 1 = 17 image bytes. They are kept encoded. A second
                    // record with the same name replaces the first.
                    p.bitmaps[name].assign(img, img + (len - name.size() - 1));
                    break;
                }
                case kFont: {
                    FontData f;
                    f.name = b.cstr();
                    f.className = b.cstr();
                    f.style = b.u8() & 3;
                    size_t k = b.left();
                    const unsigned char* fb = b.take(k);
                    // Sharing works only while `d` is the caller's own buffer. The bytes of an
                    // inflated package belong to `whole`, which is gone when this function
                    // returns, so those fonts are copied.
                    if (source && d == bytes) {
                        f.shared = SharedBytes(source->owner(), fb, k);
                    } else {
                        f.bytes.assign(fb, fb + k);
                    }
                    p.fonts.push_back(std::move(f));
                    break;
                }
                default:
                    break;  // unknown records are skipped
            }
        }
        // Symbol references must resolve here or through an import.
        for (auto& s : p.symbols) {
            for (auto& f : s.frames) {
                for (auto& c : f) {
                    // Names defined in this package are tried first; the imports are searched only
                    // for the rest. The imported package itself is not looked for here, just the
                    // name in the import's list.
                    if (c.kind != ChildKind::Symbol || p.findSymbol(c.symbol)) continue;
                    bool imported = false;
                    for (auto& imp : p.imports) {
                        for (auto& e : imp.symbols) imported = imported || e.second == c.symbol;
                    }
                    if (!imported) throw BadPackage("symbol \"" + c.symbol + "\" is neither defined nor imported");
                }
            }
        }
        return p;
    } catch (const BadPackage& e) {
        return Result<ArtPackage>::fail(std::string("art package: ") + e.what());
    } catch (const std::exception& e) {
        return Result<ArtPackage>::fail(std::string("art package: ") + e.what());
    }
}

// Gives the symbols as JSON that readBody accepts. Frames are always written as a list of child
// lists, even for a single frame. Imports, fonts, bitmaps, frame size and rate are not included,
// so it is no replacement for write().
std::string ArtPackage::describe() const {
    json syms = json::array();
    for (auto& s : symbols) {
        json o = {{"name", s.name}, {"kind", s.kind}};
        if (!s.className.empty()) o["class"] = s.className;
        if (!s.graphics.empty()) o["graphics"] = graphicsJson(s.graphics);
        json frames = json::array();
        for (auto& f : s.frames) {
            json kids = json::array();
            for (auto& c : f) kids.push_back(childJson(c));
            frames.push_back(std::move(kids));
        }
        o["frames"] = std::move(frames);
        json labels = json::array();
        for (auto& [n, fr] : s.labels) labels.push_back({{"name", n}, {"frame", fr}});
        if (!labels.empty()) o["labels"] = std::move(labels);
        syms.push_back(std::move(o));
    }
    return json{{"symbols", syms}}.dump();
}

// Stores the symbols as a binary kSymbols record, also when they were read from a JSON one. The
// rectangle, rate and count come first without a record header, as parseFrom expects.
std::vector<unsigned char> ArtPackage::write(bool compress) const {
    Writer w;
    // Frame rectangle in twips, with a field width that holds every value.
    int64_t vals[4] = {0, std::llround(frameWidth * 20), 0, std::llround(frameHeight * 20)};
    // Grows until every value fits with its sign bit, and stops at 31, the most the five-bit width
    // can state. For 640 by 480 the largest value is 12800, which needs 14 bits and a sign, so 15.
    int nbits = 1;
    for (int64_t v : vals) {
        while (nbits < 31 && (v >= (int64_t(1) << (nbits - 1)) || v < -(int64_t(1) << (nbits - 1)))) ++nbits;
    }
    std::vector<uint8_t> rect((5 + 4 * nbits + 7) / 8, 0);
    int bit = 0;
    // Appends the low `bits` bits of `v`, highest first, which is the order `field` in parseFrom
    // reads them in. `rect` starts as zeros, so only the set bits are written.
    auto put = [&](int64_t v, int bits) {
        for (int i = bits - 1; i >= 0; --i, ++bit) {
            if ((v >> i) & 1) rect[bit / 8] |= uint8_t(0x80 >> (bit % 8));
        }
    };
    put(nbits, 5);
    // The mask leaves the two's complement form in `nbits` bits, so a negative value comes back
    // through the sign step of the reader.
    for (int64_t v : vals) put(v & ((int64_t(1) << nbits) - 1), nbits);

    Writer body;
    body.bytes(rect);
    body.u16(static_cast<uint32_t>(std::lround(frameRate * 256)) & 0xFFFF);
    body.u16(static_cast<uint32_t>(frameCount) & 0xFFFF);
    for (auto& imp : imports) {
        Writer r;
        r.cstr(imp.url);
        // Two bytes that parseFrom skips; they have to be there for the symbol count to be found.
        r.u8(1);
        r.u8(0);
        r.u16(static_cast<uint32_t>(imp.symbols.size()));
        for (auto& [id, name] : imp.symbols) {
            r.u16(id);
            r.cstr(name);
        }
        body.record(kImport, r.out);
    }
    for (auto& f : fonts) {
        Writer r;
        r.cstr(f.name);
        r.cstr(f.className);
        r.u8(static_cast<uint32_t>(f.style));
        // Goes through file() because a font's bytes may be in its own copy or in a shared buffer.
        // They need no length of their own: they run to the end of the record.
        const auto file = f.file();
        r.out.insert(r.out.end(), file.begin(), file.end());
        body.record(kFont, r.out);
    }
    for (auto& [name, bytes] : bitmaps) {
        Writer r;
        r.cstr(name);
        r.bytes(bytes);
        body.record(kBitmap, r.out);
    }
    body.record(kSymbols, writeSymbols(symbols));
    // Has to be last, as the parser stops here. With an empty body it is two zero bytes.
    body.record(kEnd, {});

    w.u8(compress ? 'C' : 'F');
    w.u8('Q');
    w.u8('X');
    w.u8(static_cast<uint32_t>(version));
    // The uncompressed size including the header, also when the body is compressed: uncompressed()
    // sizes its output by it and needs an exact match.
    w.u32(static_cast<uint32_t>(8 + body.out.size()));
    if (compress) {
        w.bytes(deflateBody(body.out));
    } else {
        w.bytes(body.out);
    }
    return w.out;
}

}  // namespace platform
