#include "Game/Display/McHome_Web.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/NativeDialog.h"
#include "QLocalization/QLoc.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Sprite.h"

namespace qrx {

namespace {
constexpr uint32_t PLATE = 0x6B3F1D, INK = 0xFFF4D6, PLAY_PLATE = 0x3E8E2F;
}

McHome_Web::Actions& McHome_Web::actions() {
    static Actions a;
    static const platform::ProcessResetHook hook([] { actions() = Actions(); });
    return a;
}

McHome_Web::McHome_Web() { setName("McHome"); }

void McHome_Web::init() { build(); }

void McHome_Web::play() {
    if (auto& a = actions().play) {
        a();
        return;
    }
    // Without the power-up choice: the round starts at once.
    auto* board = Global::gameBoard;
    if (!board || board->GameState() == GameBoard::GAME_STARTED) return;
    board->setGameState(GameBoard::GAME_STARTED);
    board->startGame();
}

void McHome_Web::build() {
    if (m_built) return;
    m_built = true;
    const double w = UI::SIZE_NORMAL.x, h = UI::SIZE_NORMAL.y;
    auto t = [](const char* key) { return QLocalization::QLoc::t("Dialogs", key); };
    auto self = this;
    m_play = NativeDialog::button({PLAY, t(LOCALE_KEYS[0]), w / 2 - 110, h - 150, 220, 64, 16, PLAY_PLATE, INK, 16, 26},
                                  [self] {
                                      // The power-up choice comes up over the page and starts the round itself.
                                      if (Global::ui && Global::ui->showPowerUpSelectDialog(nullptr)) return;
                                      self->hide();
                                      play();
                                  });
    addChild(m_play);
    m_gifts =
        NativeDialog::button({GIFTS, t(LOCALE_KEYS[1]), w / 2 - 230, h - 70, 200, 48, 12, PLATE, INK, 12, 20}, [] {
            if (auto& a = actions().gifts) a();
        });
    m_invite =
        NativeDialog::button({INVITE, t(LOCALE_KEYS[2]), w / 2 + 30, h - 70, 200, 48, 12, PLATE, INK, 12, 20}, [] {
            if (auto& a = actions().invite) a();
        });
    addChild(m_gifts);
    addChild(m_invite);
    initLeaderBoard();
}

void McHome_Web::initLeaderBoard() {
    if (m_leaderBoard) return;
    const auto& factory = GameClassFactory::getInstance();
    const auto cls = factory.classNameOf("LeaderBoard3");
    if (cls.empty() || !ClassRegistry::instance().has(cls)) return;
    m_leaderBoard = factory.createInstanceByName<platform::DisplayObject>("LeaderBoard3");
    if (m_leaderBoard) addChildAt(m_leaderBoard, 0);
}

void McHome_Web::show(bool) {
    build();
    m_gifts->setVisible(static_cast<bool>(actions().gifts));
    m_invite->setVisible(static_cast<bool>(actions().invite));
    m_play->setVisible(true);
    setVisible(true);
    m_shown = true;
}

void McHome_Web::hide() {
    setVisible(false);
    m_shown = false;
}

void McHome_Web::showPlayButton() {
    build();
    m_play->setVisible(true);
}

bool McHome_Web::isPlayButtonShown() const { return m_play && m_play->visible() && m_shown; }

}  // namespace qrx
