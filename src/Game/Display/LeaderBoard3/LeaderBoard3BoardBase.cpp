/*
 * Drives the leaderboard panel's backing: the constructor looks up the parts by name, and the
 * other methods then change their text, frame, alpha and visibility. A part that comes back null
 * is skipped wherever it is used. Clicks go through one shared listener to the callbacks given to
 * hookHandlers, so the owner decides what a tab or paging press does. The two bars at the foot are
 * swapped by changeInviteGiftBarStatus, which works from the position and size the constructor
 * measures beforehand.
 */
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"

#include <cstdio>

#include "Game/Display/LeaderBoard3/InviteGiftBar.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "platform/display/DisplayTween.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
// Pads to two digits but never cuts: 7 gives "07" and 123 gives "123".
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
    inviteGiftBar_1 = findChild<InviteGiftBar>("inviteGiftBar_1");
    inviteGiftBar_2 = findChild<InviteGiftBar>("inviteGiftBar_2");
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
    if (mcTabs) mcTabs->gotoAndStop(TAB_SCORE);
    showPanels(true, false, false);
    enableUp(false);
    enableDown(false);
    // Only the first bar is measured, and before any swap scales or moves it; both bars are later
    // placed from these numbers.
    if (inviteGiftBar_1) {
        m_inviteGiftBarShowX = inviteGiftBar_1->x();
        m_inviteGiftBarShowY = inviteGiftBar_1->y();
        m_inviteGiftBarWidth = inviteGiftBar_1->width();
        m_inviteGiftBarHeight = inviteGiftBar_1->height();
    }
    changeInviteGiftBarStatus();
}

// The handler is looked up at click time through the member pointer, so hookHandlers may come
// after construction and may be called again. An empty handler makes the press do nothing.
void LeaderBoard3BoardBase::press(const std::shared_ptr<platform::Sprite>& s, std::function<void()> Handlers::*which) {
    if (!s) return;
    s->setButtonMode(true);
    s->setMouseChildren(false);
    s->addEventListener(platform::MouseEvent::CLICK, [this, which, btn = s.get()](platform::Event&) {
        // A dimmed paging button still receives clicks; the press is dropped here by its flag. The
        // tabs match neither pointer and pass.
        if ((btn == btnUp.get() && !m_up) || (btn == btnDown.get() && !m_down)) return;
        if (auto& fn = m_handlers.*which) fn();
    });
}

void LeaderBoard3BoardBase::hookHandlers(Handlers h) { m_handlers = std::move(h); }

void LeaderBoard3BoardBase::setTitle(const std::string& line1, const std::string& line2) {
    if (tf_title_1) tf_title_1->setText(line1);
    if (tf_title_2) tf_title_2->setText(line2);
}

// Moves the tab art and remembers the tab without calling a handler, so a tab handler can call it
// without looping.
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

// The clock text leaves the days out: 1 day, 2 hours, 3 minutes and 4 seconds reads 02:03:04 on
// both clocks, and only tf_days tells the day.
void LeaderBoard3BoardBase::setCountDownTime(int days, int hours, int minutes, int seconds) {
    const std::string clock = two(hours) + ":" + two(minutes) + ":" + two(seconds);
    if (tf_days) tf_days->setText(std::to_string(days));
    if (tf_clock) tf_clock->setText(clock);
    if (tf_clock_short) tf_clock_short->setText(clock);
}

void LeaderBoard3BoardBase::changeInviteGiftBarStatus() {
    if (!inviteGiftBar_1 || !inviteGiftBar_2) return;
    const auto& order = INVITE_GIFT_BAR_STATE_ORDER;
    // Starting at the last index makes the first step wrap to index 0 when no bar is on show.
    size_t at = order.size() - 1;
    if (m_currentBar)
        for (size_t i = 0; i < order.size(); ++i)
            if (m_currentBar->getState() == order[i]) at = i;
    auto& mfs = MFSManager::getInstance();
    std::string state;
    std::vector<SocialNetworkUser> users;
    // Each pass steps on before it tests. From "gift" at index 1 it tries 2, 3, 0 and finally 1
    // again, so a state that alone has users is kept, though the other bar then shows it.
    for (size_t tries = 0; tries < order.size() && state.empty(); ++tries) {
        at = (at + 1) % order.size();
        const std::string next = order[at];
        const bool invite = next == InviteGiftBar::STATE_INVITE || next == InviteGiftBar::STATE_INVITE_ONE;
        users = mfs.getMFSUserList(invite ? MFSManager::MFS_NEIGHBOR : MFSManager::MFS_GIFT);
        if (!users.empty()) state = next;
    }
    if (state.empty()) {
        platform::Tween::killTweensOf(inviteGiftBar_1);
        platform::Tween::killTweensOf(inviteGiftBar_2);
        inviteGiftBar_1->setVisible(false);
        inviteGiftBar_2->setVisible(false);
        m_currentBar = nullptr;
        return;
    }
    const double X = m_inviteGiftBarShowX, Y = m_inviteGiftBarShowY, W = m_inviteGiftBarWidth,
                 H = m_inviteGiftBarHeight;
    // Nothing is on show, so there is nothing to swap out. Alpha, scale and position are all set
    // again because an earlier swap may have left this bar small and faded.
    if (!m_currentBar) {
        inviteGiftBar_1->setState(state, users);
        inviteGiftBar_1->setVisible(true);
        inviteGiftBar_1->setAlpha(1);
        inviteGiftBar_1->setScaleX(1);
        inviteGiftBar_1->setScaleY(1);
        inviteGiftBar_1->setX(X);
        inviteGiftBar_1->setY(Y);
        inviteGiftBar_2->setVisible(false);
        m_currentBar = inviteGiftBar_1.get();
        return;
    }
    const auto& in = m_currentBar == inviteGiftBar_1.get() ? inviteGiftBar_2 : inviteGiftBar_1;
    const auto& out = m_currentBar == inviteGiftBar_1.get() ? inviteGiftBar_1 : inviteGiftBar_2;
    in->setState(state, users);
    // The incoming bar is drawn on top.
    if (getChildIndex(out.get()) > getChildIndex(in.get())) swapChildren(out.get(), in.get());
    // A swap from the last call may still be running, and its tweens would overwrite the start
    // values set below.
    platform::Tween::killTweensOf(in);
    platform::Tween::killTweensOf(out);
    in->setVisible(true);
    in->setScaleX(0.5);
    in->setScaleY(0.5);
    in->setAlpha(0);
    // At half scale a shift of W / 4 keeps the bar centred: with W at 200 it is 100 wide and
    // starts 50 to the right.
    in->setX(X + W / 4);
    in->setY(Y);
    const auto tween = [](const std::shared_ptr<InviteGiftBar>& bar, double delay, double x, double y, double scale,
                          std::optional<double> alpha) {
        std::vector<platform::TweenValue> to{{"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}};
        if (alpha) to.push_back({"alpha", *alpha});
        platform::TweenVars v;
        v.ease = &platform::Ease::linear;
        v.delay = delay;
        // Both legs of a bar are created at once, so the second must not cancel the first.
        v.overwrite = false;
        platform::Tween::to(bar, 0.3, to, v);
    };
    // Each bar moves in two legs of 0.3 seconds, the second delayed by the length of the first.
    // The incoming bar rises while growing to 0.8 and then settles at full size; the outgoing one
    // dips, then shrinks to half and fades out.
    tween(in, 0, X + 0.1 * W, Y - 0.3 * H, 0.8, 1.0);
    tween(in, 0.3, X, Y, 1, std::nullopt);
    tween(out, 0, X + 0.1 * W, Y + 0.3 * H, 0.8, std::nullopt);
    tween(out, 0.3, X + W / 4, Y, 0.5, 0.0);
    m_currentBar = in.get();
}

}  // namespace qrx
