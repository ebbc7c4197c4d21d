#pragma once
#include <memory>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The log-in prompt the device's own user sees on the board (art
/// "LeaderBoardAnonymousAddOn"). A release on it starts the social login
/// when the press began on it.
class LeaderBoardAnonymousAddOn : public platform::MovieClip {
public:
    LeaderBoardAnonymousAddOn();

    std::shared_ptr<platform::TextField> txt, btn_txt;

private:
    bool m_pressed = false;
};

}  // namespace qrx
