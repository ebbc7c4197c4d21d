#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The board art of the app-update prompt (art package "AppUpgrade"): a
/// title and a body text. It is only drawn into the prompt's snapshot.
class AppUpgradeBase : public platform::MovieClip {
public:
    AppUpgradeBase();
    /// The one board, built from the art on the first call; null while the art is not loaded.
    static std::shared_ptr<AppUpgradeBase> getSharedInstance();
    /// Sets the texts of whichever of the two fields the art has.
    void setTxt(const std::string& title, const std::string& body);

    std::shared_ptr<platform::TextField> title, body;
};

/// One of the prompt's two buttons: states `up` and `down`, a `title`
/// text; a press that stays on the button and is released there raises
/// the button's event on the prompt (the button's grandparent).
class AppUpgradeBtn : public platform::MovieClip {
public:
    explicit AppUpgradeBtn(std::string eventType);
    bool m_mouse_down = false;
    std::shared_ptr<platform::TextField> title;

    void onPress();
    void onRelease();
    void onOut();

private:
    void showPressed(bool down);
    std::string m_eventType;
    std::shared_ptr<platform::DisplayObject> m_up, m_down;
};

class AppUpgradeBtnOK : public AppUpgradeBtn {
public:
    AppUpgradeBtnOK();
};

class AppUpgradeBtnLater : public AppUpgradeBtn {
public:
    AppUpgradeBtnLater();
};

}  // namespace qrx
