/*
 * Opens and closes a drop-down by moving one container between no parent and the stage, so the
 * container's parent is the open state. The button's toggle sets the direction: its release
 * handler attaches the container when toggled and detaches it otherwise. The handlers for entries
 * and for outside releases click the button instead of detaching the list, so toggle and list stay
 * in step.
 */
#include "norvo2/rad/lists/QComboBox.h"

#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace norvo2 {

QComboBox::QComboBox() {
    declareMember("button", button);
    declareMember("list", list);
    declareMember("listContainer", listContainer);
    QuiUtil::setNamedInstances(*this);
    if (button)
        m_buttonConn = button->addEventListener(QButtonEvent::RELEASE, [this](platform::Event&) { onButtonRelease(); });
    if (listContainer) {
        // Read before the detach. onButtonRelease takes it as a point in the combo's space and
        // converts it at each opening, so the list follows a combo that has moved.
        m_originalListPosition = {listContainer->x(), listContainer->y()};
        if (listContainer->parent()) listContainer->parent()->removeChild(listContainer.get());
    }
    if (RadStage::stage)
        m_stageConn = RadStage::stage->addEventListener(platform::MouseEvent::MOUSE_UP,
                                                        [this](platform::Event& e) { onStageRelease(e); });
}

void QComboBox::onButtonRelease() {
    if (!listContainer) return;
    if (button->isToggled()) {
        if (!RadStage::stage) return;
        platform::Point p = QuiUtil::convertCoordinateSpace(*this, *RadStage::stage, m_originalListPosition);
        listContainer->setX(p.x);
        listContainer->setY(p.y);
        RadStage::stage->addChild(listContainer);
    } else if (listContainer->parent()) {
        listContainer->parent()->removeChild(listContainer.get());
    }
}

void QComboBox::onStageRelease(platform::Event& e) {
    if (!listOpen()) return;
    // The open list hangs on the stage, not below the combo, so a release on an entry finds no
    // match here and counts as outside.
    for (auto* o = dynamic_cast<platform::DisplayObject*>(e.target()); o; o = o->parent())
        if (o == this) return;
    button->click();
}

void QComboBox::addItem(const std::shared_ptr<QSelectableButton>& item) {
    m_itemConns.emplace_back(item->addEventListener(QButtonEvent::RELEASE, [this](platform::Event&) {
        if (button && button->isToggled()) button->click();
    }));
    m_group->addTab(item);
    if (list) list->addItem(item);
    doLayout();
}

void QComboBox::addItems(const std::vector<std::shared_ptr<QSelectableButton>>& items) {
    for (auto& i : items) {
        m_group->addTab(i);
        if (list) list->addItem(i);
    }
    doLayout();
}

void QComboBox::removeItem(const std::shared_ptr<QSelectableButton>& item) {
    m_group->removeTab(item);
    if (list) list->removeItem(item);
    doLayout();
}

void QComboBox::clear() {
    // The group is replaced, so a reference taken from group() before this call must not be used
    // afterwards.
    m_group->destroy();
    m_group = std::make_unique<TabGroup>();
    m_itemConns.clear();
    if (list) list->clear();
    doLayout();
}

void QComboBox::doLayout() {
    QuiUtil::doAllLayout(*this);
    if (listContainer) listContainer->doLayout();
}

void QComboBox::setEnabled(bool v) {
    m_enabled = v;
    if (button) button->setEnabled(v);
}

}  // namespace norvo2
