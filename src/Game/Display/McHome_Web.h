#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Game/Display/McHome.h"

namespace platform {
class Sprite;
}

namespace qrx {

/// The browser edition's home page in its least form: Play, Gifts and
/// Invite over the page's frame, and the side-panel leaderboard when its
/// class is part of the build. It is shown on the HUD's home layer after the
/// tutorial (or straight away for a returning player, or with "skipFtue").
class McHome_Web : public McHome {
public:
    static constexpr const char* PLAY = "homePlay";
    static constexpr const char* GIFTS = "homeGifts";
    static constexpr const char* INVITE = "homeInvite";
    /// The texts it shows: package "Dialogs".
    static constexpr const char* LOCALE_KEYS[] = {"UI_Dialog_Home_Play", "UI_Dialog_Home_SendGift",
                                                  "MFSWall_Invite_Btn"};

    /// Where Gifts and Invite lead (the free-gift picker and the friend
    /// selector); unset, the buttons are not shown.
    struct Actions {
        std::function<void()> play;
        std::function<void()> gifts;
        std::function<void()> invite;
    };
    static Actions& actions();

    McHome_Web();
    bool isShown() const override { return m_shown; }
    void init() override;
    void show(bool refresh = true) override;
    void hide() override;
    void showPlayButton() override;
    bool isPlayButtonShown() const override;
    void initLeaderBoard() override;
    /// The side-panel leaderboard, when its class was there to make.
    platform::DisplayObject* leaderBoard() const { return m_leaderBoard.get(); }
    /// Play: the power-up choice when the HUD offers it, else a round at once.
    static void play();

private:
    void build();
    bool m_built = false;
    bool m_shown = false;
    std::shared_ptr<platform::Sprite> m_play, m_gifts, m_invite;
    std::shared_ptr<platform::DisplayObject> m_leaderBoard;
};

}  // namespace qrx
