#include "Game/Display/UnattendedRun.h"

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "config/ScreenClass.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void UnattendedRun::prepare() {
    // The phone HUD registers itself with the scene's classes.
}

void UnattendedRun::setScreenFacts(int w, int h) {
    Defines::fullScreenWidth = static_cast<uint32_t>(std::min(w, h));
    Defines::fullScreenHeight = static_cast<uint32_t>(std::max(w, h));
    ScreenClass::of(w, h).apply();
    StageEvents::scaleXY() = Defines::scaleXY;
    // The entry class, when on the stage, has named the device already.
    if (Defines::deviceType.empty()) Defines::deviceType = "Android";
}

void UnattendedRun::tap(platform::Stage& stage, const platform::DisplayObject& button) {
    auto box = button.getBounds(&stage);
    tapAt(stage, box.x + box.width / 2, box.y + box.height / 2);
}

void UnattendedRun::tapAt(platform::Stage& stage, double x, double y) {
    stage.injectPointer(platform::Stage::Pointer::Move, x, y);
    stage.injectPointer(platform::Stage::Pointer::Down, x, y);
    stage.injectPointer(platform::Stage::Pointer::Up, x, y);
}

std::unique_ptr<UnattendedRun> UnattendedRun::start(platform::Stage& stage, const Options& options) {
    std::unique_ptr<UnattendedRun> pr(new UnattendedRun());
    pr->m_stage = &stage;
    pr->m_options = options;
    pr->m_conns +=
        stage.addEventListener(platform::Event::ENTER_FRAME, [self = pr.get()](platform::Event&) { self->onFrame(); });
    return pr;
}

UnattendedRun::~UnattendedRun() = default;

GameBoard* UnattendedRun::scene() const { return Global::gameBoard; }

namespace {
/// Whether the player could tap `o` now: on the stage, drawn, and taking
/// input along its whole parent chain.
bool touchable(const platform::DisplayObject& o) {
    if (!o.stage() || !o.visible()) return false;
    for (const platform::DisplayObjectContainer* c = o.parent(); c; c = c->parent())
        if (!c->visible() || !c->mouseChildren()) return false;
    return true;
}

/// The first button of `c` (depth first) that a player could tap now.
const norvo2::QButton* firstButton(const platform::DisplayObjectContainer& c) {
    for (const auto& child : c.children()) {
        if (!child || !child->visible()) continue;
        if (auto* b = dynamic_cast<const norvo2::QButton*>(child.get()); b && b->enabled() && touchable(*b)) return b;
        if (auto* sub = dynamic_cast<const platform::DisplayObjectContainer*>(child.get()))
            if (auto* b = firstButton(*sub)) return b;
    }
    return nullptr;
}

/// Whether `d` is one of the tutorial's dialogs: listed with the director, or
/// one of its closing offers.
bool tutorialDialog(const norvo2::QBaseDialog* d) {
    if (!d || dynamic_cast<const PopupDialog*>(d)) return false;
    if (Global::guide)
        for (const auto& held : Global::guide->dialogs())
            if (held.get() == d) return true;
    const std::string name = engine::PopupQueueManager::getInstance().getActiveDialogName();
    return name.find("FtueShare") != std::string::npos || name.find("FtueLoginFaceBook") != std::string::npos;
}

/// The button an unattended player presses next, by screen: a popup's close
/// button (the popups after a round, the rating prompt) or a tutorial
/// dialog's button, the unlock popup's OK, the score dialog's OK once
/// offered, the selection's Play (in the selection lesson the Super power-up
/// first), the leaderboard's Play, the first screen's "later".
const platform::DisplayObject* nextButton(bool& isSelectionPlay) {
    isSelectionPlay = false;
    // The achievement panel pays each waiting award, then lets the player close it.
    if (auto& ach = AchievementController::getInstance(); ach.hasView() && !ach.busy()) {
        const auto& view = ach.view();
        for (const auto& b : {view->collectButton(), view->closeButton()})
            if (view->x() == 0 && touchable(*view) && touchable(*b) && b->mouseEnabled()) return b.get();
    }
    auto active = engine::PopupQueueManager::getInstance().getActiveDialog();
    if (auto* popup = dynamic_cast<PopupDialog*>(active.get());
        popup && popup->close_Btn && touchable(*popup->close_Btn))
        return popup->close_Btn.get();
    // The rating prompt is declined like the other offers.
    if (auto* rate = dynamic_cast<RatePromptDialog*>(active.get());
        rate && rate->close_btn && touchable(*rate->close_btn))
        return rate->close_btn.get();
    if (auto* dialog = dynamic_cast<norvo2::QBaseDialog*>(active.get()); tutorialDialog(dialog)) {
        // The closing offers are declined: an unattended run logs in to nothing
        // (a login started here would be tried again at every later start).
        if (auto* prompt = dynamic_cast<FtueLoginFaceBookDialog*>(dialog);
            prompt && prompt->close_Btn && touchable(*prompt->close_Btn))
            return prompt->close_Btn.get();
        if (dynamic_cast<FtueShare*>(dialog) && dialog->closeBtn && touchable(*dialog->closeBtn))
            return dialog->closeBtn.get();
        if (auto* b = firstButton(*dialog)) return b;
    }
    if (auto unlock = PowerUpUnlock_iOS_iPhone::shownInstance();
        unlock && unlock->okButton && touchable(*unlock->okButton))
        return unlock->okButton.get();
    if (auto score = ScoreDialog_iOS_iPhone::shownInstance();
        score && score->step() == ScoreDialog_iOS_iPhone::Step::WaitingForOk && score->close_btn &&
        score->close_btn->enabled() && touchable(*score->close_btn))
        return score->close_btn.get();
    if (auto d = RoundScreens::selectionDialog(); d && d->playBtn && !d->playing() && touchable(*d->playBtn)) {
        // The selection lesson asks for the Super power-up before Play.
        if (ScreenServices::get().tutorialSection() == ScreenServices::SECTION_FIRST && !d->checkPurpleSelected())
            if (auto* item = d->itemOf("Super"); item && touchable(*item)) return nullptr;
        isSelectionPlay = true;
        return d->playBtn.get();
    }
    // The first screen lies over the leaderboard (the social-login promotion).
    if (auto& find = HomeParts::get().homeScreen)
        if (auto screen = find(); screen && screen->laterBtn && touchable(*screen->laterBtn))
            return screen->laterBtn.get();
    auto* home = McHome_iOS_iPhone::installed();
    if (!home) return nullptr;
    if (home->uiState() == McHome_iOS_iPhone::UI_STATE_LEADERBOARD)
        if (auto board = LeaderBoardDialogMobile::getSharedInstance();
            board && board->btnPlay && touchable(*board->btnPlay))
            return board->btnPlay.get();
    return nullptr;
}
}  // namespace

namespace {
/// The selection lesson's Super power-up while the lesson waits for it.
platform::DisplayObject* lessonItem() {
    if (ScreenServices::get().tutorialSection() != ScreenServices::SECTION_FIRST) return nullptr;
    auto d = RoundScreens::selectionDialog();
    if (!d || d->checkPurpleSelected() || !d->playBtn || !touchable(*d->playBtn)) return nullptr;
    auto* item = d->itemOf("Super");
    return item && touchable(*item) ? item : nullptr;
}

/// The stage point at the middle of a tile.
platform::Point centreOf(const Tile& t) {
    const double T = GemBoxModel::TILE_SIZE;
    double x = t.col() * T + T / 2, y = t.row() * T + T / 2;
    if (t.parent()) t.parent()->localToGlobal(x, y, x, y);
    return platform::Point{x, y};
}

/// A gem of a playable group, from the bottom row up.
std::optional<platform::Point> playableGemCentre() {
    for (int row = GemBoxModel::ROWS - 1; row >= 0; --row)
        for (int col = 0; col < GemBoxModel::COLS; ++col) {
            Tile* t = GemBoxModel::getTile(col, row);
            if (!t || !t->isGem() || !t->isCommonGem() || !t->parent()) continue;
            if (FTUEUtil::findClickableMatches(t).size() < static_cast<size_t>(FTUEUtil::PLAYABLE)) continue;
            return centreOf(*t);
        }
    return std::nullopt;
}

/// Where a guided round's player taps: inside the first hint square, else
/// on a gem of any playable group.
std::optional<platform::Point> boardTarget() {
    const double side = GemBoxModel::TILE_SIZE * Defines::scaleXY;
    if (!GemBoxModel::restrictPos.empty()) {
        // A hinted gem inside a square (the squares over dirt take no tap).
        for (const auto& t : GemBoxModel::tiles()) {
            if (!t || !t->isGem() || !static_cast<const Gem&>(*t).inHint()) continue;
            const auto c = centreOf(*t);
            for (const auto& p : GemBoxModel::restrictPos)
                if (c.x >= p.x && c.x <= p.x + side && c.y >= p.y && c.y <= p.y + side) return c;
        }
        const auto& p = GemBoxModel::restrictPos.front();
        return platform::Point{p.x + side / 2, p.y + side / 2};
    }
    return playableGemCentre();
}
}  // namespace

std::optional<platform::Point> UnattendedRun::playableGem() {
    if (!GemBoxModel::clickable() || GemBoxModel::isTimeUp()) return std::nullopt;
    return playableGemCentre();
}

void UnattendedRun::tutorialBoardTap() {
    if (!GameModelManager::userIsNew() || !GemBoxModel::clickable() || GemBoxModel::isTimeUp()) return;
    if (engine::PopupQueueManager::getInstance().getActiveDialog()) return;
    const int64_t now = platform::getTimer();
    if (m_lastBoardTap >= 0 && static_cast<double>(now - m_lastBoardTap) < m_options.pause * 500) return;
    if (auto at = boardTarget()) {
        m_lastBoardTap = now;
        tapAt(*m_stage, at->x, at->y);
    }
}

void UnattendedRun::onFrame() {
    // The phone scene builds once the start-up actions complete.
    if (!m_ready && scene() && scene()->built()) {
        m_ready = true;
        onSceneReady();
    }
    if (!m_ready || !m_options.autoplay || !scene()) return;
    bool isPlay = false;
    const platform::DisplayObject* button = nextButton(isPlay);
    if (scene()->GameState() == GameBoard::GAME_STARTED) {
        // In a round only the tutorial's lessons and board taps lead on.
        if (!button) {
            tutorialBoardTap();
            return;
        }
        // An extra-time offer at time-up is declined: the round ends.
        const bool offer = dynamic_cast<BuyTimeDialog_iOS_iPhone*>(
                               engine::PopupQueueManager::getInstance().getActiveDialog().get()) != nullptr;
        if (!GameModelManager::userIsNew() && !offer) return;
    }
    // A tile tip has no button: it closes on a tap anywhere.
    auto* buttonless =
        dynamic_cast<norvo2::QBaseDialog*>(engine::PopupQueueManager::getInstance().getActiveDialog().get());
    if (button || !tutorialDialog(buttonless)) buttonless = nullptr;
    if (!button && (buttonless || lessonItem())) {
        platform::DisplayObject* target = buttonless ? static_cast<platform::DisplayObject*>(buttonless) : lessonItem();
        if (target) {
            if (m_readySince < 0 || m_waitingOn) {
                m_waitingOn = nullptr;
                m_readySince = platform::getTimer();
            }
            if (static_cast<double>(platform::getTimer() - m_readySince) >= m_options.pause * 1000) {
                m_readySince = -1;
                auto box = target->getBounds(m_stage);
                tapAt(*m_stage, box.x + box.width / 2, box.y + box.height / 2);
            }
            return;
        }
    }
    if (isPlay && m_options.rounds > 0 && m_presses >= m_options.rounds) button = nullptr;
    if (button != m_waitingOn) {
        m_waitingOn = button;
        m_readySince = platform::getTimer();
    }
    if (!button) return;
    if (static_cast<double>(platform::getTimer() - m_readySince) < m_options.pause * 1000) return;
    m_waitingOn = nullptr;
    if (isPlay) ++m_presses;
    tap(*m_stage, *button);
}

void UnattendedRun::onSceneReady() {
    auto* board = scene();
    if (!board) return;
    m_state = board->addEventListener(GameEvent::GAME_STATE_CHANGE, [this](platform::Event&) {
        auto* b = scene();
        if (b && b->GameState() == GameBoard::GAME_STARTED) ++m_started;
    });
}

}  // namespace qrx
