/*
 * Lays out one string in one format as lines that are made on request, each at its own width.
 * setContent decodes the UTF-8 text to codepoints, and createTextLine goes on from where the line
 * passed as previous ended, so the block keeps no cursor of its own. Measures come from metrics(),
 * one setting shared by all blocks, with the font faces as fallback. The caller owns the lines;
 * the block holds weak references, through which releaseLines reaches those still alive.
 */
#include "platform/display/TextBlock.h"

#include "platform/core/Singleton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"

namespace platform {

namespace {

std::shared_ptr<FontFace> faceOf(const ElementFormat& f) { return Font::face(f.fontName, f.bold, f.italic); }

class FaceMetrics : public TextMetrics {
public:
    // Without a face a character counts as half the font size, so 6 at size 12, and layout still
    // works.
    double advance(uint32_t c, const ElementFormat& f) const override {
        auto face = faceOf(f);
        return face ? face->advance(c, f.fontSize) : f.fontSize * 0.5;
    }
    double ascent(const ElementFormat& f) const override {
        auto face = faceOf(f);
        return face ? face->metrics(f.fontSize).ascent : f.fontSize * 0.8;
    }
    double descent(const ElementFormat& f) const override {
        auto face = faceOf(f);
        return face ? face->metrics(f.fontSize).descent : f.fontSize * 0.2;
    }
};

// Returned by reference so that setMetrics can replace the pointer and the reset hook can clear
// it.
std::shared_ptr<const TextMetrics>& installed() {
    static std::shared_ptr<const TextMetrics> m;
    static const ProcessResetHook hook([] { installed().reset(); });
    return m;
}

std::vector<uint32_t> decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length. A stray continuation byte or a sequence cut off
        // by the end of the string becomes one U+FFFD, and decoding resumes at the very next byte.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: for C3 A9, n is 2, 0xC3 & 0x1F is 3,
        // and the loop makes (3 << 6) | 0x29 = 0xE9.
        uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(n);
    }
    return out;
}

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool isNewline(uint32_t c) { return c == '\n' || c == '\r' || c == 0x2028; }
/// Scripts written without spaces break between any two characters.
bool breaksAnywhere(uint32_t c) { return c >= 0x2E80 && c < 0xD7B0; }

}  // namespace

TextBlock::TextBlock() = default;
TextBlock::~TextBlock() = default;

void TextBlock::setMetrics(std::shared_ptr<const TextMetrics> m) { installed() = std::move(m); }

const TextMetrics& TextBlock::metrics() {
    static const FaceMetrics faces;
    const auto& m = installed();
    return m ? *m : faces;
}

// Lines of the earlier content stay listed until releaseLines. Pass null as previous after this
// call, since an old line's position refers to the old text.
void TextBlock::setContent(const TextElement& element) {
    m_element = element;
    m_cps = decode(element.text);
}

std::shared_ptr<TextLine> TextBlock::createTextLine(const TextLine* previous, double width) {
    const auto& f = m_element.format;
    const auto& m = metrics();
    size_t begin = previous ? static_cast<size_t>(previous->m_begin) + previous->m_codepoints.size() : 0;
    // A line break ends the previous line and is not part of either.
    if (previous && begin < m_cps.size() && isNewline(m_cps[begin])) ++begin;
    if (begin >= m_cps.size()) return nullptr;
    const bool wrap = f.breakOpportunity == BreakOpportunity::Auto;
    // Only lines after the first drop leading spaces, so an indent at the start of the text
    // survives.
    if (wrap)
        while (begin < m_cps.size() && isSpace(m_cps[begin]) && previous) ++begin;
    if (begin >= m_cps.size()) return nullptr;

    double x = 0;
    size_t end = begin;
    size_t lastBreak = 0;  // end index after the last break opportunity (0: none)
    std::vector<double> xs;
    while (end < m_cps.size()) {
        const uint32_t c = m_cps[end];
        if (isNewline(c)) break;
        const double a = m.advance(c, f);
        // A space may hang past the width when wrapping, so it never moves to the next line by
        // itself.
        if (x + a > width && !(wrap && isSpace(c))) break;
        if (wrap && (isSpace(c) || breaksAnywhere(c))) lastBreak = end + 1;
        if (wrap && end + 1 < m_cps.size() && breaksAnywhere(m_cps[end + 1])) lastBreak = end + 1;
        xs.push_back(x);
        x += a;
        ++end;
    }
    if (end == begin) return nullptr;
    // The width ran out inside a word, so go back to the last break. With room for 8 equal
    // characters, "hello world" stops at index 8, and lastBreak 6 leaves "hello ". Without a break
    // the word is cut where it stopped.
    if (wrap && end < m_cps.size() && !isNewline(m_cps[end]) && !isSpace(m_cps[end]) && lastBreak > begin) {
        end = lastBreak;
        xs.resize(end - begin);
    }
    auto line = std::make_shared<TextLine>();
    line->m_face = faceOf(f);
    line->m_size = f.fontSize;
    line->m_color = f.color;
    line->m_begin = static_cast<int>(begin);
    line->m_codepoints.assign(m_cps.begin() + static_cast<std::ptrdiff_t>(begin),
                              m_cps.begin() + static_cast<std::ptrdiff_t>(end));
    line->m_xs = std::move(xs);
    // Trailing spaces take no width of the line.
    size_t visible = line->m_codepoints.size();
    while (visible > 0 && isSpace(line->m_codepoints[visible - 1])) --visible;
    line->m_width = visible == 0 ? 0 : line->m_xs[visible - 1] + m.advance(line->m_codepoints[visible - 1], f);
    line->m_ascent = m.ascent(f);
    line->m_descent = m.descent(f);
    line->touchContent();
    m_lines.push_back(line);
    return line;
}

void TextBlock::releaseLines() {
    for (auto& w : m_lines)
        if (auto line = w.lock()) {
            // The locked pointer keeps the line alive even if its parent held the last other
            // reference.
            line->m_valid = false;
            if (auto* p = line->parent()) p->removeChild(line.get());
        }
    m_lines.clear();
}

}  // namespace platform
