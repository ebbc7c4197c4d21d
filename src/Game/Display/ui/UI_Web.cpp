// The HUD controller's part in the browser round: the selection before it,
// the score bar during it and the score dialog after it.
#include <memory>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"

namespace qrx {

void UI::startRoundWithPicks(const PowerUpPicks& picks) {
    auto chosen = std::make_shared<std::vector<std::string>>();
    for (const auto& p : picks)
        if (!p.empty()) chosen->push_back(p);
    GemBoxModel::choicePowerUps = chosen;
    if (Global::gameBoard) Global::gameBoard->startGame();
}

void UI::showPowerUpSelectDialog(std::function<void(const PowerUpPicks&)> onClose,
                                 std::function<void(const PowerUpIcons&)> onHide) {
    auto d = UIManager::getInstance().getSingleDialogAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
    if (!d) return;
    if (!onClose) onClose = [](const PowerUpPicks& picks) { startRoundWithPicks(picks); };
    if (!onHide) onHide = [this](const PowerUpIcons& icons) { onPowerUpSelectDialogHide(icons); };
    d->setData(GameConfig::powerUpItems(), std::move(onClose), nullptr, std::move(onHide));
    d->show();
    if (auto hud = HUD::current()) hud->showHUDTreasurebyExternal();
}

void UI::onPowerUpSelectDialogHide(const PowerUpIcons&) {
    if (Global::gameBoard) Global::gameBoard->setGameState(GameBoard::GAME_STARTED);
}

const std::shared_ptr<ScoreBar>& UI::webScoreBar() {
    if (!m_webScoreBar && GameClassFactory::hasInstance())
        m_webScoreBar = GameClassFactory::getInstance().createInstanceByName<ScoreBar>("ScoreBar");
    return m_webScoreBar;
}

void UI::appearWebScoreBoard() {
    auto d = UIManager::getInstance().getSingleDialogAs<ScoreDialog>("ScoreDialog");
    if (!d) return;
    d->setData(static_cast<int>(GemBoxModel::score()), GemBoxModel::drillDownBonus, GemBoxModel::specialGemBonus,
               GemBoxModel::powerUpBonus, GemBoxModel::kalithGemNumber);
    d->show();
}

}  // namespace qrx
