#include "platform/display/TextLine.h"

#include "platform/display/FontFace.h"
#include "platform/display/RenderTarget.h"

namespace platform {

std::string TextLine::text() const {
    std::string out;
    for (uint32_t c : m_codepoints) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Rectangle TextLine::contentBounds(bool) const { return {0, -m_ascent, m_width, m_ascent + m_descent}; }

bool TextLine::hitTestContent(double lx, double ly, bool) const { return contentBounds(false).contains(lx, ly); }

void TextLine::renderContent(RenderTarget& target) const {
    if (m_face && !m_codepoints.empty())
        target.drawGlyphs(*m_face, m_size, m_codepoints, m_xs, 0, 0xFF000000u | m_color);
}

}  // namespace platform
