/*
 * Breaks a text into lines at the given width, stacks them downwards in the target and then aligns
 * them. Each call removes the target's children and releases the previous lines first, so nothing
 * carries over between displays.
 */
#include "tavlist/controls/label/renderer/MultilineLabelRenderer.h"

#include <vector>

namespace tavlist {

void MultilineLabelRenderer::render(platform::TextElement& element, int32_t width, int32_t height) {
    if (element.format.breakOpportunity != platform::BreakOpportunity::Auto)
        element.format.breakOpportunity = platform::BreakOpportunity::Auto;
    if (!m_target) return;
    m_target->removeChildren();
    if (!m_block) m_block = std::make_unique<platform::TextBlock>();
    m_block->releaseLines();
    m_block->setContent(element);
    const bool limited = height != 0;
    int32_t y = 0, widest = 0;
    std::vector<platform::TextLine*> shown;
    std::shared_ptr<platform::TextLine> line = m_block->createTextLine(nullptr, width);
    while (line) {
        y = static_cast<int32_t>(y + line->textHeight());
        line->setY(y);
        // With height 30, text height 14 and descent 3, the first line sits at 14 and ends at 17;
        // the second would sit at 31, so it is not added.
        if (limited && y > height) break;
        y = static_cast<int32_t>(y + line->descent());
        m_target->addChild(line);
        shown.push_back(line.get());
        if (static_cast<int32_t>(line->textWidth()) > widest) widest = static_cast<int32_t>(line->textWidth());
        line = m_block->createTextLine(line.get(), width);
    }
    // Alignment needs a second pass, since lines are placed against the widest one shown, not
    // against the width.
    for (auto* l : shown) {
        double x = 0;
        if (m_textAlign == "center")
            x = (widest - l->textWidth()) * 0.5;
        else if (m_textAlign == "right")
            x = widest - l->textWidth();
        l->setX(x);
    }
}

void MultilineLabelRenderer::dispose() {
    if (m_block) m_block->releaseLines();
    m_block.reset();
    m_target = nullptr;
}

}  // namespace tavlist
