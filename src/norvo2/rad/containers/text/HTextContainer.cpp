#include "norvo2/rad/containers/text/HTextContainer.h"

#include "norvo2/rad/util/QuiUtil.h"

namespace norvo2 {

BaseTextContainer::BaseTextContainer(const std::string& kind) {
    for (auto& c : children())
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(c)) {
            m_textField = t;
            break;
        }
    assertCondition(m_textField != nullptr, kind + " " + textForm(*this) + " must contain a text field");
    m_textField->setScaleY(1);
}

void BaseTextContainer::getNamedInstances(NamedInstances& map) {
    if (m_textField && !isAutomaticName(m_textField->name())) map[m_textField->name()] = m_textField;
}

void BaseTextContainer::destroy() {
    m_textField.reset();
    BaseUI::destroy();
}

HTextContainer::HTextContainer() : BaseTextContainer("HTextContainer") { m_originalWidth = m_textField->boxWidth(); }

void HTextContainer::doLayout() {
    auto& f = *m_textField;
    f.setWidth(m_originalWidth);
    if (f.textWidth() + 4 > m_originalWidth) {
        f.setWidth(m_originalWidth);
        QuiUtil::shrinkFontToHSize(f);
    } else {
        f.setWidth(f.textWidth() + 4);
    }
}

HCenterTextContainer::HCenterTextContainer() { m_center = x() + 0.5 * width(); }

void HCenterTextContainer::doLayout() {
    HTextContainer::doLayout();
    setX(m_center - 0.5 * width());
}

VTextContainer::VTextContainer() : BaseTextContainer("VTextContainer") { m_originalHeight = m_textField->boxHeight(); }

void VTextContainer::doLayout() {
    auto& f = *m_textField;
    f.setHeight(m_originalHeight);
    if (f.textHeight() + 4 > m_originalHeight) {
        f.setHeight(m_originalHeight);
        QuiUtil::shrinkFontToVSize(f);
    } else {
        f.setHeight(f.textHeight() + 4);
    }
}

HVTextContainer::HVTextContainer() : BaseTextContainer("HVTextContainer") {
    m_originalWidth = m_textField->boxWidth();
    m_originalHeight = m_textField->boxHeight();
}

void HVTextContainer::doLayout() {
    auto& f = *m_textField;
    f.setMultiline(false);
    f.setWordWrap(false);
    f.setWidth(m_originalWidth);
    if (f.textWidth() + 4 < m_originalWidth) {
        f.setWidth(f.textWidth() + 4);
        f.setHeight(f.textHeight() + 4);
        return;
    }
    f.setMultiline(true);
    f.setWordWrap(true);
    f.setWidth(m_originalWidth);
    f.setHeight(m_originalHeight);
    if (f.textHeight() + 4 > m_originalHeight) {
        f.setHeight(m_originalHeight);
        QuiUtil::shrinkFontToVSize(f);
    } else {
        f.setHeight(f.textHeight() + 4);
    }
}

}  // namespace norvo2
