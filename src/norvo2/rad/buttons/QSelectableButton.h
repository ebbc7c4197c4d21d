#pragma once
#include "norvo2/rad/buttons/QButton.h"

namespace norvo2 {

/// A button with a fifth state clip, `selected`; selected, it ignores the pointer.
class QSelectableButton : public QButton {
public:
    QSelectableButton();

    std::shared_ptr<platform::DisplayObjectContainer> selected;

    void wrapStates() override;
    void click() override;
    void setEnabled(bool v) override;
    bool isSelected() const { return m_isSelected; }
    virtual void select();
    virtual void unselect();

protected:
    void onMousePress(platform::Event& e) override;
    void onRelease(platform::Event& e) override;
    void onRollOverInternal(platform::Event& e) override;
    void doRollOut(platform::Event& e) override;
    void frameChanged() override;
    void applyLooks();

    bool m_isSelected = false;
};

/// A selectable button that shows its own pane while selected.
class QTabButton : public QSelectableButton {
public:
    void select() override;
    void unselect() override;
    void setPane(std::shared_ptr<platform::DisplayObject> pane);
    const std::shared_ptr<platform::DisplayObject>& pane() const { return m_pane; }

private:
    void showPane();
    std::shared_ptr<platform::DisplayObject> m_pane;
};

}  // namespace norvo2
