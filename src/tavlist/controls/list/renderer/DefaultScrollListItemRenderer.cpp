/*
 * Turns a row object into label text and can fit the row's size to it. Setters ignore an unchanged
 * value, store a new one and pass an update to invalidateProperty(), which hands it to the
 * component or, under lock, only marks the row dirty. unlock() then makes one data pass for all
 * the held changes.
 */
#include "tavlist/controls/list/renderer/DefaultScrollListItemRenderer.h"

#include "tavlist/enum/BasicStateEnum.h"
#include "tavlist/enum/OrientationEnum.h"
#include "tavlist/skin/ScrollListItemRendererSkin.h"

namespace tavlist {

void DefaultScrollListItemRenderer::initialize() {
    TavlistComponent::initialize();
    setCacheAsBitmap(true);
    // Both are off so that neither the row nor its label takes a press, which is left to the
    // holder.
    setMouseEnabled(false);
    setMouseChildren(false);
    m_width = 100;
    m_height = 48;
    updatePadding(3, 3, 3, 3);
    m_orientation = OrientationEnum::VERTICAL;
    m_skin = std::make_shared<ScrollListItemRendererSkin>();
    m_skin->setTarget(this);
}

void DefaultScrollListItemRenderer::createChildren() {
    m_background = std::make_shared<platform::Shape>();
    // Added before the label, so it lies beneath the text.
    addChild(m_background);
    m_label = create<Label>();
    m_label->setMultiline(true);
    m_label->setAutosize(true);
    addChild(m_label);
}

void DefaultScrollListItemRenderer::unlock() {
    m_currentState = STATE_UNLOCKED;
    if (m_isDirty) invalidateData();
}

void DefaultScrollListItemRenderer::invalidateProperty(std::function<void()> method) {
    if (m_currentState == STATE_LOCKED) {
        // The passed method is dropped here, so a change made under lock takes effect only through
        // what invalidateData() does on unlock.
        m_isDirty = true;
        return;
    }
    invalidate(std::move(method));
}

void DefaultScrollListItemRenderer::setSelected(bool v) {
    if (v == m_selected) return;
    m_selected = v;
    invalidateProperty([this] { invalidateSelected(); });
}

void DefaultScrollListItemRenderer::setUseVariableWidth(bool v) {
    if (v == m_useVariableWidth) return;
    m_useVariableWidth = v;
    invalidateProperty([this] { invalidateData(); });
}

void DefaultScrollListItemRenderer::setUseVariableHeight(bool v) {
    if (v == m_useVariableHeight) return;
    m_useVariableHeight = v;
    invalidateProperty([this] { invalidateData(); });
}

void DefaultScrollListItemRenderer::setOrientation(int32_t o) {
    if (o == m_orientation) return;
    m_orientation = o;
    invalidateProperty([this] { invalidateOrientation(); });
}

void DefaultScrollListItemRenderer::setData(std::shared_ptr<IListItem> d) {
    // Compares pointers: setting the same object again after editing its fields does not refresh
    // the label.
    if (d == m_data) return;
    m_data = std::move(d);
    invalidateProperty([this] { invalidateData(); });
}

void DefaultScrollListItemRenderer::setPadding(std::shared_ptr<BoxPadding> p) {
    if (!p || BoxPadding::equals(p.get(), m_padding.get())) return;
    m_padding = std::move(p);
    invalidateProperty([this] { invalidateData(); });
}

void DefaultScrollListItemRenderer::updateDisplay() {
    if (m_label) m_label->draw();
    TavlistComponent::updateDisplay();
}

void DefaultScrollListItemRenderer::invalidateData() {
    // Without data a set dirty flag stays set, so the next unlock() tries again.
    if (!m_data) return;
    m_label->setText(m_data->fieldText(m_labelField));
    // Drawn before it is measured, so the size belongs to the new text: a label 30 high with
    // padding 3 and 3 gives a row of 36.
    m_label->draw();
    if (m_useVariableHeight) m_height = m_label->height() + m_padding->top + m_padding->bottom;
    if (m_useVariableWidth) m_width = m_label->width() + m_padding->left + m_padding->right;
    updateDisplay();
    m_isDirty = false;
}

void DefaultScrollListItemRenderer::invalidateSize() {
    // The label may not exist yet. A row width of 100 with side padding of 3 and 3 leaves it 94.
    if (m_label) m_label->setWidth(m_width - m_padding->left - m_padding->right);
    TavlistComponent::invalidateSize();
}

void DefaultScrollListItemRenderer::invalidateSelected() {
    m_skinState = m_selected ? BasicStateEnum::SELECTED : BasicStateEnum::NORMAL;
    invalidateSize();
}

}  // namespace tavlist
