#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/buttons/ButtonState.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "platform/core/Connection.h"

namespace platform {
class TextField;
}

namespace norvo2 {

class ITooltip;

/// The toolkit button: an editor-drawn clip with the state clips up, over,
/// down and disabled, turning pointer events into QButtonEvents.
///
/// Construction: subclasses that change how a button is constructed
/// (preConstruction, wrapStates, the enabled setter) use the deferring
/// constructor and call preConstruction() from their own constructor body,
/// where their overrides are reached.
class QButton : public BaseUI {
public:
    QButton();
    ~QButton() override;

    std::shared_ptr<platform::DisplayObjectContainer> up, over, down, disabled;
    std::shared_ptr<platform::TextField> label;
    /// Free slot for the caller (list items keep their record here).
    std::shared_ptr<void> data;

    void setTooltip(std::shared_ptr<ITooltip> t);
    const std::shared_ptr<ITooltip>& tooltip() const { return m_tooltip; }
    /// Captures the editor geometry, sets the horizontal scale to 1, wraps the states.
    virtual void init();
    virtual void wrapStates();
    virtual void setAutoSize(const std::string& mode);
    /// A release in code (see the toolkit notes: RELEASE is sent twice on a plain button).
    virtual void click();
    virtual void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    virtual void goToFrameInChildClip(const std::string& child, const std::string& frameLabel);
    virtual void setTextByName(const std::string& name, const std::string& text);
    virtual void checkAutoSize();
    void setEnabled(bool v) override;
    bool enabled() const { return m_enabled; }
    void destroy() override;
    /// Shows the frame and stops there, then binds the new frame's state clips.
    void gotoAndStop(const std::string& frameLabel);
    void gotoAndStop(int frame);

    /// Runs `fn` at the first RELEASE of each press or click: click() and a
    /// common tap send RELEASE more than once, so handlers that buy or
    /// spend listen through this.
    platform::Connection addReleaseOnce(std::function<void()> fn);
    bool mouseDown() const { return m_mouseDown; }
    const std::vector<std::shared_ptr<ButtonState>>& stateControllers() const { return m_stateControllers; }
    const std::string& autoSize() const { return m_autoSize; }
    double originalLeft() const { return m_originalLeft; }
    double originalWidth() const { return m_originalWidth; }
    double originalScaleX() const { return m_originalScaleX; }

protected:
    /// The states the button shows, and a controller for each of the first
    /// `controlled` of them (all by default); earlier controllers are destroyed.
    void wrapStateList(std::vector<std::shared_ptr<platform::DisplayObjectContainer>> states,
                       size_t controlled = static_cast<size_t>(-1));
    struct Defer {};
    explicit QButton(Defer);

    virtual void preConstruction();
    virtual void onStageRelease(platform::Event& e);
    virtual void onReleaseOutside(platform::Event& e);
    virtual void onRollOut(platform::Event& e);
    virtual void onRelease(platform::Event& e);
    virtual void onRollOverInternal(platform::Event& e);
    virtual void onDragOver(platform::Event& e);
    virtual void onMouseOver(platform::Event& e);
    virtual void onMousePress(platform::Event& e);
    virtual void onStageLeave(platform::Event& e);
    virtual void doRollOut(platform::Event& e);
    /// After the clip shows another frame: rebinds the states (see gotoAndStop).
    virtual void frameChanged();

    /// Shows one state clip and hides the other three (absent clips skipped).
    void showState(const std::shared_ptr<platform::DisplayObjectContainer>& clip);
    void send(const char* type);
    void bindStates();
    /// Removes the pointer listeners of the button and of the stage.
    void removeListeners();
    /// Adds roll-over, roll-out and pointer-down on the button.
    void addButtonListeners();
    void addStageListeners();
    bool isInside(platform::Event& e) const;
    /// A new press or click starts.
    void beginGesture() { ++m_gesture; }

    bool m_mouseDown = false;
    uint64_t m_gesture = 0;
    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> m_states;
    std::vector<std::shared_ptr<ButtonState>> m_stateControllers;
    std::string m_text;
    std::string m_autoSize = QButtonAutoSize::NONE;
    double m_originalLeft = 0, m_originalWidth = 0, m_originalRight = 0, m_originalCenter = 0;
    double m_originalScaleX = 1;
    std::shared_ptr<ITooltip> m_tooltip;
    std::map<std::string, std::string> m_framesInStates;
    platform::ScopedConnection m_rollOver, m_rollOutConn, m_press, m_stageUp, m_stageLeave, m_mouseUp;
};

}  // namespace norvo2
