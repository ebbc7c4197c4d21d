/*
 * Works out where the prize bar stands for the saved and the present gift count, grants what was
 * newly reached, then plays the bar's run. On show, workOutBar calls computeBar for positions,
 * tier lists and message; tiers passed earlier light up at once and new ones go into m_queued. If
 * the count has grown, grantReached pays out that queue and animateBar then uses it up, so the
 * grant has to come before the tween. Bar widths are measured in the coordinates of the bar's
 * parent, and tiers are handled in rising order of acceptNeeded.
 */
#include "Game/Display/Dialogs/MFS/MFSWithPrizeDialog.h"

#include <algorithm>

#include "Game/Classes/Player.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Utils/MovieClipUtil.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

MFSWithPrizeDialog::MFSWithPrizeDialog() {
    declareMember("mcIncentiveProgressBar", mcIncentiveProgressBar);
    declareMember("incentiveIconEnergy", incentiveIconEnergy);
    declareMember("incentiveIconCoin", incentiveIconCoin);
    declareMember("incentiveIconTreasure", incentiveIconTreasure);
    declareMember("incentiveIconCash", incentiveIconCash);
    declareMember("incentive_text", incentive_text);
    declareMember("mcMFSIncentiveDescLayOut", mcMFSIncentiveDescLayOut);
    declareMember("incentiveSunrays", incentiveSunrays);
}

void MFSWithPrizeDialog::initDisplay() {
    MFSDialog::initDisplay();
    for (auto* icon : {&incentiveIconEnergy, &incentiveIconCoin, &incentiveIconTreasure, &incentiveIconCash})
        if (*icon) (*icon)->gotoAndStop(1);
    if (mcIncentiveProgressBar) {
        // The width at scale 1 is the base for barWidth and setBarWidth. At scale 0 it can't be
        // derived, so it becomes 0 and setBarWidth leaves the bar alone.
        const double sx = mcIncentiveProgressBar->scaleX();
        m_barNaturalWidth = sx != 0 ? mcIncentiveProgressBar->width() / sx : 0;
    }
}

std::shared_ptr<platform::MovieClip> MFSWithPrizeDialog::iconNamed(const std::string& name) const {
    if (name == "incentiveIconEnergy") return incentiveIconEnergy;
    if (name == "incentiveIconCoin") return incentiveIconCoin;
    if (name == "incentiveIconTreasure") return incentiveIconTreasure;
    if (name == "incentiveIconCash") return incentiveIconCash;
    return nullptr;
}

double MFSWithPrizeDialog::barWidth() const {
    return mcIncentiveProgressBar ? mcIncentiveProgressBar->scaleX() * m_barNaturalWidth : 0;
}

void MFSWithPrizeDialog::setBarWidth(double w) {
    // By scale, so a bar run down to nothing can grow again.
    if (mcIncentiveProgressBar && m_barNaturalWidth > 0) mcIncentiveProgressBar->setScaleX(w / m_barNaturalWidth);
}

void MFSWithPrizeDialog::earn(const Tier& tier) {
    if (!tier.icon) return;
    // The frame changes before the lookup, so tfSend is sought among the children of the frame
    // being shown.
    tier.icon->gotoAndStop(2);
    if (auto tf = std::dynamic_pointer_cast<platform::TextField>(tier.icon->getChildByName("tfSend")))
        tf->setText(QLoc::t("Dialogs", "UI_Dialog_MFS_Incentive_NumOfReward", {{"num", tier.num}}));
}

void MFSWithPrizeDialog::show() {
    MFSDialog::show();
    if (incentiveSunrays) MovieClipUtil::recursivePlay(incentiveSunrays.get());
    workOutBar();
}

void MFSWithPrizeDialog::close() {
    // Once m_closed is set, a repeated close reaches neither the base class nor the sunrays.
    if (m_closed) return;
    MFSDialog::close();
    if (incentiveSunrays) MovieClipUtil::recursiveStop(incentiveSunrays.get());
}

void MFSWithPrizeDialog::updateInviteButtonEnabled() {
    MFSDialog::updateInviteButtonEnabled();
    // The base class decides first; a running prize animation then overrides it and keeps the
    // button off. Code that changes m_isPrizeAnimationPlaying must call this method afterwards for
    // the button to follow.
    if (m_isPrizeAnimationPlaying && btn_ok) btn_ok->setEnabled(false);
}

void MFSWithPrizeDialog::workOutBar() {
    auto& player = Global::player;
    // computeBar uses the bar and grantReached uses the player without checking them again, so
    // both rely on this test.
    if (!player || !mcIncentiveProgressBar) return;
    const int current = player->numOfGiftAcceptedByFriend();
    const int old = player->oldNumOfGiftAcceptedByFriend();
    const BarRun run = computeBar(old, current);
    if (incentive_text) incentive_text->setText(run.message);
    norvo2::QuiUtil::doLayoutOf(mcMFSIncentiveDescLayOut.get());
    m_endWidth = run.end;
    for (const auto& t : run.earned) earn(t);
    m_queued = run.reached;
    // Without growth there is nothing to grant or animate: the bar jumps to its place and the
    // saved count stays as it is. This is also the path of a later show with the same count, since
    // grantReached has stored it by then.
    if (current <= old) {
        m_queued.clear();
        setBarWidth(run.end);
        return;
    }
    grantReached(current);
    animateBar(run);
}

// Example with thresholds 5 and 10, icons 100 and 200 right of the bar's origin, old 3 and current
// 7. The first tier gives start 100 * 3 / 5 = 60 and end 100, and is reached. The second adds 100
// * 2 / 5 = 40, so end is 140 and length 200. The bar runs from 60 to 140 and lights the first
// icon at 100.
MFSWithPrizeDialog::BarRun MFSWithPrizeDialog::computeBar(int old, int current) const {
    BarRun run;
    std::vector<Tier> tiers;
    for (const auto& p : GameConfig::getSendGiftPrizesByName(PRIZES))
        tiers.push_back({p.name, p.num, p.acceptNeeded, p.mcName, 0, iconNamed(p.mcName)});
    // The loop below adds up segments from one threshold to the next and the message test reads
    // the last tier as the highest, so both need this order. Tiers with equal thresholds keep
    // their configured order.
    std::stable_sort(tiers.begin(), tiers.end(), [](auto& a, auto& b) { return a.acceptNeeded < b.acceptNeeded; });

    int previous = 0, stillNeeded = -1;
    auto* barParent = mcIncentiveProgressBar->parent();
    for (auto& tier : tiers) {
        const int need = tier.acceptNeeded;
        // A tier that can't be placed adds no length to the bar, but its threshold still becomes
        // the lower bound for the next tier.
        if (!tier.icon || !barParent || !tier.icon->parent()) {
            previous = need;
            continue;
        }
        // Icon and bar may have different parents, so the icon's x goes through global coordinates
        // into the bar's parent space before the two are subtracted.
        const auto p = barParent->globalToLocal(tier.icon->parent()->localToGlobal(platform::Point{tier.icon->x(), 0}));
        const double segment = p.x - mcIncentiveProgressBar->x() - run.length;
        run.length += segment;
        // This is the distance from the bar's origin to the icon, which the animation compares
        // with the current bar width.
        tier.width = run.length;
        const double span = need - previous;
        if (old >= need)
            run.start += segment;
        else if (old >= previous && span > 0)
            run.start += segment * (old - previous) / span;
        if (current >= need) {
            run.end += segment;
            (old < need ? run.reached : run.earned).push_back(tier);
        } else if (current >= previous) {
            if (span > 0) run.end += segment * (current - previous) / span;
            if (stillNeeded < 0) stillNeeded = need - current;
        }
        previous = need;
    }

    // The order of the cases matters: having passed the highest threshold wins over newly reached
    // tiers, and those win over the count still missing for the next one. With no tiers the
    // message stays empty.
    if (!tiers.empty() && current >= tiers.back().acceptNeeded) {
        run.message = QLoc::t("Dialogs", "UI_Dialog_MFS_Incentive_ClaimAllRewards");
    } else if (current > old && !run.reached.empty()) {
        const int n = static_cast<int>(run.reached.size());
        run.message = QLoc::t("Dialogs", "UI_Dialog_MFS_Incentive_ClaimRewards",
                              {{"prize", QLoc::tk("Dialogs", "PrizeObject", "", n)}});
    } else if (stillNeeded >= 0) {
        run.message =
            QLoc::t("Dialogs", "UI_Dialog_MFS_Incentive_NextReward",
                    {{"numOfAccept", stillNeeded}, {"friend", QLoc::tk("Dialogs", "Friend", "", stillNeeded)}});
    }
    return run;
}

void MFSWithPrizeDialog::grantReached(int current) {
    // Granted and stored before anything moves: the run only shows them.
    auto& player = *Global::player;
    // The flag is down while the count and the rewards change, and the save is triggered once both
    // are in place, so they belong to the same save.
    player.saveModelNow = false;
    player.setOldNumOfGiftAcceptedByFriend(current);
    Player::Json rewards = Player::Json::object();
    for (const auto& t : m_queued) {
        // Several tiers may carry the same reward name, so amounts are added up: 100 and then 200
        // of one name become a single entry of 300.
        const int had = rewards.contains(t.name) ? rewards[t.name].get<int>() : 0;
        rewards[t.name] = had + t.num;
    }
    if (!rewards.empty()) player.giveRewards(rewards, REWARD_SOURCE);
    player.saveModelNow = true;
    player.triggerSave();
}

void MFSWithPrizeDialog::animateBar(const BarRun& run) {
    setBarWidth(run.start);
    // A full bar takes 3 seconds and a shorter end point proportionally less, but never under 1
    // second. An end of 140 on a length of 200 gives 2.1 seconds, while 40 would give 0.6 and is
    // raised to 1.
    m_runSeconds = run.length > 0 ? std::max(1.0, 3.0 * run.end / run.length) : 1.0;
    m_isPrizeAnimationPlaying = true;
    if (closeBtn) closeBtn->setVisible(false);
    updateInviteButtonEnabled();
    // The callbacks hold a plain this; the weak pointer expires together with the dialog's
    // m_prizeAlive and tells them not to touch it.
    std::weak_ptr<bool> alive = m_prizeAlive;
    auto accessor = platform::TweenAccessor::functions([this] { return barWidth(); },
                                                       [this](double v) { setBarWidth(v); }, this, "barWidth");
    platform::TweenVars vars;
    vars.ease = platform::Ease::quintIn;
    vars.onUpdate = [this, alive] {
        if (alive.expired()) return;
        const double w = barWidth();
        // One update may carry the bar past several icons, hence a loop. Testing only the front is
        // enough because the queue keeps the tier order.
        while (!m_queued.empty() && w >= m_queued.front().width) {
            earn(m_queued.front());
            m_queued.erase(m_queued.begin());
        }
    };
    vars.onComplete = [this, alive] {
        if (alive.expired()) return;
        // When the count equals a threshold exactly, the run ends right at that icon and rounding
        // could leave the last width just below it. Tiers still queued are therefore lit here.
        for (const auto& t : m_queued) earn(t);
        m_queued.clear();
        m_isPrizeAnimationPlaying = false;
        if (closeBtn) closeBtn->setVisible(true);
        updateInviteButtonEnabled();
    };
    platform::Tween::to(platform::TweenTarget(std::static_pointer_cast<platform::DisplayObject>(shared_from_this())),
                        m_runSeconds, {platform::TweenProp{accessor, run.end}}, vars);
}

}  // namespace qrx
