#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// A button of the board (editor art with `up` and `down`): it acts on a
/// release over it only when the press began on it and did not leave it.
class LeaderBoardBoardButton : public platform::MovieClip {
public:
    bool pressed() const { return m_pressed; }
    std::shared_ptr<platform::DisplayObject> up, down;

protected:
    LeaderBoardBoardButton();
    virtual void action() = 0;
    void showLook(bool isDown);
    /// Raises a plain (not bubbling) LeaderBoardEvent on the button.
    void raise(const char* type);

private:
    bool m_pressed = false;
};

/// Play: on to the power-up selection through the phone home page.
class LeaderBoardBtnPlay : public LeaderBoardBoardButton {
public:
    LeaderBoardBtnPlay();
    /// A Play drawn by code, for a board whose art failed.
    static std::shared_ptr<LeaderBoardBtnPlay> makePlain();
    std::string text() const;
    std::shared_ptr<platform::TextField> txt;

protected:
    void action() override;
    void setUp();
};

/// The score page's tab button: raises FLIP.
class LeaderBoardBtnScorePage : public LeaderBoardBoardButton {
protected:
    void action() override;
};

/// The achievement page's tab button: raises FLIP.
class LeaderBoardBtnAchievementPage : public LeaderBoardBoardButton {
protected:
    void action() override;
};

/// Opens the achievement list: raises ACHIEVEMENT_LIST_BTN_CLICKED.
class LeaderBoardBtnAchievementList : public LeaderBoardBoardButton {
protected:
    void action() override;
};

/// A plain 100 x 80 rectangle that raises FLIP; never shown.
class LeaderBoardBtnFlip : public LeaderBoardBoardButton {
public:
    LeaderBoardBtnFlip();

protected:
    void action() override;
};

}  // namespace qrx
