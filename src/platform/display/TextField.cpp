/*
 * Keeps a text as codepoints with a format for each and turns it into placed lines for measuring
 * and drawing. m_charFormat runs parallel to m_chars and holds indexes into m_formats, where equal
 * formats share an entry. Setters that affect the lines go through invalidate(), which marks them
 * stale; readers call layout(), which rebuilds them only then, by way of measure, breakLine and
 * placeLine. With auto-size on, invalidate() lays out at once, because the box itself depends on
 * the text.
 */
#include "platform/display/TextField.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/core/Utf8.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/display/RenderTarget.h"

namespace platform {

namespace {
// Space kept free between the box edge and the text on each side: a box 100 wide leaves 96 before
// margins and indent.
constexpr double kGutter = 2;

// A byte that starts no complete sequence gives U+FFFD and advances by one. For E3 81 82 the parts
// are 3 << 12, 1 << 6 and 2, which make U+3042.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), n = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), n = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F), n = 4;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

bool isBreak(uint32_t c) { return c == '\n' || c == '\r'; }

// Covers the composed syllables as well as the single letters (jamo) with their compatibility and
// extended blocks.
bool isHangul(uint32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// The face may be null; the size is then still needed for the substitute advance.
struct Measured {
    std::shared_ptr<FontFace> face;
    double size;
};

/// Where a line may break by the Unicode line-breaking rules: out[i] is true
/// when a line may start at character i (after a space, between ideographs
/// and kana, never before 。、！？ nor after an opening bracket, never inside
/// a Korean word).
std::vector<bool> lineBreaks(const std::vector<uint32_t>& chars) {
    // One entry more than there are characters, so that the end of the text is a valid index too.
    std::vector<bool> out(chars.size() + 1, false);
    std::vector<UChar32> cps(chars.begin(), chars.end());
    const icu::UnicodeString text = icu::UnicodeString::fromUTF32(cps.data(), static_cast<int32_t>(cps.size()));
    // One rule set per thread, made once: making it reads ICU's rule data.
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(b) : nullptr;
    }();
    if (!breaker) {
        // Without ICU rules a line may start only after a run of spaces: in "a  b" just index 3 is
        // marked.
        for (size_t i = 1; i < chars.size(); ++i) out[i] = chars[i - 1] == ' ' && chars[i] != ' ';
        return out;
    }
    // UTF-16 offset of each character boundary -> character index.
    std::vector<int32_t> charAt(static_cast<size_t>(text.length()) + 1, -1);
    // ICU counts UTF-16 units, while the field counts codepoints. For an emoji followed by "a",
    // offsets 0, 2 and 3 map to characters 0, 1 and 2; offset 1, inside the surrogate pair, stays
    // -1 and is skipped below.
    int32_t u16 = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        charAt[static_cast<size_t>(u16)] = static_cast<int32_t>(i);
        u16 += chars[i] > 0xFFFF ? 2 : 1;
    }
    charAt[static_cast<size_t>(text.length())] = static_cast<int32_t>(chars.size());
    // The iterator outlives this call but the string does not, so the text must be set anew before
    // each walk.
    breaker->setText(text);
    for (int32_t b = breaker->next(); b != icu::BreakIterator::DONE; b = breaker->next())
        if (b >= 0 && b < static_cast<int32_t>(charAt.size()) && charAt[static_cast<size_t>(b)] >= 0)
            out[static_cast<size_t>(charAt[static_cast<size_t>(b)])] = true;
    // Korean is set word by word: no break between two Hangul letters (the
    // rules' keep-all form, which this ICU takes from no locale).
    for (size_t i = 1; i < chars.size(); ++i)
        if (out[i] && isHangul(chars[i - 1]) && isHangul(chars[i])) out[i] = false;
    return out;
}
}  // namespace

// Entry 0 exists from the start, because setText gives each character index 0.
TextField::TextField() {
    m_defaultFormat = TextFormat::defaults();
    m_formats.push_back(m_defaultFormat);
}

// Returns the index of an equal format or adds a new one. Adding can move the entries of
// m_formats, so no reference from formatAt may be held across this call. Indexes are 16 bits wide;
// once the table is full, a new format falls back to entry 0.
uint16_t TextField::internFormat(const TextFormat& f) {
    for (size_t i = 0; i < m_formats.size(); ++i) {
        if (m_formats[i] == f) return static_cast<uint16_t>(i);
    }
    if (m_formats.size() >= 0xFFFF) return 0;
    m_formats.push_back(f);
    return static_cast<uint16_t>(m_formats.size() - 1);
}

// Positions past the last character read the default format.
const TextFormat& TextField::formatAt(size_t i) const {
    if (i < m_charFormat.size()) return m_formats[m_charFormat[i]];
    return m_defaultFormat;
}

// The characters and their format indexes must already match in length here, since auto-size runs
// a layout straight away.
void TextField::invalidate() {
    m_dirty = true;
    touchContent();
    if (m_autoSize != TextFieldAutoSize::NONE) applyAutoSize();
}

void TextField::setText(std::string t) {
    // The runtime turns "\n" into "\r" and keeps it.
    for (auto& ch : t) {
        if (ch == '\n') ch = '\r';
    }
    m_text = std::move(t);
    m_chars = decodeUtf8(m_text);
    // The limit counts codepoints, not bytes, and 0 means none. The string is encoded again from
    // the characters kept, so both forms agree.
    if (m_maxChars > 0 && m_chars.size() > size_t(m_maxChars)) {
        m_chars.resize(m_maxChars);
        m_text.clear();
        for (auto c : m_chars) appendUtf8(m_text, c);
    }
    // New text drops all earlier character formats and starts from the default format alone.
    m_formats.clear();
    m_formats.push_back(m_defaultFormat);
    m_charFormat.assign(m_chars.size(), 0);
    invalidate();
}

void TextField::appendText(const std::string& t) {
    auto more = decodeUtf8(t);
    // The default may have changed since entry 0 was made, so it is looked up again; the
    // characters already there keep their formats.
    uint16_t fi = internFormat(m_defaultFormat);
    for (auto c : more) {
        if (c == '\n') c = '\r';
        m_chars.push_back(c);
        m_charFormat.push_back(fi);
    }
    m_text.clear();
    for (auto c : m_chars) appendUtf8(m_text, c);
    invalidate();
}

int TextField::length() const { return static_cast<int>(m_chars.size()); }

void TextField::setDefaultTextFormat(const TextFormat& f) {
    TextFormat merged = m_defaultFormat;
    merged.merge(f);
    m_defaultFormat = merged;
    // Existing text keeps its look, and the new default serves text set later. An empty field
    // takes it now, because entry 0 gives its one line a height.
    if (m_chars.empty()) {
        m_formats.assign(1, m_defaultFormat);
        invalidate();
    }
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    int n = length();
    // A negative begin selects the whole text, and a negative or too large end means the text's
    // end: 2 and -1 on five characters cover indexes 2 to 4.
    if (begin < 0) begin = 0, end = n;
    if (end < 0 || end > n) end = n;
    if (begin >= end) {
        if (n == 0) {
            // An empty field keeps the format for its (empty) line.
            TextFormat merged = m_formats.empty() ? m_defaultFormat : m_formats[0];
            merged.merge(f);
            m_formats.assign(1, merged);
            invalidate();
        }
        return;
    }
    // Characters share a few formats: each one is merged once per run.
    uint16_t from = 0, to = 0;
    // Index i is compared before it is overwritten, so from is still the old format of the run.
    // Indexes 0 0 0 1 1 cause two merges, not five.
    for (int i = begin; i < end; ++i) {
        if (i == begin || m_charFormat[i] != from) {
            from = m_charFormat[i];
            // A copy is needed: internFormat may grow m_formats while the merged format is being
            // added.
            TextFormat merged = m_formats[from];
            merged.merge(f);
            to = internFormat(merged);
        }
        m_charFormat[i] = to;
    }
    invalidate();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    int n = length();
    if (n == 0) return m_formats.empty() ? m_defaultFormat : m_formats[0];
    if (begin < 0) begin = 0, end = n;
    if (end < 0 || end > n) end = n;
    // An empty range at or past the end reads the last character.
    if (begin >= end) {
        // One character's format (the runtime reads the one at begin).
        return formatAt(static_cast<size_t>(std::min(begin, n - 1)));
    }
    TextFormat out = formatAt(begin);
    // Once out has met a format, meeting it again next changes nothing.
    const TextFormat* met = nullptr;
    for (int i = begin + 1; i < end; ++i) {
        const TextFormat& f = formatAt(i);
        // Comparing addresses is enough: characters with the same index share one entry, and the
        // table does not change during the loop.
        if (&f == met) continue;
        out.intersect(f);
        met = &f;
    }
    return out;
}

void TextField::setAutoSize(std::string mode) {
    m_autoSize = std::move(mode);
    invalidate();
}
void TextField::setMultiline(bool v) {
    m_multiline = v;
    invalidate();
}
void TextField::setWordWrap(bool v) {
    m_wordWrap = v;
    invalidate();
}
// The border takes no part in layout, so a redraw is enough and the lines stay valid.
void TextField::setBorder(bool v) {
    m_border = v;
    touchContent();
}
void TextField::setBorderColor(uint32_t c) {
    // Only the 24 colour bits are kept; drawing adds full opacity.
    m_borderColor = c & 0xFFFFFF;
    touchContent();
}
void TextField::setBackground(bool v) {
    m_background = v;
    touchContent();
}
void TextField::setBackgroundColor(uint32_t c) {
    m_backgroundColor = c & 0xFFFFFF;
    touchContent();
}
// Asterisks have other widths than the characters they cover, so the lines must be laid out again.
void TextField::setDisplayAsPassword(bool v) {
    m_password = v;
    invalidate();
}

uint32_t TextField::textColor() const { return m_defaultFormat.color.value_or(0); }

void TextField::setTextColor(uint32_t c) {
    TextFormat f;
    f.color = c & 0xFFFFFF;
    // The default takes the colour as well, so that text set later has it too.
    m_defaultFormat.color = c & 0xFFFFFF;
    setTextFormat(f);
    if (m_chars.empty()) m_formats.assign(1, m_defaultFormat);
}

// NaN and negative widths are ignored. With auto-size on and word wrap off, the width given here
// is replaced at once by the text's own.
void TextField::setWidth(double v) {
    if (std::isnan(v) || v < 0) return;
    m_boxW = v;
    invalidate();
}

// With auto-size on, the text's height replaces this value at once.
void TextField::setHeight(double v) {
    if (std::isnan(v) || v < 0) return;
    m_boxH = v;
    invalidate();
}

/// Each character's face through its format: looked up once per format (one
/// slot per interned format, the last for the default format), not once per
/// character.
class TextField::Faces {
public:
    // Lives for one layout pass only: the slots match the format table as it is now, so no format
    // may be added meanwhile.
    explicit Faces(const TextField& field) : m_field(field), m_slots(field.m_formats.size() + 1) {}

    const Measured& of(size_t i) {
        const TextField& t = m_field;
        if (i < t.m_chars.size() && i < t.m_charFormat.size())
            return slot(t.m_charFormat[i], t.m_formats[t.m_charFormat[i]]);
        // An index past the text, as in an empty field, uses entry 0, the format that layout takes
        // for that line.
        if (i >= t.m_chars.size() && !t.m_formats.empty()) return slot(0, t.m_formats[0]);
        return slot(t.m_formats.size(), t.m_defaultFormat);
    }

private:
    const Measured& slot(size_t s, const TextFormat& f) {
        auto& m = m_slots[s];
        // An unset slot means not looked up yet. A lookup that found no face fills the slot too
        // and is not repeated.
        if (!m)
            m = Measured{Font::face(f.font.value_or("_sans"), f.bold.value_or(false), f.italic.value_or(false)),
                         f.size.value_or(12)};
        return *m;
    }

    const TextField& m_field;
    std::vector<std::optional<Measured>> m_slots;
};

// Gives one advance per character, with kerning and letter spacing included. Without a face, size
// 12 and spacing 1 give 12 * 0.5 + 1 = 7.
std::vector<double> TextField::measure(Faces& faces) const {
    const size_t n = m_chars.size();
    auto glyphOf = [&](size_t i) { return m_password ? uint32_t('*') : m_chars[i]; };
    std::vector<double> adv(n);
    for (size_t i = 0; i < n; ++i) {
        // Line breaks stay in the array with advance 0, so its indexes match those of m_chars.
        if (isBreak(m_chars[i])) continue;
        const Measured& m = faces.of(i);
        const TextFormat& f = formatAt(i);
        double a = m.face ? m.face->advance(glyphOf(i), m.size) : m.size * 0.5;
        if (f.kerning.value_or(false) && m.face && i + 1 < n) a += m.face->kerning(glyphOf(i), glyphOf(i + 1), m.size);
        adv[i] = a + f.letterSpacing.value_or(0);
    }
    return adv;
}

// Returns the index after the line's last character, which is where the next line begins. The
// caller passes the same breaks to each call of one layout, so the rules run at most once.
size_t TextField::breakLine(size_t begin, double avail, const std::vector<double>& adv, std::vector<bool>& breaks,
                            bool& hardBreak) const {
    const size_t n = m_chars.size();
    size_t i = begin;
    double w = 0;
    hardBreak = false;
    while (i < n) {
        if (isBreak(m_chars[i])) {
            hardBreak = true;
            // The break character belongs to the line it ends: for "ab\rcd" the first line is
            // indexes 0 to 2 and the next begins at 3.
            return i + 1;
        }
        // Spaces hang past the edge; anything else that overflows ends the
        // line at the last place the line-breaking rules allow.
        if (m_wordWrap && i > begin && w + adv[i] > avail && m_chars[i] != ' ') {
            if (breaks.empty()) breaks = lineBreaks(m_chars);
            // Walks back from the character that overflowed. With room for 8 equal characters,
            // "hello world" overflows at 8 and breaks at 6. The test i > begin above gives each
            // line at least one character, so layout moves on even when avail is negative.
            size_t at = i;
            while (at > begin && !breaks[at]) --at;
            // A word longer than the line breaks inside.
            return at > begin ? at : i;
        }
        w += adv[i];
        ++i;
    }
    return i;
}

TextField::Line TextField::placeLine(size_t begin, size_t end, double y, double left, double avail,
                                     const TextFormat& pf, const std::vector<double>& adv, Faces& faces) const {
    const size_t n = m_chars.size();
    Line line;
    line.begin = begin;
    line.end = end;
    // Width without the line break and trailing spaces.
    size_t last = end;
    while (last > begin && (isBreak(m_chars[last - 1]) || m_chars[last - 1] == ' ')) --last;
    for (size_t k = begin; k < last; ++k) line.width += adv[k];
    // A line of only spaces or a break still measures its first character, which gives it a
    // height. In an empty field this reads index 0, which Faces answers from entry 0.
    const size_t probeEnd = std::max(last, begin + 1);
    for (size_t k = begin; k < std::min(probeEnd, std::max(n, begin + 1)); ++k) {
        const Measured& m = faces.of(k);
        if (!m.face) continue;
        auto mt = m.face->metrics(m.size);
        // The tallest character sets the height, so mixed sizes share one baseline.
        line.ascent = std::max(line.ascent, mt.ascent);
        line.descent = std::max(line.descent, mt.descent);
    }
    line.leading = pf.leading.value_or(0);
    const std::string align = pf.align.value_or(TextFormatAlign::LEFT);
    if (align == TextFormatAlign::CENTER) {
        // With 96 available and a width of 40 the line moves right by 28. A line wider than the
        // space is held at the left edge instead of starting before it.
        left += std::max(0.0, (avail - line.width) / 2);
    } else if (align == TextFormatAlign::RIGHT) {
        left += std::max(0.0, avail - line.width);
    }
    line.x = left;
    line.y = y;
    return line;
}

// Does nothing while the lines are current, so readers can call it freely. It depends on the box
// width but not on its height.
void TextField::layout() const {
    if (!m_dirty) return;
    m_dirty = false;
    m_lines.clear();
    const size_t n = m_chars.size();
    Faces faces(*this);
    const std::vector<double> adv = measure(faces);

    // Found only once a line overflows: most texts fit their box.
    std::vector<bool> breaks;
    double y = kGutter;
    size_t i = 0;
    bool paraStart = true;
    // Runs at least once, so an empty text still has one line, with a height for auto-size to use.
    do {
        // The format of a line's first character supplies its margins, indent, alignment and
        // leading.
        const TextFormat& pf = i < n ? formatAt(i) : (m_formats.empty() ? m_defaultFormat : m_formats[0]);
        const double indent = paraStart ? pf.indent.value_or(0) : 0;
        // A box of 100 with a left margin of 10 and an indent of 5 leaves 100 - 4 - 10 - 5 = 81.
        const double avail = m_boxW - 2 * kGutter - pf.leftMargin.value_or(0) - pf.rightMargin.value_or(0) - indent;
        const size_t begin = i;
        bool hardBreak = false;
        i = breakLine(begin, avail, adv, breaks, hardBreak);
        const Line line = placeLine(begin, i, y, kGutter + pf.leftMargin.value_or(0) + indent, avail, pf, adv, faces);
        y += line.ascent + line.descent + line.leading;
        m_lines.push_back(line);
        // Only a line after a hard break is indented; one that continues by wrapping is not.
        paraStart = hardBreak;
        // A text ending in a line break has an empty last line.
        if (hardBreak && i == n) {
            // The copy takes over the height and leading of the line before, as there is no
            // character left to measure.
            Line empty = line;
            empty.begin = empty.end = n;
            empty.width = 0;
            empty.x = kGutter + pf.leftMargin.value_or(0);
            empty.y = y;
            y += line.ascent + line.descent + line.leading;
            m_lines.push_back(empty);
        }
    } while (i < n);

    m_textW = 0;
    for (auto& l : m_lines) m_textW = std::max(m_textW, l.width);
    m_textH = 0;
    // Leading counts between lines only: two lines of ascent 10, descent 2 and leading 4 are 12 +
    // 4 + 12 = 28 high.
    for (size_t k = 0; k < m_lines.size(); ++k) {
        m_textH += m_lines[k].ascent + m_lines[k].descent;
        if (k + 1 < m_lines.size()) m_textH += m_lines[k].leading;
    }
}

// Fits the box to the text. The first layout supplies the text's size; the second places the lines
// again if the width changed, since alignment depends on it. With word wrap on, the width stays as
// set and only the height follows.
void TextField::applyAutoSize() const {
    layout();
    if (m_autoSize == TextFieldAutoSize::NONE) return;
    auto* self = const_cast<TextField*>(this);
    double newH = m_textH + 2 * kGutter;
    if (!m_wordWrap) {
        double newW = m_textW + 2 * kGutter;
        double dx = 0;
        // Keeps the centre or the right edge in place: going from 100 to 60 shifts the field by 20
        // or by 40. Other modes leave the left edge where it is.
        if (m_autoSize == TextFieldAutoSize::CENTER) dx = (m_boxW - newW) / 2;
        if (m_autoSize == TextFieldAutoSize::RIGHT) dx = m_boxW - newW;
        if (newW != m_boxW) {
            m_boxW = newW;
            // dx is in the field's own units, so the scale converts it to the parent's units that
            // x uses.
            if (dx != 0) self->setX(x() + dx * scaleX());
            m_dirty = true;
        }
    }
    m_boxH = newH;
    layout();
}

double TextField::textWidth() const {
    layout();
    return m_textW;
}
double TextField::textHeight() const {
    layout();
    return m_textH;
}
int TextField::numLines() const {
    layout();
    return static_cast<int>(m_lines.size());
}
// The reference is to the field's own list, which the next layout clears and refills.
const std::vector<TextField::Line>& TextField::lines() const {
    layout();
    return m_lines;
}

std::string TextField::getLineText(int i) const {
    layout();
    // An index out of range gives an empty string. A line that ends in a hard break includes its
    // "\r".
    if (i < 0 || i >= numLines()) return "";
    std::string out;
    for (size_t k = m_lines[i].begin; k < m_lines[i].end; ++k) appendUtf8(out, m_chars[k]);
    return out;
}

Rectangle TextField::contentBounds(bool) const {
    // The box is never the layout's to change but through auto-size, which
    // every change lays out at once: measuring leaves the lines to whoever
    // reads them.
    return {0, 0, m_boxW, m_boxH};
}

// The whole box takes hits, not just the glyphs; the left and top edges count, the right and
// bottom ones do not.
bool TextField::hitTestContent(double lx, double ly, bool) const {
    return lx >= 0 && ly >= 0 && lx < m_boxW && ly < m_boxH;
}

void TextField::renderContent(RenderTarget& target) const {
    layout();
    std::vector<std::vector<Point>> box = {{{0, 0}, {m_boxW, 0}, {m_boxW, m_boxH}, {0, m_boxH}}};
    if (m_background) target.fillPolygons(box, 0xFF000000u | m_backgroundColor);
    for (auto& line : m_lines) {
        // A line that starts above the bottom edge is still drawn, even if it reaches past it.
        if (line.y >= m_boxH) break;
        double baseline = line.y + line.ascent;
        double x = line.x;
        size_t k = line.begin;
        while (k < line.end) {
            // One run per format.
            uint16_t fi = k < m_charFormat.size() ? m_charFormat[k] : 0;
            const TextFormat& f = m_formats[fi];
            auto face = Font::face(f.font.value_or("_sans"), f.bold.value_or(false), f.italic.value_or(false));
            double size = f.size.value_or(12);
            std::vector<uint32_t> cps;
            std::vector<double> xs;
            double runStart = x;
            // A run ends where the format index changes, while x carries on, so the next run
            // starts where this one stopped.
            while (k < line.end && (k < m_charFormat.size() ? m_charFormat[k] : 0) == fi) {
                uint32_t c = m_password ? uint32_t('*') : m_chars[k];
                if (!isBreak(m_chars[k])) {
                    cps.push_back(c);
                    xs.push_back(x);
                    double a = face ? face->advance(c, size) : size * 0.5;
                    if (f.kerning.value_or(false) && face && k + 1 < line.end)
                        a += face->kerning(c, m_chars[k + 1], size);
                    x += a + f.letterSpacing.value_or(0);
                }
                ++k;
            }
            uint32_t argb = 0xFF000000u | f.color.value_or(0);
            if (face && !cps.empty()) target.drawGlyphs(*face, size, cps, xs, baseline, argb);
            if (f.underline.value_or(false) && x > runStart) {
                // The underline scales with the font but is never thinner or closer than 1: at
                // size 24 it lies 2 below the baseline and is 1.5 thick.
                double uy = baseline + std::max(1.0, size / 12);
                target.fillPolygons({{{runStart, uy},
                                      {x, uy},
                                      {x, uy + std::max(1.0, size / 16)},
                                      {runStart, uy + std::max(1.0, size / 16)}}},
                                    argb);
            }
        }
    }
    // Drawn last, so the border lies over the background and the text; the first point is repeated
    // to close the outline.
    if (m_border) {
        std::vector<Point> r = {{0, 0}, {m_boxW, 0}, {m_boxW, m_boxH}, {0, m_boxH}, {0, 0}};
        target.strokePolyline(r, 1, 0xFF000000u | m_borderColor, true);
    }
}

}  // namespace platform
