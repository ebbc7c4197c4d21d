#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

class InviteGiftBar;

/// The panel's backing: two tab areas, two title lines, the two clock
/// panels, the paging buttons and, at the foot, two invite-or-gift bars
/// that take turns.
class LeaderBoard3BoardBase : public platform::MovieClip {
public:
    static constexpr int TAB_SCORE = 1;
    static constexpr int TAB_KALITH = 2;
    LeaderBoard3BoardBase();

    struct Handlers {
        std::function<void()> scoreTab, kalithTab, up, down, bottom;
    };
    void hookHandlers(Handlers h);
    void setTitle(const std::string& line1, const std::string& line2);
    void switchToTab(int tab);
    void enableUp(bool on);
    void enableDown(bool on);
    bool upEnabled() const { return m_up; }
    bool downEnabled() const { return m_down; }
    /// Which panels show: the second title line, the clock with days, the one without.
    void showPanels(bool title2, bool clockWithDays, bool clockWithoutDays);
    /// Hours, minutes and seconds with two digits, days plain, on both clocks.
    void setCountDownTime(int days, int hours, int minutes, int seconds);
    int tab() const { return m_tab; }
    /// The foot moves to the next bar state whose candidates are not empty
    /// (invite, gift, invite one, gift one); with none, both bars hide.
    void changeInviteGiftBarStatus();
    InviteGiftBar* currentBar() const { return m_currentBar; }
    static constexpr std::array<const char*, 4> INVITE_GIFT_BAR_STATE_ORDER = {"invite", "gift", "inviteOne",
                                                                               "giftOne"};

    std::shared_ptr<platform::TextField> tf_title_1, tf_title_2, tf_days, tf_clock, tf_clock_short;
    std::shared_ptr<platform::Sprite> tabScore, tabKalith, mcClockDays, mcClock, btnUp, btnDown;
    std::shared_ptr<InviteGiftBar> inviteGiftBar_1, inviteGiftBar_2;
    std::shared_ptr<platform::MovieClip> mcTabs;

private:
    void press(const std::shared_ptr<platform::Sprite>& s, std::function<void()> Handlers::*which);
    Handlers m_handlers;
    int m_tab = TAB_SCORE;
    bool m_up = false, m_down = false;
    InviteGiftBar* m_currentBar = nullptr;
    double m_inviteGiftBarShowX = 0, m_inviteGiftBarShowY = 0, m_inviteGiftBarWidth = 0, m_inviteGiftBarHeight = 0;
};

}  // namespace qrx
