#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"

#include <cstdio>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
std::string two(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}
void show(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}
}  // namespace

LeaderBoard3BoardBase::LeaderBoard3BoardBase() {
    tf_title_1 = findChild<platform::TextField>("tf_title_1");
    tf_title_2 = findChild<platform::TextField>("tf_title_2");
    mcTabs = findChild<platform::MovieClip>("mcTabs");
    tabScore = findChild<platform::Sprite>("tabScore");
    tabKalith = findChild<platform::Sprite>("tabKalith");
    mcClockDays = findChild<platform::Sprite>("mcClockDays");
    mcClock = findChild<platform::Sprite>("mcClock");
    btnUp = findChild<platform::Sprite>("btnUp");
    btnDown = findChild<platform::Sprite>("btnDown");
    bottomSlot = findChild<platform::Sprite>("bottomSlot");
    if (mcClockDays) {
        tf_days = mcClockDays->findChild<platform::TextField>("tf_days");
        tf_clock = mcClockDays->findChild<platform::TextField>("tf_clock");
    }
    if (mcClock) tf_clock_short = mcClock->findChild<platform::TextField>("tf_clock");
    for (auto* t : {&tf_title_1, &tf_title_2, &tf_days, &tf_clock, &tf_clock_short})
        if (*t) (*t)->setMouseEnabled(false);
    // The tab areas take their presses over the backing's drawn boxes.
    press(tabScore, &Handlers::scoreTab);
    press(tabKalith, &Handlers::kalithTab);
    press(btnUp, &Handlers::up);
    press(btnDown, &Handlers::down);
    press(bottomSlot, &Handlers::bottom);
    if (mcTabs) mcTabs->gotoAndStop(TAB_SCORE);
    showPanels(true, false, false);
    enableUp(false);
    enableDown(false);
}

void LeaderBoard3BoardBase::press(const std::shared_ptr<platform::Sprite>& s, std::function<void()> Handlers::*which) {
    if (!s) return;
    s->setButtonMode(true);
    s->setMouseChildren(false);
    s->addEventListener(platform::MouseEvent::CLICK, [this, which, btn = s.get()](platform::Event&) {
        if ((btn == btnUp.get() && !m_up) || (btn == btnDown.get() && !m_down)) return;
        if (auto& fn = m_handlers.*which) fn();
    });
}

void LeaderBoard3BoardBase::hookHandlers(Handlers h) { m_handlers = std::move(h); }

void LeaderBoard3BoardBase::setTitle(const std::string& line1, const std::string& line2) {
    if (tf_title_1) tf_title_1->setText(line1);
    if (tf_title_2) tf_title_2->setText(line2);
}

void LeaderBoard3BoardBase::switchToTab(int tab) {
    m_tab = tab;
    if (mcTabs) mcTabs->gotoAndStop(tab);
}

void LeaderBoard3BoardBase::enableUp(bool on) {
    m_up = on;
    if (btnUp) btnUp->setAlpha(on ? 1 : 0.4);
}

void LeaderBoard3BoardBase::enableDown(bool on) {
    m_down = on;
    if (btnDown) btnDown->setAlpha(on ? 1 : 0.4);
}

void LeaderBoard3BoardBase::showPanels(bool title2, bool clockWithDays, bool clockWithoutDays) {
    show(tf_title_2, title2);
    show(mcClockDays, clockWithDays);
    show(mcClock, clockWithoutDays);
}

void LeaderBoard3BoardBase::setCountDownTime(int days, int hours, int minutes, int seconds) {
    const std::string clock = two(hours) + ":" + two(minutes) + ":" + two(seconds);
    if (tf_days) tf_days->setText(std::to_string(days));
    if (tf_clock) tf_clock->setText(clock);
    if (tf_clock_short) tf_clock_short->setText(clock);
}

}  // namespace qrx
