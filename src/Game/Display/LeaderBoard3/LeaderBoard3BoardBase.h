#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The panel's backing: two tab areas, two title lines, the two clock
/// panels and the paging buttons. The foot's invite and gift bar has its
/// slot (`bottomSlot`) but is drawn by its own part.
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

    std::shared_ptr<platform::TextField> tf_title_1, tf_title_2, tf_days, tf_clock, tf_clock_short;
    std::shared_ptr<platform::Sprite> tabScore, tabKalith, mcClockDays, mcClock, btnUp, btnDown, bottomSlot;
    std::shared_ptr<platform::MovieClip> mcTabs;

private:
    void press(const std::shared_ptr<platform::Sprite>& s, std::function<void()> Handlers::*which);
    Handlers m_handlers;
    int m_tab = TAB_SCORE;
    bool m_up = false, m_down = false;
};

}  // namespace qrx
