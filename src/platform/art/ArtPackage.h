#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"
#include "platform/display/Matrix.h"
#include "platform/display/TextFormat.h"

namespace platform {

class BitmapData;

/// Editor-drawn art as data: symbols with linkage class names, child lists,
/// frames and labels, shapes, text fields, bitmaps and fonts. Never code.
///
/// File layout (little-endian):
///   bytes 0..2  signature: 'F' 'Q' 'X' (body uncompressed) or 'C' 'Q' 'X'
///               (everything from offset 8 on is one zlib stream)
///   byte 3      format version (1)
///   bytes 4..7  length of the whole uncompressed file
///   then        frame rectangle (5-bit field width n, four n-bit fields in
///               twips: xmin, xmax, ymin, ymax, padded to a byte),
///               frame rate (u16, 8.8 fixed point), frame count (u16)
///   then        records: u16 (type << 6 | length), length 63 = a u32 length
///               follows. Types:
///                 0    end (required; bytes after it are ignored)
///                 71   import: url\0, 2 reserved bytes, u16 count,
///                      count x (u16 id, name\0): symbols taken from another package
///                 1000 body: UTF-8 JSON with "symbols" (see docs/ARCHITECTURE.md)
///                 1003 symbols: the same in binary, what write() stores
///                      (layout in ArtPackage.cpp)
///                 1001 bitmap: name\0 then PNG or JPEG bytes
///                 1002 font: name\0 className\0 u8 style, then TrueType bytes
///               Other types are skipped.
struct ArtPackage {
    struct Import {
        std::string url;
        std::vector<std::pair<uint16_t, std::string>> symbols;
    };

    /// One vector drawing command, as the Graphics API takes it.
    struct GraphicsOp {
        std::string op;  // beginFill endFill lineStyle moveTo lineTo curveTo rect roundRect circle ellipse
        std::vector<double> args;
        uint32_t color = 0;
        double alpha = 1;
        std::string bitmap;  // beginBitmapFill
    };

    enum class ChildKind { Symbol, Shape, Text, Bitmap };

    struct Child {
        ChildKind kind = ChildKind::Symbol;
        /// Identity across frames: the same id on consecutive frames is one object.
        uint32_t id = 0;
        std::string name;  // empty: automatic
        Matrix matrix;
        double alpha = 1;
        bool visible = true;
        std::string symbol;                // Symbol
        std::vector<GraphicsOp> graphics;  // Shape
        std::string bitmap;                // Bitmap
        bool smoothing = false;            // Bitmap
        // Text
        std::string text;
        bool html = false;
        double width = 100, height = 100;
        TextFormat format;
        bool multiline = false, wordWrap = false, embedFonts = false, selectable = false;
        std::string autoSize = "none";
    };

    struct Symbol {
        std::string name;
        /// The C++ class the art builds (SymbolRegistry); empty: the kind's base class.
        std::string className;
        /// "sprite", "movieclip" or "shape".
        std::string kind = "sprite";
        std::vector<GraphicsOp> graphics;
        /// Frames of children (a sprite has one).
        std::vector<std::vector<Child>> frames;
        std::vector<std::pair<std::string, int>> labels;
    };

    struct FontData {
        std::string name;
        std::string className;
        int style = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
        /// The TrueType file, except in a package parsed in place (parseShared):
        /// there the record's bytes stay in `shared`, a part of the package's
        /// bytes that it keeps alive, and this is empty.
        std::vector<unsigned char> bytes;
        SharedBytes shared;
        /// The font file, wherever it is.
        std::span<const unsigned char> file() const {
            if (!shared.owner()) return bytes;
            return {shared.data(), shared.size()};
        }
    };

    int version = 1;
    double frameWidth = 0, frameHeight = 0;  // pixels
    double frameRate = 24;
    int frameCount = 1;
    std::vector<Import> imports;
    std::vector<Symbol> symbols;
    std::map<std::string, std::vector<unsigned char>> bitmaps;  // encoded PNG/JPEG
    std::vector<FontData> fonts;

    const Symbol* findSymbol(const std::string& name) const;
    /// The symbol whose linkage class is `className`.
    const Symbol* findByClass(const std::string& className) const;

    /// Parses a package; every read is bounds-checked. Malformed input is a
    /// failed result, never a crash.
    static Result<ArtPackage> parse(const unsigned char* bytes, size_t size);
    static Result<ArtPackage> parse(const std::vector<unsigned char>& bytes) {
        return parse(bytes.data(), bytes.size());
    }
    /// The same, reading font records in place: an uncompressed package's
    /// fonts point into `bytes` (kept alive by each record) instead of
    /// copying megabytes of TrueType out of them.
    static Result<ArtPackage> parseShared(SharedBytes bytes);
    /// A package from its readable description: the body's JSON form (see
    /// docs/ARCHITECTURE.md) on its own; every symbol it places must be defined.
    static Result<ArtPackage> fromDescription(const std::string& jsonText);

    /// A compressed package ('C') in its uncompressed form ('F'): the body
    /// inflated to the size the length field gives (at most `maxLength`
    /// bytes in all); null when it does not inflate to exactly that size.
    static std::optional<Bytes> uncompressed(const unsigned char* bytes, size_t size, size_t maxLength);

private:
    static Result<ArtPackage> parseFrom(const unsigned char* bytes, size_t size, const SharedBytes* source);

public:
    /// Writes the package (its symbols as the binary record); `compress`
    /// selects the zlib-compressed form.
    std::vector<unsigned char> write(bool compress = false) const;
    /// The symbols in their readable JSON form (what fromDescription reads).
    std::string describe() const;
};

}  // namespace platform
