/*
 * Resizes a container's single text field to its text on each layout pass. The base constructor
 * finds the field, the derived constructors record the editor box or centre once, and every
 * doLayout measures against those stored numbers, so repeated passes don't drift. fitSide holds
 * the rule shared by the width, the height and the wrapped case.
 */
#include "norvo2/rad/containers/text/HTextContainer.h"

#include "norvo2/rad/util/QuiUtil.h"

namespace norvo2 {

namespace {
/// Room a text keeps around its glyphs.
constexpr double GUTTER = 4;

/// One side of a text field: the text's own size plus the gutter when that
/// fits in `room`, else `room` with the font shrunk until the text fits.
template <class Set, class Measure, class Shrink>
void fitSide(double room, Set set, Measure measure, Shrink shrink) {
    set(room);
    // The side was first opened to the full room, so a field narrowed by an earlier pass is
    // measured afresh. With a room of 100, a text of 60 gives a side of 64, and one of 98 needs
    // 102, so the side stays 100 and the font shrinks.
    if (measure() + GUTTER > room) {
        set(room);
        shrink();
    } else {
        set(measure() + GUTTER);
    }
}
}  // namespace

BaseTextContainer::BaseTextContainer(const std::string& kind) {
    for (auto& c : children())
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(c)) {
            m_textField = t;
            break;
        }
    // Must precede the first use of the pointer: the next line and the derived constructors
    // dereference the field unchecked.
    assertCondition(m_textField != nullptr, kind + " " + textForm(*this) + " must contain a text field");
    m_textField->setScaleY(1);
}

void BaseTextContainer::getNamedInstances(NamedInstances& map) {
    // A field with an automatic name is left out, as is one already released by destroy().
    if (m_textField && !isAutomaticName(m_textField->name())) map[m_textField->name()] = m_textField;
}

void BaseTextContainer::destroy() {
    // From here on doLayout must not be called, since it dereferences the field without a test.
    m_textField.reset();
    BaseUI::destroy();
}

HTextContainer::HTextContainer() : BaseTextContainer("HTextContainer") { m_originalWidth = m_textField->boxWidth(); }

void HTextContainer::doLayout() {
    auto& f = *m_textField;
    fitSide(
        m_originalWidth, [&](double w) { f.setWidth(w); }, [&] { return f.textWidth(); },
        [&] { QuiUtil::shrinkFontToHSize(f); });
}

HCenterTextContainer::HCenterTextContainer() { m_center = x() + 0.5 * width(); }

void HCenterTextContainer::doLayout() {
    HTextContainer::doLayout();
    // The centre is fixed at construction, so only x moves. A container at x 10 and 100 wide has
    // its centre at 60; narrowed to 64, it goes to x 28.
    setX(m_center - 0.5 * width());
}

VTextContainer::VTextContainer() : BaseTextContainer("VTextContainer") { m_originalHeight = m_textField->boxHeight(); }

void VTextContainer::doLayout() {
    auto& f = *m_textField;
    fitSide(
        m_originalHeight, [&](double h) { f.setHeight(h); }, [&] { return f.textHeight(); },
        [&] { QuiUtil::shrinkFontToVSize(f); });
}

HVTextContainer::HVTextContainer() : BaseTextContainer("HVTextContainer") {
    m_originalWidth = m_textField->boxWidth();
    m_originalHeight = m_textField->boxHeight();
}

void HVTextContainer::doLayout() {
    auto& f = *m_textField;
    // Wrapping is switched off first so that textWidth measures the whole text as one line, even
    // after an earlier pass left the field wrapped.
    f.setMultiline(false);
    f.setWordWrap(false);
    f.setWidth(m_originalWidth);
    // The comparison is strict: in a box 100 wide a text of 95 stays on one line, while one of 96
    // takes the wrapped branch.
    if (f.textWidth() + GUTTER < m_originalWidth) {
        f.setWidth(f.textWidth() + GUTTER);
        f.setHeight(f.textHeight() + GUTTER);
        return;
    }
    f.setMultiline(true);
    f.setWordWrap(true);
    // The width must be back at the editor's value before fitSide, because the wrapped text's
    // height depends on it.
    f.setWidth(m_originalWidth);
    fitSide(
        m_originalHeight, [&](double h) { f.setHeight(h); }, [&] { return f.textHeight(); },
        [&] { QuiUtil::shrinkFontToVSize(f); });
}

}  // namespace norvo2
