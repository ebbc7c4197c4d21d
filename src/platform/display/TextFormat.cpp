#include "platform/display/TextFormat.h"

namespace platform {

void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.align) align = o.align;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
    if (o.leftMargin) leftMargin = o.leftMargin;
    if (o.rightMargin) rightMargin = o.rightMargin;
    if (o.indent) indent = o.indent;
    if (o.kerning) kerning = o.kerning;
}

namespace {
template <class T>
void keepEqual(std::optional<T>& a, const std::optional<T>& b) {
    if (a != b) a.reset();
}
}  // namespace

void TextFormat::intersect(const TextFormat& o) {
    keepEqual(font, o.font);
    keepEqual(size, o.size);
    keepEqual(color, o.color);
    keepEqual(bold, o.bold);
    keepEqual(italic, o.italic);
    keepEqual(underline, o.underline);
    keepEqual(align, o.align);
    keepEqual(leading, o.leading);
    keepEqual(letterSpacing, o.letterSpacing);
    keepEqual(leftMargin, o.leftMargin);
    keepEqual(rightMargin, o.rightMargin);
    keepEqual(indent, o.indent);
    keepEqual(kerning, o.kerning);
}

TextFormat TextFormat::defaults() {
    TextFormat f("Times New Roman", 12.0, 0u, false, false, false, std::string("left"));
    f.leading = 0.0;
    f.letterSpacing = 0.0;
    f.leftMargin = 0.0;
    f.rightMargin = 0.0;
    f.indent = 0.0;
    f.kerning = false;
    return f;
}

}  // namespace platform
