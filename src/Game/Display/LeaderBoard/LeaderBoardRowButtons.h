#pragma once
#include <memory>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// A row's gift button (editor art with `up` and `down` looks). It takes no
/// pointer input itself: the row tests the point and sets the looks.
class LeaderBoardRowButton : public platform::MovieClip {
public:
    void showBtnUp();
    void showBtnDown();
    std::shared_ptr<platform::DisplayObject> up, down;

protected:
    LeaderBoardRowButton();
    /// The caption: device fonts outside English, then the text of `key`
    /// ("Dialogs"), through the font library first when `throughFonts`.
    void setCaption(platform::TextField* field, const char* key, bool throughFonts);
};

/// Send: a mystery gift (art "LeaderBoardBtnSend").
class LeaderBoardBtnSend : public LeaderBoardRowButton {
public:
    LeaderBoardBtnSend();
    std::shared_ptr<platform::TextField> send;
    std::shared_ptr<platform::DisplayObject> myst;
};

/// Cover give: 10 coins for a friend without a score (art "LeaderBoardBtnCoverGive").
class LeaderBoardBtnCoverGive : public LeaderBoardRowButton {
public:
    LeaderBoardBtnCoverGive();
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> icon;
};

/// Cover get: collect the give-and-get bonus (art "LeaderBoardBtnCoverGet").
class LeaderBoardBtnCoverGet : public LeaderBoardRowButton {
public:
    LeaderBoardBtnCoverGet();
    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> icon;
};

}  // namespace qrx
