#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class FontFace;
class TextBlock;

/// One line a TextBlock made: a display object whose origin is the left end
/// of its baseline (its drawing lies from -ascent to +descent).
class TextLine : public DisplayObject {
public:
    /// Characters (code points) the line holds.
    int atomCount() const { return static_cast<int>(m_codepoints.size()); }
    /// Advance width of the line's characters.
    double textWidth() const { return m_width; }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    /// ascent + descent.
    double textHeight() const { return m_ascent + m_descent; }
    /// Index of the line's first character in its element's text.
    int textBlockBeginIndex() const { return m_begin; }
    /// False once its block released it.
    bool valid() const { return m_valid; }
    /// The line's characters as UTF-8.
    std::string text() const;

    Rectangle contentBounds(bool withStrokes) const override;
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void renderContent(RenderTarget& target) const override;

private:
    friend class TextBlock;
    std::shared_ptr<FontFace> m_face;
    double m_size = 12;
    uint32_t m_color = 0;
    std::vector<uint32_t> m_codepoints;
    std::vector<double> m_xs;
    double m_width = 0, m_ascent = 0, m_descent = 0;
    int m_begin = 0;
    bool m_valid = true;
};

}  // namespace platform
