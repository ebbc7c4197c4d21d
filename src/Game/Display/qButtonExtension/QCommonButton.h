#pragma once
#include <functional>

#include "norvo2/rad/buttons/QButton.h"

namespace qrx {

/// The phone dialogs' touch button: no hover look, any state clip may be
/// missing, a release is a pointer-up on the button itself, dragging off
/// cancels the press, and a dialog can hand it one click callback.
class QCommonButton : public norvo2::QButton {
public:
    QCommonButton();

    /// Called without arguments at each release, before RELEASE is sent; null clears it.
    void setMouseClickFunction(std::function<void()> callback);
    void setEnabled(bool v) override;
    void wrapStates() override;

protected:
    struct DeferCommon {};
    explicit QCommonButton(DeferCommon);

    void preConstruction() override;
    void onRelease(platform::Event& e) override;
    void onDragOver(platform::Event& e) override;
    void onMouseOver(platform::Event& e) override;
    void onMousePress(platform::Event& e) override;
    void doRollOut(platform::Event& e) override;
    /// Pointer-up on the button: a release only when enabled and pressed here.
    virtual void onMouseUp(platform::Event& e);

    std::function<void()> m_handleClickCallBack;
};

}  // namespace qrx
