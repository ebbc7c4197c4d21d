/*
 * Holds the small controls around the browser home page. The Play control follows the page's
 * "open" and "close" events, and the sound menu writes the player's options and then has the sound
 * manager apply them. Coin rewards wait in a queue while they fly: a coin's bonus reaches the
 * player only when its flight ends, after which the HUD is told to refresh. The menu and the coin
 * layer read the shared player and allow for there being none.
 */
#include "Game/Display/HomeWeb/HomeControls.h"

#include "Engine/Model/ModelManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/WebDebug.h"
#include "Game/Utils/MovieClipUtil.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace {
// Packs an easing function and an optional completion callback into tween settings; without a
// callback onComplete stays empty.
platform::TweenVars ease(double (*fn)(double), std::function<void()> done = nullptr) {
    platform::TweenVars v;
    v.ease = fn;
    v.onComplete = std::move(done);
    return v;
}
}  // namespace

// ---- PlayComponent ---------------------------------------------------------

PlayComponent::PlayComponent() {
    declareMember("btn", btn);
    norvo2::QuiUtil::setNamedInstances(*this);
    using platform::Event;
    m_conns += addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        setButtonMode(true);
        setUseHandCursor(true);
    });
    // Leaving the stage drops all four connections, this one included, which is what listening()
    // reports.
    m_conns += addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { m_conns.clear(); });
    m_conns += addEventListener("open", [this](Event&) { MovieClipUtil::recursivePlay(btn.get()); });
    m_conns += addEventListener("close", [this](Event&) { MovieClipUtil::recursiveStop(btn.get()); });
    // The nested clips are stopped at once, so the button stands still until the first "open".
    MovieClipUtil::recursiveStop(btn.get());
}

// ---- SettingsMenu ----------------------------------------------------------

SettingsMenu::SettingsMenu() {
    declareMember("btnMusic", btnMusic);
    declareMember("btnSFX", btnSFX);
}

void SettingsMenu::initDisplay() {
    QBaseDialog::initDisplay();
    using norvo2::QButtonEvent;
    if (btnMusic)
        m_conns += btnMusic->addEventListener(QButtonEvent::RELEASE, [this](platform::Event&) { toggleMusic(); });
    if (btnSFX) m_conns += btnSFX->addEventListener(QButtonEvent::RELEASE, [this](platform::Event&) { toggleSFX(); });
}

// Sets each toggle from the stored option instead of flipping it, so repeated calls are harmless.
// Without a player both show untoggled, meaning sound on.
void SettingsMenu::syncToggles() {
    auto* p = Global::player.get();
    auto sync = [](norvo2::QToggleButton* b, bool off) {
        if (!b) return;
        if (off)
            b->setToggled();
        else
            b->setUntoggled();
    };
    sync(btnMusic.get(), p && p->musicDisabled());
    sync(btnSFX.get(), p && p->sfxDisabled());
}

void SettingsMenu::show() {
    syncToggles();
    setVisible(true);
    setMouseEnabled(true);
    setMouseChildren(true);
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 0.5, {{"alpha", 1}});
}

// Only alpha is faded and the menu stays visible in the display list, so input has to be switched
// off here or the transparent menu would go on taking presses.
void SettingsMenu::hide() {
    setMouseEnabled(false);
    setMouseChildren(false);
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 0.5, {{"alpha", 0}});
}

// The option is flipped before the sound manager is called, so that it can pick up the new value.
// Without a player nothing is stored, but the manager is still called.
void SettingsMenu::toggleMusic() {
    if (auto* p = Global::player.get()) p->setMusicDisabled(!p->musicDisabled());
    Sounds::setSoundManagerMusic();
}

void SettingsMenu::toggleSFX() {
    if (auto* p = Global::player.get()) p->setSfxDisabled(!p->sfxDisabled());
    Sounds::setSoundManagerSFX();
}

// ---- FlyingCoin -------------------------------------------------------------

FlyingCoin::FlyingCoin() {
    declareMember("txt", txt);
    norvo2::QuiUtil::setNamedInstances(*this);
    // A coin passing over the page takes no mouse input from what lies below it.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void FlyingCoin::setBonus(int v) {
    // Stored before the text field is checked, so a coin without one still pays its full bonus.
    m_bonus = v;
    if (!txt) {
        WebDebug::errorlog(std::string("FlyingCoin.set bonus: the coin has no text field"));
        return;
    }
    txt->setText("+" + std::to_string(v));
}

// ---- FlyingObjContainer -----------------------------------------------------

void FlyingObjContainer::flyCoin(int bonus, double x, double y) {
    auto coin = std::dynamic_pointer_cast<FlyingCoin>(platform::ArtLibrary::getInstance().create("FlyingCoin"));
    // When the art gives no FlyingCoin, a bare one takes its place: the flight and its reward go
    // ahead without a picture.
    if (!coin) coin = std::make_shared<FlyingCoin>();
    coin->setBonus(bonus);
    m_flying_coin_obj_arr.push_back(coin);
    // The start is a stage point, while the coin's position and the target are in this layer's
    // coordinates.
    const auto p = globalToLocal({x, y});
    coin->setX(p.x);
    coin->setY(p.y);
    addChild(coin);
    // Half the width is taken off to centre the coin on the target: one 40 wide ends with x at 80,
    // so its middle is at 100.
    displaytween::to(coin, FLIGHT_SECONDS, {{"x", TARGET_X - coin->width() / 2}, {"y", TARGET_Y}},
                     ease(platform::Ease::cubicOut, [this] { onFlightEnd(); }));
}

void FlyingObjContainer::onFlightEnd() {
    // Every flight lasts as long, so the oldest is the one that ended.
    if (m_flying_coin_obj_arr.empty()) return;
    auto coin = m_flying_coin_obj_arr.front();
    // The local handle keeps the coin alive after it leaves the queue, as its bonus is still
    // needed below. With coins started at 0 s and 0.3 s, the ends at 1 s and 1.3 s take them from
    // the front in that order.
    m_flying_coin_obj_arr.erase(m_flying_coin_obj_arr.begin());
    if (coin->parent() == this) removeChild(coin.get());
    if (auto* p = Global::player.get()) {
        p->addGold(coin->bonus(), "award|levelUp");
        engine::ModelManager::getInstance().saveBlobsNow();
        p->saveModelNow = true;
    }
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
}

}  // namespace qrx
