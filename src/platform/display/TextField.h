#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/InteractiveObject.h"
#include "platform/display/TextFormat.h"

namespace platform {

namespace TextFieldAutoSize {
constexpr const char* NONE = "none";
constexpr const char* LEFT = "left";
constexpr const char* CENTER = "center";
constexpr const char* RIGHT = "right";
}  // namespace TextFieldAutoSize

namespace TextFieldType {
constexpr const char* DYNAMIC = "dynamic";
constexpr const char* INPUT = "input";
}  // namespace TextFieldType

/// A text box. Setting width/height changes the box, not the scale.
/// Text is laid out with FreeType; the box has the runtime's 2-pixel gutter
/// on each side. Newlines are "\n" or "\r"; the runtime keeps "\r".
class TextField : public InteractiveObject {
public:
    TextField();

    const std::string& text() const { return m_text; }
    /// Replaces the text; every character takes the default format.
    void setText(std::string t);
    void appendText(const std::string& t);
    /// The text as simple HTML (<font>, <b>, <i>, <u>, <br>, <p>).
    std::string htmlText() const;
    /// Parses <b>, <i>, <u>, <font face size color>, <br>, <p align>, entities.
    void setHtmlText(const std::string& html);
    int length() const;

    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    /// Merged onto the current default; applies to text set afterwards.
    void setDefaultTextFormat(const TextFormat& f);
    /// Applies `f` to characters [begin, end) (-1: all / to the end).
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    /// The fields common to [begin, end) (-1: all).
    TextFormat getTextFormat(int begin = -1, int end = -1) const;

    const std::string& autoSize() const { return m_autoSize; }
    void setAutoSize(std::string mode);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool v) { m_embedFonts = v; }
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    const std::string& type() const { return m_type; }
    void setType(std::string t) { m_type = std::move(t); }
    bool border() const { return m_border; }
    void setBorder(bool v);
    uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(uint32_t c);
    bool background() const { return m_background; }
    void setBackground(bool v);
    uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(uint32_t c);
    /// The text colour of the whole field (the default format's and every character's).
    uint32_t textColor() const;
    void setTextColor(uint32_t c);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n) { m_maxChars = n; }
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v);
    /// "advanced"/"normal": stored only.
    const std::string& antiAliasType() const { return m_antiAlias; }
    void setAntiAliasType(std::string v) { m_antiAlias = std::move(v); }

    /// Size of the laid-out text (without gutters).
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// The text of line `i` (with its line break, as the runtime returns it).
    std::string getLineText(int i) const;
    /// The box size (unscaled).
    double boxWidth() const { return m_boxW; }
    double boxHeight() const { return m_boxH; }

    void setWidth(double v) override;
    void setHeight(double v) override;

    Rectangle contentBounds(bool withStrokes) const override;
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void renderContent(RenderTarget& target) const override;

    /// One laid-out line (exposed for the renderer and tests).
    struct Line {
        size_t begin = 0, end = 0;  // code point indices, end exclusive (line break included)
        double x = 0, y = 0;        // left and top of the line inside the box (gutter included)
        double width = 0, ascent = 0, descent = 0, leading = 0;
    };
    const std::vector<Line>& lines() const;

private:
    class Faces;
    /// Lays the text out in lines: measure, then break and place line by line.
    void layout() const;
    /// Each character's advance (0 for a line break).
    std::vector<double> measure(Faces& faces) const;
    /// Where the line that starts at begin ends, within avail pixels;
    /// hardBreak: it ends in a line break. breaks is found on first need.
    size_t breakLine(size_t begin, double avail, const std::vector<double>& adv, std::vector<bool>& breaks,
                     bool& hardBreak) const;
    /// The characters [begin, end) as a line at y, aligned in avail pixels from left.
    Line placeLine(size_t begin, size_t end, double y, double left, double avail, const TextFormat& pf,
                   const std::vector<double>& adv, Faces& faces) const;
    void invalidate();
    void applyAutoSize() const;
    const TextFormat& formatAt(size_t i) const;
    uint16_t internFormat(const TextFormat& f);

    std::string m_text;
    std::vector<uint32_t> m_chars;       // code points
    std::vector<uint16_t> m_charFormat;  // index into m_formats per code point
    std::vector<TextFormat> m_formats;   // fully resolved formats
    TextFormat m_defaultFormat;
    std::string m_autoSize = TextFieldAutoSize::NONE;
    bool m_multiline = false;
    bool m_wordWrap = false;
    bool m_embedFonts = false;
    bool m_selectable = true;
    std::string m_type = TextFieldType::DYNAMIC;
    bool m_border = false;
    uint32_t m_borderColor = 0;
    bool m_background = false;
    uint32_t m_backgroundColor = 0xFFFFFF;
    int m_maxChars = 0;
    bool m_password = false;
    std::string m_antiAlias = "normal";
    // Box: the runtime's default text field is 100 x 100.
    mutable double m_boxX = 0;
    mutable double m_boxW = 100;
    mutable double m_boxH = 100;
    mutable bool m_dirty = true;
    mutable std::vector<Line> m_lines;
    mutable double m_textW = 0, m_textH = 0;
};

}  // namespace platform
