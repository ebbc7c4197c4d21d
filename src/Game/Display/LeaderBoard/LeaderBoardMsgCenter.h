#pragma once
#include <memory>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The message-centre button with its badge (art "LeaderBoardMsgCenter").
/// A release over it opens the inbox while logged on, and only when the
/// press began on it: a drag of the list that ends here opens nothing.
class LeaderBoardMsgCenter : public platform::MovieClip {
public:
    LeaderBoardMsgCenter();
    /// Writes the waiting count; the badge shows while it is above 0.
    void setCount(int n);
    bool pressedLook() const;

    std::shared_ptr<platform::DisplayObject> btn_up, btn_down, count_bg;
    std::shared_ptr<platform::TextField> count;

private:
    void showPressed(bool down);
    void onRelease();
    bool m_pressed = false;
};

}  // namespace qrx
