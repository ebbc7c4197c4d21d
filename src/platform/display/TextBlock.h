#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextLine.h"

namespace platform {

/// Where a line may break: nowhere (a line ends where the width runs out)
/// or at word boundaries, any character of an ideographic script, and
/// inside a word that alone is wider than the line.
enum class BreakOpportunity { None, Auto };

/// Font name, size, colour and break setting of a text element.
struct ElementFormat {
    std::string fontName = "_sans";
    double fontSize = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    BreakOpportunity breakOpportunity = BreakOpportunity::Auto;
    bool operator==(const ElementFormat&) const = default;
};

/// A string with its format.
struct TextElement {
    std::string text;
    ElementFormat format;
};

/// Character measures the block lays lines out with. The default reads the
/// font faces; tests put a fixed-width one in place.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double advance(uint32_t codepoint, const ElementFormat& f) const = 0;
    virtual double ascent(const ElementFormat& f) const = 0;
    virtual double descent(const ElementFormat& f) const = 0;
};

/// Makes lines of one element at requested widths, one after the other.
class TextBlock {
public:
    TextBlock();
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    /// The element to lay out; the next line starts at its beginning.
    void setContent(const TextElement& element);
    const TextElement& content() const { return m_element; }
    /// The line after `previous` (null: the first) no wider than `width`;
    /// null when the text is used up or not even one character fits.
    std::shared_ptr<TextLine> createTextLine(const TextLine* previous, double width);
    /// Takes every line this block made off its parent and marks it invalid.
    void releaseLines();
    /// Lines made and not yet released.
    size_t lineCount() const { return m_lines.size(); }

    /// The measures every block uses (null: the font faces'). Reset with the process.
    static void setMetrics(std::shared_ptr<const TextMetrics> m);
    static const TextMetrics& metrics();

private:
    TextElement m_element;
    std::vector<uint32_t> m_cps;
    std::vector<std::weak_ptr<TextLine>> m_lines;
};

}  // namespace platform
