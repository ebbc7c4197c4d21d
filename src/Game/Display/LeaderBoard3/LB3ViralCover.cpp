/*
 * Drives the prompt that lets the player send coins to a friend and then collect a bonus. The
 * friend's cool-down object, looked up by id in CoolDownManager's pool, owns the state; m_status
 * is a copy that decides which buttons show and which presses count. The owner sets the id first
 * and then calls updateStatus, which reads the state and redraws. Sending moves the state on and
 * issues the request, while collecting grants the coins, starts the flying coin and asks the panel
 * to scroll to the next friend.
 */
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"

#include "Game/Classes/Player.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/McHome.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/Viral/CoolDownManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/DisplayTween.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace qrx {

using CD = LeaderBoardCoverViralCD;

namespace {
// The result can be null, and each caller tests it before use.
CD* cdOf(const std::string& qid) { return CoolDownManager::getInstance().pool_lbvc.getOrGenCDObj(qid); }
void log(const nlohmann::ordered_json& v) { WebDebug::jslog(v); }
}  // namespace

LB3ViralCover::LB3ViralCover() {
    btn_collect = findChild<norvo2::QButton>("btn_collect");
    // The art may lack a button; the prompt then logs it and works with what it has, so later code
    // tests both pointers.
    if (btn_collect) {
        btn_collect->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_Viral_Cover_Collect"));
        m_conns += btn_collect->addReleaseOnce([this] { onCollect(); });
    } else {
        log({"LB3ViralCover", "fail to create collect btn"});
    }
    btn_send = findChild<norvo2::QButton>("btn_send");
    if (btn_send) {
        btn_send->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_Viral_Cover_Send"));
        m_conns += btn_send->addReleaseOnce([this] { onSend(); });
    } else {
        log({"LB3ViralCover", "fail to create send btn"});
    }
    auto& lib = platform::ArtLibrary::getInstance();
    if (lib.hasDefinition("LB3ViralCoverSendingCoin"))
        sendingCoin = lib.createAs<platform::MovieClip>("LB3ViralCoverSendingCoin");
    if (sendingCoin) {
        sendingCoin->gotoAndStop(1);
        sendingCoin->setVisible(false);
        sendingCoin->setScaleX(0.887);
        sendingCoin->setX(-298);
        sendingCoin->setY(55);
        sendingCoin->setMouseEnabled(false);
        addChild(sendingCoin);
        // Ends the effect after one run by rewinding and hiding the clip on its last frame. The
        // raw pointer is deliberate: a shared one held by the clip's own script would keep the
        // clip alive for good.
        sendingCoin->addFrameScript(sendingCoin->totalFrames(), [c = sendingCoin.get()] {
            c->gotoAndStop(1);
            c->setVisible(false);
        });
    } else {
        log({"LB3ViralCover", "no sending coin effect"});
    }
    updateDisplay();
}

void LB3ViralCover::updateStatus() {
    auto* cd = cdOf(m_qid);
    if (!cd) {
        log({"LB3ViralCover.updateStatus", "no cool-down object", m_qid});
        // Leaves both m_status and the buttons as they were.
        return;
    }
    m_status = cd->status();
    log({"LB3ViralCover.updateStatus", m_qid, m_status});
    updateDisplay();
}

void LB3ViralCover::updateDisplay() {
    bool send = false, collect = false;
    switch (m_status) {
        case CD::BONUS_READY:
            collect = true;
            break;
        // Both buttons show in these two states, but a press on collect does nothing until
        // BONUS_READY, because onCollect checks the state itself.
        case CD::VIRAL_READY:
        case CD::VIRAL_SENDING:
            send = collect = true;
            break;
        default:
            break;
    }
    if (!btn_send || !btn_collect) log({"LB3ViralCover.updateDisplay", "btn not exist"});
    if (btn_send) btn_send->setVisible(send);
    if (btn_collect) btn_collect->setVisible(collect);
}

void LB3ViralCover::onSend() {
    // Works from the copied state, so a press while the request is under way is dropped here.
    if (m_status != CD::VIRAL_READY) return;
    auto* cd = cdOf(m_qid);
    if (!cd) {
        // A row without a friend id has nothing to send to.
        log({"LB3ViralCover.onSend", "no cool-down object", m_qid});
        return;
    }
    // The cool-down object has the last word: unless it accepts the transition, no request is
    // built.
    if (cd->btnClickSend() != CD::SUCCESS) {
        log({"LB3ViralCover.onSend", "status switch fail", m_qid});
    } else {
        m_status = cd->status();
        auto request =
            std::make_shared<GiftRequest>(GameConfig::GAME_ITEM_COIN_50_NAME, GiftRequest::FROM_LEADERBOARD, "");
        request->m_handler = RequestBase::COOL_DOWN_MANAGER;
        // The request is registered under the friend's id before it goes out, so the pool already
        // knows it when sendRequest runs.
        CoolDownManager::getInstance().pool_lbvc.markRequestSend(m_qid, request);
        request->sendRequest({m_qid});
        // The attempt counts at once: the bonus does not wait for the page.
        cd->callbackViralSuccess();
        if (auto* panel = LeaderBoard3::getInstance()) panel->checkTimeOut();
        // Read a second time because callbackViralSuccess and the panel's check may both have
        // moved the state since the first read.
        m_status = cd->status();
    }
    if (sendingCoin) {
        // Rewinds first, so a second send restarts the effect from frame 1 even if the last one is
        // still running.
        sendingCoin->stop();
        sendingCoin->gotoAndStop(1);
        sendingCoin->setVisible(true);
        sendingCoin->play();
    }
    updateDisplay();
}

void LB3ViralCover::onCollect() {
    if (m_status != CD::BONUS_READY) return;
    auto* cd = cdOf(m_qid);
    if (!cd) {
        log({"LB3ViralCover.onCollect", "no cool-down object", m_qid});
        return;
    }
    // The transition comes before the grant, so a refused collect pays nothing.
    if (cd->btnClickCollect() != CD::SUCCESS) {
        log({"LB3ViralCover.onCollect", "status switch fail", m_qid});
    } else {
        m_status = cd->status();
        // The bonus is the player's whether or not a coin can fly.
        if (Global::player) Global::player->grant("coin", BONUS, "earn|leaderboard|score|collectcoin");
        flyBonus();
        // The prompt may be destroyed within the 100 ms delay; the weak pointer lets the timer
        // notice that.
        std::weak_ptr<int> alive = m_alive;
        // Copied now, since the prompt can be given another friend's id before the timer fires.
        const std::string qid = m_qid;
        platform::Scheduler::current().setTimeout(
            [alive, qid] {
                if (alive.expired()) return;
                if (auto* panel = LeaderBoard3::getInstance()) panel->rollToNextAvailableItem(qid);
            },
            100);
        DialogCount::count(DialogCount::C_UI, DialogCount::K_LEADER_BOARD, DialogCount::D_SCORE,
                           DialogCount::B_COIN_COLLECT, std::to_string(BONUS));
    }
    updateDisplay();
}

void LB3ViralCover::flyBonus() {
    auto* layer = Global::ui && Global::ui->homePage() ? Global::ui->homePage()->flyingObjContainer() : nullptr;
    auto& lib = platform::ArtLibrary::getInstance();
    // Without the home page's layer or the art there is no flight; the coins were already granted
    // by onCollect.
    if (!layer || !lib.hasDefinition("LB3ViralCoverFlyingCoin")) return;
    auto coin = lib.createAs<platform::Sprite>("LB3ViralCoverFlyingCoin");
    if (!coin) return;
    // From the cover's place in its row towards the resource bar's coins.
    const auto from = layer->globalToLocal(localToGlobal({x(), y()}));
    // The target is the stage point (40, 16), converted because the coin is placed in the layer's
    // own coordinates.
    const auto to = layer->globalToLocal({40, 16});
    coin->setX(from.x);
    coin->setY(from.y);
    coin->setMouseEnabled(false);
    layer->addChild(coin);
    platform::TweenVars v;
    // The callback's copy of the pointer keeps the coin alive until it is taken off the layer at
    // the end of the 0.8-second flight.
    v.onComplete = [coin] {
        if (auto* p = coin->parent()) p->removeChild(coin.get());
    };
    platform::Tween::to(coin, 0.8, {{"x", to.x}, {"y", to.y}}, v);
}

}  // namespace qrx
