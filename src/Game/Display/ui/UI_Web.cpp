// The HUD controller's part in the browser round: the selection before it,
// the score bar during it and the score dialog after it.
#include <memory>

#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/PopupManager.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
// Written by superPowerUpEntrance() and read by the static lastEntranceIcon(), which has no UI
// object to ask. Being weak, it never keeps a discarded panel alive.
std::weak_ptr<SuperPowerEntrance>& lastEntrance() {
    static std::weak_ptr<SuperPowerEntrance> e;  // expires with the entrance
    return e;
}
}  // namespace

// Empty slots are dropped: picks of "A", "" and "B" store two names. With nothing picked the
// stored list is empty rather than null, and the round's end takes its size as the number picked.
void UI::startRoundWithPicks(const PowerUpPicks& picks) {
    auto chosen = std::make_shared<std::vector<std::string>>();
    for (const auto& p : picks)
        if (!p.empty()) chosen->push_back(p);
    GemBoxModel::choicePowerUps = chosen;
    // The selection came up over the home page, which the round replaces.
    if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->hide();
    if (Global::gameBoard) Global::gameBoard->startGame();
}

// Returns false, with neither callback run, when the dialog can't be had. A caller that passes
// empty callbacks gets the normal flow: closing starts the round, hiding flies the super power-up
// in.
bool UI::showPowerUpSelectDialog(std::function<void(const PowerUpPicks&)> onClose,
                                 std::function<void(const PowerUpIcons&)> onHide) {
    auto d = UIManager::getInstance().getSingleDialogAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
    if (!d) return false;
    if (!onClose) onClose = [](const PowerUpPicks& picks) { startRoundWithPicks(picks); };
    // Captures this unguarded, so the UI must still exist when the dialog hides.
    if (!onHide) onHide = [this](const PowerUpIcons& icons) { onPowerUpSelectDialogHide(icons); };
    d->setData(GameConfig::powerUpItems(), std::move(onClose), nullptr, std::move(onHide));
    d->show();
    if (auto hud = HUD::current()) hud->showHUDTreasurebyExternal();
    return true;
}

void UI::onPowerUpSelectDialogHide(const PowerUpIcons&) {
    flyChosenSuperPowerUp();
    if (Global::gameBoard) Global::gameBoard->setGameState(GameBoard::GAME_STARTED);
}

// A failed creation leaves the member null, so the next call tries again; callers must check the
// result.
const std::shared_ptr<SuperPowerEntrance>& UI::superPowerUpEntrance() {
    if (!m_superPowerUpEntrance) {
        m_superPowerUpEntrance =
            platform::ArtLibrary::getInstance().createAs<SuperPowerEntrance>(SuperPowerEntrance::SYMBOL);
        // The chosen super power-up flies from the first picture in its icon holder.
        if (m_superPowerUpEntrance) lastEntrance() = m_superPowerUpEntrance;
    }
    return m_superPowerUpEntrance;
}

std::shared_ptr<platform::DisplayObject> UI_iOS_iPhone::lastEntranceIcon() {
    // The lock keeps the panel alive while its holder is read. The child count is checked first
    // because getChildAt(0) needs at least one picture.
    auto e = lastEntrance().lock();
    if (!e || !e->iconHolder || e->iconHolder->numChildren() == 0) return nullptr;
    return e->iconHolder->getChildAt(0);
}

const std::shared_ptr<SuperPowerUpDialog>& UI::superPowerUpDialog() {
    if (!m_superPowerUpDialog)
        m_superPowerUpDialog =
            platform::ArtLibrary::getInstance().createAs<SuperPowerUpDialog>(SuperPowerUpDialog::SYMBOL);
    return m_superPowerUpDialog;
}

// Stays null until the class factory exists, and a later call can still fill it. In a browser
// round UI_iOS_iPhone::init() takes this same object as its score bar, so both drive one widget.
const std::shared_ptr<ScoreBar>& UI::webScoreBar() {
    if (!m_webScoreBar && GameClassFactory::hasInstance())
        m_webScoreBar = GameClassFactory::getInstance().createInstanceByName<ScoreBar>("ScoreBar");
    return m_webScoreBar;
}

// Rebuilds the queue from scratch, so entries left from an earlier round don't come up again.
// Popups are scheduled in the order of the checks below.
void UI::queueRoundEndCombo(const RoundEndMoments& m) {
    auto& popups = PopupManager::getInstance();
    const char* queue = PopupManager::LANDING_SCREEN_BACK;
    popups.clear(queue);
    using Json = PopupManager::Json;
    if (!m.thankFriends.empty())
        popups.schedulePopup(queue, PopupManager::THANK_FRIEND, 0, Json{{"friends", m.thankFriends}});
    if (m.levelUp) popups.schedulePopup(queue, PopupManager::LEVEL_UP, 0, Json{{"currentLevel", 1}});
    if (!m.passedQid.empty())
        popups.schedulePopup(
            queue, PopupManager::EXCEED_FRIEND, 0,
            Json{{"friends",
                  Json::array({Json{{"qid", m.passedQid}, {"isNPC", GameConfig::getNPC(m.passedQid) != nullptr}}})}});
    // Ranks 1 to 3 earn the popup; 0 or 4 schedules nothing.
    if (m.position >= 1 && m.position <= 3)
        popups.schedulePopup(queue, PopupManager::GOOD_POSITION, 0, Json{{"position", m.position}});
    // A negative value means no new high score, while 0 would still be scheduled. The payload is
    // the bare number, not an object as above.
    if (m.newHighScore >= 0) popups.schedulePopup(queue, PopupManager::NEW_HIGH_SCORE, 0, m.newHighScore);
}

bool UI::browserRound() {
    return GameClassFactory::hasInstance() && GameClassFactory::getInstance().classNameOf("ScoreBar") == "ScoreBar_Web";
}

void UI::registerGameEvents(GemBox& box) {
    // Clearing first drops the previous box's handler; otherwise a second registration would
    // update the bar twice per score change.
    m_webBoxConns.clear();
    if (!browserRound()) return;
    m_webBoxConns += box.onScoreChange.add([this] {
        if (auto& bar = webScoreBar())
            bar->updateScoreTxt(MathUtil::number_format(static_cast<int32_t>(GemBoxModel::score())));
    });
}

void UI::initGameStart() {
    if (browserRound()) appearWebScoreBar();
}

void UI::appearWebScoreBar() {
    auto& bar = webScoreBar();
    if (!bar) return;
    // The board empties its UI layer after each round: the bar goes back in at each start.
    bar->beAdded();
    bar->setY(WEB_SCORE_BAR_Y);
    // Placed before the tween, which starts from the current x: a bar 100 wide begins 200 past the
    // right edge.
    bar->setX(SIZE_NORMAL.x + 2 * bar->width());
    platform::TweenVars v;
    v.ease = platform::Ease::quadOut;
    fx::tween(bar, 0.3, {fx::X(bar.get(), SIZE_NORMAL.x - WEB_SCORE_BAR_FROM_RIGHT)}, v);
}

// Only slides the bar out; it stays visible and attached to its layer.
void UI::disappearWebScoreBar() {
    auto& bar = webScoreBar();
    if (!bar) return;
    platform::TweenVars v;
    v.ease = platform::Ease::quadIn;
    fx::tween(bar, 0.3, {fx::X(bar.get(), SIZE_NORMAL.x + 2 * bar->width())}, v);
}

void UI::updateScoreBarGoldText(const std::string& text) {
    // Checked before webScoreBar(), which would otherwise create a second bar in a phone round.
    if (!browserRound()) return;
    if (auto& bar = webScoreBar()) bar->updateGoldTxt(text);
}

void UI::showScoreMultiplerIcon(double x, double y, const std::string& texture) {
    if (!browserRound()) return;
    if (auto& bar = webScoreBar()) bar->showScoreMultiplerNotification(x, y, texture);
}

}  // namespace qrx
