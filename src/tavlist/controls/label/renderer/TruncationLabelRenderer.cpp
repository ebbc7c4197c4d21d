/*
 * Draws a text as a single line, shortening it when it does not fit. It lays the line out once,
 * compares what fitted with the full text, and lays it out again with the truncation text if
 * something was left over.
 */
#include "tavlist/controls/label/renderer/TruncationLabelRenderer.h"

#include "platform/core/Text.h"

namespace tavlist {

namespace {

/// The first `n` code points of a UTF-8 text.
std::string firstChars(const std::string& s, int n) {
    // Continuation bytes are stepped over, so a character is never split: for bytes C3 A9 31 and n
    // = 1 the result is C3 A9.
    size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

int charCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void TruncationLabelRenderer::render(platform::TextElement& element, int32_t width, int32_t) {
    if (element.format.breakOpportunity != platform::BreakOpportunity::None)
        element.format.breakOpportunity = platform::BreakOpportunity::None;
    if (!m_target) return;
    m_target->removeChildren();
    if (!m_block) m_block = std::make_unique<platform::TextBlock>();
    m_block->releaseLines();
    m_block->setContent(element);
    // Zero width or no cutting gives a line wide enough to count as unlimited.
    const double lineWidth = width == 0 || !m_cut ? 1000000.0 : width;
    auto line = m_block->createTextLine(nullptr, lineWidth);
    if (!line) return;
    const std::string& text = element.text;
    if (m_cut && !text.empty() && line->atomCount() < charCount(text)) {
        // If 12 of 20 characters fit, 9 are kept and the truncation text follows; if 3 or fewer
        // fit, only the truncation text is drawn.
        const int keep = line->atomCount() - 3;
        element.text = (keep > 0 ? firstChars(text, keep) : std::string()) + m_truncationText;
        m_block->releaseLines();
        m_block->setContent(element);
        line = m_block->createTextLine(nullptr, lineWidth);
        if (!line) return;
    }
    line->setY(line->textHeight());
    double x = 0;
    if (width != 0) {
        if (m_textAlign == "center")
            x = (width - line->textWidth()) * 0.5;
        else if (m_textAlign == "right")
            x = width - line->textWidth();
    }
    line->setX(x);
    m_target->addChild(line);
}

void TruncationLabelRenderer::dispose() {
    if (m_block) m_block->releaseLines();
    m_block.reset();
    m_target = nullptr;
}

}  // namespace tavlist
