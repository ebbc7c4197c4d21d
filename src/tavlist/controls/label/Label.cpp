/*
 * Turns a label's text, format and layout flags into drawn lines and measures the result. Setters
 * record a change and ask for one shared text display, which fills a working element, hands it to
 * the current renderer and then reads the bounds of the lines the renderer added as children. The
 * label owns both renderers, and m_renderer merely points at one of them. Size changes take
 * another path: they go through invalidateSize and redraw directly.
 */
#include "tavlist/controls/label/Label.h"

#include <cmath>

#include "platform/display/TextLine.h"

namespace tavlist {

Label::Label() = default;
Label::~Label() = default;

void Label::initialize() {
    TavlistComponent::initialize();
    m_format.fontName = "DroidSans";
    m_format.fontSize = 14;
    m_format.breakOpportunity = platform::BreakOpportunity::None;
    m_truncationRenderer = std::make_unique<TruncationLabelRenderer>(this, m_truncationText);
    m_truncationRenderer->setTextAlign(m_textAlign);
    m_multilineRenderer = std::make_unique<MultilineLabelRenderer>(this);
    m_renderer = m_truncationRenderer.get();
    m_width = 100;
    m_height = 20;
}

// With autosize on, this changes only after a text display has run; setWidth still stores m_width,
// which a multiline label wraps at.
double Label::width() const { return m_autosize ? m_measuredWidth : m_width; }
double Label::height() const { return m_autosize ? m_measuredHeight : m_height; }

void Label::setText(std::optional<std::string> t) {
    if (t == m_text) return;
    m_text = std::move(t);
    // Clearing the text must also queue a display, or the old line would stay.
    invalidateTextDisplayRequest();
}

void Label::setFormat(const platform::ElementFormat& f) {
    if (f == m_format) return;
    m_format = f;
    if (m_text) invalidateTextDisplayRequest();
}

void Label::setTruncationText(std::string t) {
    if (t == m_truncationText) return;
    m_truncationText = std::move(t);
    if (m_truncationRenderer) m_truncationRenderer->setTruncationText(m_truncationText);
    if (m_truncate) invalidateTextDisplayRequest();
}

void Label::setTruncate(bool v) {
    if (v == m_truncate) return;
    m_truncate = v;
    m_renderer = m_truncationRenderer.get();
    if (m_text) invalidateTextDisplayRequest();
}

void Label::setAutosize(bool v) {
    if (v == m_autosize) return;
    m_autosize = v;
    if (m_text) invalidateTextDisplayRequest();
}

void Label::setMultiline(bool v) {
    if (v == m_multiline) return;
    m_multiline = v;
    m_renderer = v ? static_cast<ILabelRenderer*>(m_multilineRenderer.get()) : m_truncationRenderer.get();
    if (m_text) invalidateTextDisplayRequest();
}

void Label::setTextAlign(std::string a) {
    if (a == m_textAlign) return;
    m_textAlign = std::move(a);
    if (m_truncationRenderer) m_truncationRenderer->setTextAlign(m_textAlign);
    if (m_multilineRenderer) m_multilineRenderer->setTextAlign(m_textAlign);
    if (m_text) invalidateTextDisplayRequest();
}

void Label::invalidateTextDisplayRequest() {
    if (m_hasRequestForInvalidationOnDisplay) return;
    // The flag folds later changes into the waiting request. It is cleared before the display
    // runs, so a change made from then on queues a new one.
    m_hasRequestForInvalidationOnDisplay = true;
    invalidate([this] {
        m_hasRequestForInvalidationOnDisplay = false;
        invalidateTextDisplay();
    });
}

void Label::invalidateSize() {
    // These stand as the measured size if the display below draws no lines.
    m_measuredWidth = static_cast<int32_t>(m_width);
    m_measuredHeight = static_cast<int32_t>(m_height);
    invalidateTextDisplay();
}

void Label::invalidateTextDisplay() {
    if (!m_renderer) return;
    ++m_textDisplays;
    // The element is refilled on each display because renderers rewrite its break setting and may
    // replace its text with the cut version; m_text and m_format keep what the caller set.
    m_textElement.text = m_text.value_or("");
    m_textElement.format = m_format;
    // Zero means no limit to the renderers. An autosized multiline label of width 100 still wraps
    // at 100 but gets height 0.
    m_rendererWidth = m_autosize && !m_multiline ? 0 : static_cast<int32_t>(m_width);
    m_rendererHeight = m_autosize ? 0 : static_cast<int32_t>(m_height);
    m_truncationRenderer->setCut(m_multiline || m_truncate);
    m_renderer->render(m_textElement, m_rendererWidth, m_rendererHeight);
    // An uncut single line shows only what lies inside the label.
    if (singleLineUncut() && !m_autosize)
        setScrollRect(platform::Rectangle(0, 0, m_width, std::max(m_height, 1.0)));
    else if (scrollRect())
        setScrollRect(std::nullopt);
    if (numChildren() == 0) return;
    auto* last = dynamic_cast<platform::TextLine*>(getChildAt(numChildren() - 1).get());
    platform::Rectangle b;
    for (const auto& c : children()) b = b.unionWith(c->getBounds(this));
    m_measuredWidth = static_cast<int32_t>(b.width);
    // For bounds 16 high and a last line with ascent 13 and descent 3, this gives 16 + 13 - 6 =
    // 23.
    m_measuredHeight = static_cast<int32_t>(b.height + (last ? last->ascent() - 2 * last->descent() : 0));
}

void Label::dispose() {
    TavlistComponent::dispose();
    removeChildren();
    if (m_truncationRenderer) m_truncationRenderer->dispose();
    if (m_multilineRenderer) m_multilineRenderer->dispose();
    // Cleared before its owner is reset, so that invalidateTextDisplay returns early instead of
    // using a dead renderer.
    m_renderer = nullptr;
    m_truncationRenderer.reset();
    m_multilineRenderer.reset();
}

}  // namespace tavlist
