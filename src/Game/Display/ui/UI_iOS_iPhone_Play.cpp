// The phone HUD during a round: the power-up bars, the paid drill button and
// its purchase prompt, the score bar's calls from the board, and the
// announcements over the board.
#include <algorithm>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/Effects/BarParticleEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/SuperPowerUpBar.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/GemBox_Mobile.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/gpu/GaugeImage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Image.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
// Layout lengths in this file are written in base units and multiplied by this ratio: with a ratio
// of 2, the 90-unit step between power-up bars becomes 180.
double OR() { return Defines::Offset_Ratio; }
// Used as a divisor when centring the announcements, so a scale that is zero or negative is
// replaced by 1 rather than dividing by it.
double sceneScale() { return Defines::scaleXY > 0 ? Defines::scaleXY : 1; }
// Null when there is no board. Callers test the pointer, and it is borrowed from the board, so it
// should not be kept beyond the call.
gpu::Sprite* hudLayer() { return Global::gameBoard ? Global::gameBoard->uiLayer().get() : nullptr; }
bool userIsNew() { return GameBoard::hooks().userIsNew(); }
// With no player loaded, each option reads as not set and setOption does nothing.
bool option(const char* key) { return Global::player && Global::player->getOption(key); }
void setOption(const char* key) {
    if (Global::player) Global::player->setOption(key, true);
}
void count(const std::string& kingdom, const std::string& phylum) {
    GameBoard::hooks().trackCount("impulse_buy", kingdom, phylum);
}
std::shared_ptr<gpu::Texture> firstTexture(const std::string& logicalName) {
    // The logical name is first mapped to a texture name through GameConfig. An unknown asset and
    // an asset with no frames both give null, which createTimeBar allows for when it measures the
    // button.
    const EmbeddedArt::Frames* frames = EmbeddedArt::getGpuAssetTexture(GameConfig::getTextureName(logicalName));
    return frames && !frames->empty() ? frames->front() : nullptr;
}
/// The phone's icon of a colour's power-up (every colour but purple, orange
/// and yellow shows the shuffle icon).
std::string phoneIconOf(const std::string& colour) {
    if (colour == "Purple") return "power_icon_nova_flar";
    if (colour == "Orange") return "power_icon_fire_bal";
    if (colour == "Yellow") return "power_icon_star_fall";
    return "power_icon_shuffule";
}
}  // namespace

/// One purchase prompt holding the round: answered exactly once, by the
/// store or by the time-out, whichever comes first.
struct UI_iOS_iPhone::Purchase {
    // Zero means that no timer is pending, so there is nothing to clear.
    uint64_t timeout = 0;
};

// ---- time bar and the paid drill button ---------------------------------------------

void UI_iOS_iPhone::createTimeBar() {
    // Children are added in order: the button first, then the bar to its right. The container
    // stays hidden when this method ends.
    if (!m_timeContainer) {
        m_timeContainer = std::make_shared<gpu::Sprite>();
        m_timeContainer->setName("timeProgressBarContainer");
    }
    auto up = firstTexture("impulseButton_up");
    auto down = firstTexture("impulseButton_down");
    m_impulseButton = std::make_shared<HudButton>(up, down);
    m_impulseButton->setName("impulseButton");
    // The button starts dead. goAnimationComplete turns it on when the round opens, and leaves it
    // off for a new user.
    m_impulseButton->setEnabled(false);
    m_impulseButton->setTouchable(false);
    m_conns += m_impulseButton->onTriggered.add([this] { onImpulseBuy(); });
    m_timeContainer->addChild(m_impulseButton);

    m_timeBar = GameClassFactory::getInstance().createInstanceByName<TimeProgressBar>("TimeProgressBar");
    m_timeBar->init("time_bar_progress");
    resetTimeBar();
    // Without the button's up texture the sizes count as 0, so the bar starts at the container's
    // left edge instead of behind an empty gap.
    const double bw = up ? m_impulseButton->width() : 0;
    const double bh = up ? m_impulseButton->height() : 0;
    // Centres a strip 20 units high on the button. With a button 40 high and a ratio of 1, the
    // bar's y is (40 - 20) / 2 = 10.
    m_timeBar->setPosition(bw, (bh - 20 * OR()) / 2);
    m_timeContainer->addChild(m_timeBar);
    m_timeContainer->setVisible(false);
}

// Sets the button's caption by whether the player has used the free drill. If it is used, the
// purchase count goes back to 0 and the first price is shown; if not, the localized word for free
// is shown, or plain "Free" when no localizer exists.
void UI_iOS_iPhone::setImpulseCaption() {
    if (userIsNew()) disableImpulseButton();
    if (option(Defines::HAS_GOT_FREE_DRILL)) {
        m_use_impulesBuy = 0;
        m_impulseButton->setCaption(std::to_string(IMPULES_BUY_PRICE[0]), 32);
    } else {
        const std::string free = Global::localizer ? Global::localizer->t("Dialogs", "UI_Impules_free") : "Free";
        m_impulseButton->setCaption(free, 14);
    }
}

void UI_iOS_iPhone::enableImpulseButton() {
    m_impulseButton->setEnabled(true);
    m_impulseButton->setTouchable(true);
}

void UI_iOS_iPhone::disableImpulseButton() {
    m_impulseButton->setEnabled(false);
    m_impulseButton->setTouchable(false);
}

void UI_iOS_iPhone::updateImpulseBuyButton() {
    // Restores the first price only while no drill has been bought. Once m_use_impulesBuy has
    // moved on, the caption belongs to checkoutCanUseImpulesButtonDuringPlayingGame, and writing
    // price 0 here would show a wrong amount.
    if (option(Defines::HAS_GOT_FREE_DRILL) && m_use_impulesBuy == 0)
        m_impulseButton->setCaption(std::to_string(IMPULES_BUY_PRICE[0]), 32);
}

// Handles a tap in three ways: the one free drill, a drill paid at once from the player's cash, or
// a purchase prompt that halts the round until it is answered. The price rises with each paid
// drill, indexed by m_use_impulesBuy.
void UI_iOS_iPhone::onImpulseBuy() {
    // A tap in any of these states is dropped before anything is tracked, spent or drilled. The
    // test is repeated here at the moment of the tap, apart from the button's own enabled flag.
    if (userIsNew() || GemBoxModel::pauseGame || Global::isDrillRuning || GemBoxState::inFriendAiguill ||
        GemBoxState::inDrilldown || !GemBoxModel::timesUp || GemBoxState::inSuperKalithCollectting ||
        !GemBoxModel::clickable())
        return;
    if (!option(Defines::HAS_GOT_FREE_DRILL)) {
        count("drill", "free");
        // The option is set before the drill runs, so a second tap takes the paid path. The free
        // drill does not advance m_use_impulesBuy, so the first paid one still costs
        // IMPULES_BUY_PRICE[0].
        setOption(Defines::HAS_GOT_FREE_DRILL);
        executeDrillComponent();
        if (Global::gameBoard)
            if (auto* box = dynamic_cast<GemBox_Mobile*>(Global::gameBoard->gemBox().get()))
                box->onUseFreeDrill.dispatch();
        m_impulseButton->setCaption(std::to_string(IMPULES_BUY_PRICE[std::min(m_use_impulesBuy, 4)]), 32);
        return;
    }
    // Indexes 0 to 4 of the price table are usable, which makes five paid drills the limit. This
    // check has to come before the table is read.
    if (m_use_impulesBuy >= 5) return;
    const int price = IMPULES_BUY_PRICE[m_use_impulesBuy];
    // Counts attempts, including those that end in a declined prompt. m_impulseSuccessTimes, by
    // contrast, rises when a prompt ends in a purchase.
    ++m_impulseTimes;
    count("drill", "time_" + std::to_string(m_impulseTimes));
    if (Global::player && Global::player->canAffordCashCost(price)) {
        // The order matters at the end: the count advances after the price has been recorded,
        // because it also moves the caption to the next price.
        executeDrillComponent();
        recordCurrency(price);
        checkoutCanUseImpulesButtonDuringPlayingGame();
        return;
    }
    pauseForPurchase();
    // The prompt is asked for the shortfall and not the full price: with a price of 50 and 30 in
    // cash, it is 20. With no player the whole price is missing.
    const int missing = price - static_cast<int>(Global::player ? Global::player->cash() : 0);
    // The round waits for exactly one answer: the first of the store's two
    // handlers or the time-out; any later one is ignored.
    auto purchase = std::make_shared<Purchase>();
    // m_purchase is the owner that outlasts this call; the handlers hold weak references.
    // Resetting it is what marks the prompt as answered, since a later handler then finds nothing
    // to lock or a different purchase in its place.
    m_purchase = purchase;
    std::weak_ptr<Purchase> weak = purchase;
    // Claims the answer for the caller: true for the first one, false afterwards. The lock is
    // tested before m_purchase is read, so a handler that outlives the purchase stops at the first
    // test. It also clears the timer so that the time-out cannot follow a store answer.
    auto answered = [this, weak]() -> bool {
        auto p = weak.lock();
        if (!p || m_purchase != p) return false;
        if (p->timeout) platform::clearTimeout(p->timeout);
        m_purchase.reset();
        return true;
    };
    purchase->timeout = platform::setTimeout(
        [this, weak] {
            auto p = weak.lock();
            if (!p || m_purchase != p) return;
            // The timer has just fired, so its id is dropped instead of being cleared. A time-out
            // then counts as a declined purchase.
            p->timeout = 0;
            m_purchase.reset();
            cancelBuy();
        },
        PURCHASE_TIMEOUT_MS);
    try {
        DirectPurchaseManager::getInstance().showDialog(
            DirectPurchaseManager::PURCHASE_FID, missing,
            [this, answered] {
                if (answered()) onImpulseBuySuccessly();
            },
            [this, answered] {
                if (answered()) cancelBuy();
            });
    } catch (const std::exception&) {
        // No prompt at all: the round goes on as after a declined purchase.
        if (answered()) cancelBuy();
    }
}

// Stops three things together: the game model through its flag, the drawing layer, and the running
// tweens. resumeAfterPurchase has to undo all three, or the round stays partly frozen.
void UI_iOS_iPhone::pauseForPurchase() {
    GemBoxModel::pauseGame = true;
    if (auto* layer = gpu::GpuLayer::current()) layer->stop();
    platform::Tween::pauseAll();
}

// Called on both outcomes of a prompt: from cancelBuy directly, and from onImpulseBuySuccessly
// before the drill starts.
void UI_iOS_iPhone::resumeAfterPurchase() {
    GemBoxModel::pauseGame = false;
    if (auto* layer = gpu::GpuLayer::current()) layer->start();
    platform::Tween::resumeAll();
}

void UI_iOS_iPhone::onImpulseBuySuccessly() {
    // The price is looked up again from the count, which has not yet advanced for this purchase.
    // The clamp to 4 keeps the lookup on the last price used.
    const int price = IMPULES_BUY_PRICE[std::min(m_use_impulesBuy, 4)];
    recordCurrency(price);
    // The round must be running again before the drill is dispatched, as the drill works on a live
    // board and its animation needs the layer and tweens that the prompt stopped.
    resumeAfterPurchase();
    executeDrillComponent();
    ++m_impulseSuccessTimes;
    checkoutCanUseImpulesButtonDuringPlayingGame();
}

void UI_iOS_iPhone::cancelBuy() { resumeAfterPurchase(); }

// Books a payment in order: the tracking record, the debit from the player, then the event.
// CASH_CHANGED goes last so that a listener reading the player's cash sees the amount after the
// debit.
void UI_iOS_iPhone::recordCurrency(int price) {
    GameBoard::hooks().spendRecord("cash", price, "impulse_buy", "fid");
    if (Global::player) Global::player->spendCash(price, "cash", "impulseBuy");
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
}

// Runs after each paid drill and moves the button to the next price. After the first purchase the
// count is 1 and the caption shows IMPULES_BUY_PRICE[1]; after the fifth it is 5, so the button is
// disabled and shows IMPULES_MAX_PRICE.
void UI_iOS_iPhone::checkoutCanUseImpulesButtonDuringPlayingGame() {
    ++m_use_impulesBuy;
    if (m_use_impulesBuy >= 5) {
        disableImpulseButton();
        m_impulseButton->setCaption(std::to_string(IMPULES_MAX_PRICE), 26);
    } else {
        m_impulseButton->setCaption(std::to_string(IMPULES_BUY_PRICE[m_use_impulesBuy]), 32);
    }
}

// Chooses the row to drill and leaves the work to the gem box's onImpulesBuy listeners. The row is
// that of the tile the model offers, or the bottom row, ROWS - 1, when it offers none. Without a
// board or gem box nothing happens, and the caller is not told.
void UI_iOS_iPhone::executeDrillComponent() {
    auto* scene = Global::gameBoard;
    auto box = scene ? scene->gemBox() : nullptr;
    if (!box) return;
    if (auto tile = GemBoxModel::getAReadyTileForFID()) {
        if (!option(Defines::HASSEENFREEDRILLTIP_FLAG)) setOption(Defines::HASSEENFREEDRILLTIP_FLAG);
        box->onImpulesBuy.dispatch(tile->row());
    } else {
        box->onImpulesBuy.dispatch(GemBoxModel::ROWS - 1);
    }
}

// ---- power-up bars -------------------------------------------------------------------

void UI_iOS_iPhone::setPowerUpUI() {
    m_powersSprite = std::make_shared<gpu::Sprite>();
    m_powersSprite->setName("PowerUpsContainer");
    m_powersSprite->setTouchable(false);
    auto& factory = GameClassFactory::getInstance();
    for (const std::string& colour : PowerUpDict::AllPowerUpGemColorTypes()) {
        if (colour.empty()) throw std::runtime_error("type could not be null");
        auto bar = factory.createInstanceByName<PowerUpProgressBar>("PowerUpProgressBar");
        bar->init("PowerUpBarBackground", PowerUpDict::getPowerUpBarClassByColor(colour), "power-ups-back");
        bar->showInitializate(false);
        bar->update(1);
        bar->setName(colour);
        bar->setVisible(false);
        m_powersSprite->addChild(bar);
        m_powerUpProgressDic[colour] = bar;
    }
}

const std::shared_ptr<PowerUpProgressBar>& UI_iOS_iPhone::powerUpBar(const std::string& colour) const {
    // A shared null lets the method return a reference even when the colour has no bar. Callers
    // must test the result before using it.
    static const std::shared_ptr<PowerUpProgressBar> none;
    auto it = m_powerUpProgressDic.find(colour);
    return it == m_powerUpProgressDic.end() ? none : it->second;
}

void UI_iOS_iPhone::appearPowerUpBarUI() {
    // Adding the container again on each appearance places it above children added to the layer
    // since.
    if (auto* layer = hudLayer()) layer->addChild(m_powersSprite);  // on top of the layer
    m_powersSprite->setY(0);
    if (!GemBoxModel::choicePowerUps) return;
    // The plates sit in the band between the score row (the score and its
    // counters are centred on it) and the grid's top, never over the digits
    // or the first row of gems; where the band is lower than a plate (the
    // taller screens leave less room above the grid), the plates shrink to it.
    const double plateRow = (ScoreBar_iOS_iPhone::YOFFSET + 13) * OR();
    // The height left for a plate, with one scaled unit kept free above the grid.
    const double room = GameBoard::GridBoardEndY - OR() - plateRow;
    int i = 0;
    for (const std::string& type : *GemBoxModel::choicePowerUps) {
        const auto& colours = PowerUpDict::typePowerUpToColors();
        auto c = colours.find(type);
        // A chosen type without a colour, or a colour without a bar, is a setup error and throws
        // here rather than leaving a gap in the row.
        if (c == colours.end()) throw std::runtime_error("powerType: " + type + " not set color type");
        const auto& bar = powerUpBar(c->second);
        if (!bar) throw std::runtime_error("powerSprite: " + c->second + " did not exist");
        bar->update(0);
        bar->setVisible(true);
        // Scale returns to 1 before the height is read, so that a shrink from an earlier round
        // does not enter the new measurement.
        bar->setScaleX(1);
        bar->setScaleY(1);
        const double h = bar->height();
        // Plates shrink but do not grow. With 30 units of room, a plate 40 high gets 30 / 40 =
        // 0.75 on both axes, which keeps its shape; one 25 high stays at 1. If there is no room at
        // all, the scale also stays 1.
        const double fit = room > 0 && h > room ? room / h : 1;
        bar->setScaleX(fit);
        bar->setScaleY(fit);
        // Bars stand in the order of the chosen list, 90 base units apart: at ratio 1, x is 0, 90
        // and 180 for the first three.
        bar->setX(i * 90 * OR());
        fx::tween(bar, 0.3, {fx::Y(bar.get(), plateRow)});
        ++i;
    }
}

// Resets every bar, including those not chosen this round. The bars vanish at once; the tween then
// moves them above the top edge, from where appearPowerUpBarUI slides them down next time.
void UI_iOS_iPhone::disappearPowerUpBarUI() {
    for (auto& [colour, bar] : m_powerUpProgressDic) {
        bar->update(1);
        bar->resetPowerUpIcon();
        bar->setVisible(false);
        fx::tween(bar, 0.3, {fx::Y(bar.get(), -48 * OR())});
    }
}

// Turns the gems collected since the colour's last power-up into a bar width. Colours outside
// TileType::ALL_GEMS, colours with no collection entry, and counts that are not positive leave the
// bar as it is.
void UI_iOS_iPhone::updateGemCollection(const std::string& colour) {
    const auto& gems = TileType::ALL_GEMS();
    if (std::find(gems.begin(), gems.end(), colour) == gems.end()) return;
    const int limit = PowerUpDict::getPowerUpLimitByColor(colour);
    auto it = GemBoxModel::gemsCollection.find(colour);
    if (it == GemBoxModel::gemsCollection.end()) return;
    const int total = it->second._totalCollected;
    if (total <= 0) return;
    // Both counts run on over time, so the progress is their difference. With 27 collected, 20 at
    // the last power-up and a limit of 10, the bar is 7 / 10 of POWER_UP_PROGRESS_WIDTH.
    const int sinceLast = total - it->second._latestPowerUpCollected;
    if (sinceLast <= 0) return;
    // A colour without a configured limit shows full at its first gem.
    const double width =
        limit > 0 ? static_cast<double>(sinceLast) / limit * POWER_UP_PROGRESS_WIDTH : POWER_UP_PROGRESS_WIDTH;
    if (powerUpBar(colour) && width > 0) growPowerUpBar(colour, width);
}

void UI_iOS_iPhone::growPowerUpBar(const std::string& colour, double width) {
    const auto& bar = powerUpBar(colour);
    if (!bar) return;
    // A width past the end is clamped to full, and the bar falls back to its starting width of 1
    // after 700 ms. The weak pointer lets the bar be destroyed before then.
    if (width >= POWER_UP_PROGRESS_WIDTH) {
        bar->update(POWER_UP_PROGRESS_WIDTH);
        // The power-up is placed on the board meanwhile; runtime timer, not paused.
        platform::setTimeout(
            [weak = std::weak_ptr<PowerUpProgressBar>(bar)] {
                if (auto b = weak.lock()) b->update(1);
            },
            700);
    } else {
        bar->update(width);
    }
}

// Gives the point 10 units inside the gauge's right end, at its top, in global coordinates.
// Without a bar or gauge it is a default point, which a caller cannot tell from a real position by
// type.
platform::Point UI_iOS_iPhone::getPosOfPowerUpBar(const std::string& colour) const {
    const auto& bar = powerUpBar(colour);
    if (!bar || !bar->gauge()) return {};
    const auto& g = *bar->gauge();
    const auto p = bar->localToGlobal({g.x() + g.width() - 10, g.y()});
    return {p.x, p.y};
}

// Flies the chosen power-ups from the places they had in the dialog to their bars. Each icon first
// fans out and grows, then flies to its bar and is swapped there for the bar's own icon by
// onPowerUpIconFlyToGemBarComplete. The super power-up has its own flight, started first, and does
// not depend on the ordinary choice.
void UI_iOS_iPhone::onPowerUpSelectDialogHide(const std::map<std::string, platform::Point>& icons) {
    flySuperPowerUp();
    auto* layer = hudLayer();
    if (!layer || !GemBoxModel::choicePowerUps) return;
    m_orders.clear();
    // Icons fly in left to right: sorted by their x in the dialog.
    std::vector<std::pair<std::string, platform::Point>> sorted(icons.begin(), icons.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    int i = 0;
    for (const auto& [type, from] : sorted) {
        const auto& colours = PowerUpDict::typePowerUpToColors();
        auto c = colours.find(type);
        // A skipped icon does not advance i, so the icons that do fly keep even delays and take
        // the fan positions without gaps.
        if (c == colours.end() || !powerUpBar(c->second)) continue;
        const std::string colour = c->second;
        auto icon = EmbeddedArt::getGpuAssetInstance(phoneIconOf(colour));
        const auto& bar = powerUpBar(colour);
        // The sizes are used as divisors for the final scale below, so an image without an area is
        // left out.
        if (!icon || icon->width() <= 0 || icon->height() <= 0) continue;
        const double r = Defines::Offset_Ratio;
        // The dialog reports global positions, while the icon lives in the HUD layer.
        const auto start = layer->globalToLocal({from.x, from.y});
        icon->setPosition(start.x, start.y);
        layer->addChild(icon);
        m_orders.push_back(icon);
        // Each icon leaves 0.2 s after the one before. Icon 0 starts its dive at 1 s and lands at
        // 1.5 s; icon 1 dives at 1.2 s and lands at 1.7 s.
        const double delay = 0.2 * i;
        platform::Tween::delayedCall(0.1 + delay, [] { Sounds::play(Sounds::NAME_QRX_SFX_Entry_To_Mine_PowerUps); });
        // Out to a first stop that fans the icons apart, at twice their size...
        static constexpr double FAN[] = {-45, -15, 10};
        // The table has three sideways offsets. A fourth icon or a later one moves straight down,
        // since the index would run past the table.
        const double stopX = start.x + (i < 3 ? FAN[i] * r : 0), stopY = start.y + 10 * r;
        platform::TweenVars out;
        out.ease = platform::Ease::quadOut;
        fx::tween(
            icon, 1,
            {fx::X(icon.get(), stopX), fx::Y(icon.get(), stopY), fx::ScaleX(icon.get(), 2), fx::ScaleY(icon.get(), 2)},
            out);
        // ...then in turn down a curve through the corner above the bar onto
        // its icon place, shrinking to the bar's icon size.
        const auto target = layer->globalToLocal(bar->localToGlobal({bar->width() / 2, bar->height() / 2 - 2 * r}));
        platform::TweenVars in;
        in.delay = 1 + delay;
        // Without this the dive would replace the fan-out tween already set on the same icon.
        in.overwrite = false;
        in.ease = platform::Ease::cubicIn;
        // Capturing the icon keeps it alive until it lands, whatever happens to m_orders
        // meanwhile.
        in.onComplete = [this, icon, colour] { onPowerUpIconFlyToGemBarComplete(icon, colour); };
        const double w = icon->width(), h = icon->height();
        fx::tween(icon, 0.5,
                  {fx::X(icon.get(), target.x, {target.x}), fx::Y(icon.get(), target.y, {start.y}),
                   fx::ScaleX(icon.get(), 20 * r / w), fx::ScaleY(icon.get(), 20 * r / h)},
                  in);
        // The trail follows this icon; the effect layer shares the HUD layer's space.
        EffectManager::playEffect(std::make_shared<PowerUpSpawnEffect2>(start.x + w / 2, start.y + h / 2, i, stopX,
                                                                        stopY, target.x, target.y, colour));
        ++i;
    }
}

void UI_iOS_iPhone::onPowerUpIconFlyToGemBarComplete(const std::shared_ptr<gpu::DisplayObject>& icon,
                                                     const std::string& colour) {
    // A fresh image goes into the bar, so the flying one can be removed whether or not the bar or
    // the image was found.
    if (const auto& bar = powerUpBar(colour))
        if (auto img = EmbeddedArt::getGpuAssetInstance(phoneIconOf(colour))) bar->setPowerUpIcon(img);
    icon->removeFromParent();
}

// An exchangeable function that supplies the icon from which the super power-up takes off. The
// default returns null, and flySuperPowerUp then does nothing.
platform::Hook<std::shared_ptr<platform::DisplayObject>()>& UI_iOS_iPhone::superPowerEntranceIcon() {
    static platform::Hook<std::shared_ptr<platform::DisplayObject>()> h{
        "UI_iOS_iPhone.superPowerEntranceIcon", [] { return std::shared_ptr<platform::DisplayObject>(); }};
    return h;
}

void UI_iOS_iPhone::flySuperPowerUp() {
    auto* scene = Global::gameBoard;
    if (!scene || !Global::player || Global::player->chosenSuperPowerUps.empty()) return;
    auto from = superPowerEntranceIcon()();
    // An object that is not on a stage has no usable place on screen, so the flight is skipped.
    if (!from || !from->stage()) return;
    // Only the first entry of the chosen super power-ups is flown.
    const auto info = GameConfig::getSuperPowerUpInfoByName(Global::player->chosenSuperPowerUps.begin()->first);
    auto icon = info ? EmbeddedArt::getGpuAssetInstance(info.attribute("textureLarge").as_string()) : nullptr;
    if (!icon) return;
    // From the entrance's icon, at its size, turning about its centre.
    const auto own = from->getBounds(from.get());
    const auto tl = from->localToGlobal({own.x, own.y});
    const auto br = from->localToGlobal({own.x + own.width, own.y + own.height});
    // Both corners go through global space into the scene's space, so scaling on either side is
    // already contained in the resulting size and centre.
    const auto c = scene->globalToLocal(gpu::Point{(tl.x + br.x) / 2, (tl.y + br.y) / 2});
    const auto size = scene->globalToLocal(gpu::Point{br.x, br.y});
    const auto corner = scene->globalToLocal(gpu::Point{tl.x, tl.y});
    const double w0 = icon->width(), h0 = icon->height();
    if (w0 <= 0 || h0 <= 0) return;
    // Centring the pivot comes before the position, so that (c.x, c.y) means the icon's middle and
    // the scaling happens about it.
    icon->alignPivotCenter();
    icon->setPosition(c.x, c.y);
    // Matches the entrance icon's size: if that covers 60 units of the scene and the new image is
    // 120 wide, the scale starts at 0.5.
    icon->setScaleX((size.x - corner.x) / w0);
    icon->setScaleY((size.y - corner.y) / h0);
    scene->addChild(icon);
    fx::tween(icon, 1, {fx::X(icon.get(), 185), fx::Y(icon.get(), c.y - 100)});
    platform::TweenVars v;
    // The first move takes 1 s, so the icon rests for 0.6 s before it curves to the bar. It lands
    // 2.1 s after the start.
    v.delay = 1.6;
    v.overwrite = false;
    v.onComplete = [this, icon] { onSuperPowerUpFlyComplete(icon); };
    fx::tween(icon, 0.5,
              {fx::X(icon.get(), SuperPowerUpBar::SHOW_POS_X, {SuperPowerUpBar::SHOW_POS_X}),
               fx::Y(icon.get(), SuperPowerUpBar::SHOW_POS_Y, {c.y - 100}), fx::ScaleX(icon.get(), 1),
               fx::ScaleY(icon.get(), 1)},
              v);
}

void UI_iOS_iPhone::onSuperPowerUpFlyComplete(const std::shared_ptr<gpu::DisplayObject>& icon) {
    icon->removeFromParent();
    // The icon was centred and placed in scene coordinates for the flight. Pivot and position are
    // cleared so that it sits at the origin of the bar that now takes it; the flight has already
    // ended at scale 1.
    icon->setPivotX(0);
    icon->setPivotY(0);
    icon->setPosition(0, 0);
    m_superPowerUpBar->setSuperPowerUpIcon(icon);
    m_superPowerUpBar->show();
}

// ---- score bar calls of the board -------------------------------------------------

void UI_iOS_iPhone::updateScoreBarGoldText(const std::string& text) { m_scoreBar->updateGoldTxt(text); }

void UI_iOS_iPhone::showScoreMultiplerIcon(double x, double y, const std::string& texture) {
    // The browser bar's badge takes the dirt's place and icon; the phone bar draws its own.
    m_scoreBar->showScoreMultiplerNotification(x, y, texture);
}

void UI_iOS_iPhone::setPauseButtonUsable(bool usable) { m_scoreBar->setPauseUsable(usable); }

// ---- time bar readers -----------------------------------------------------------------

platform::Point UI_iOS_iPhone::timeBarTarget() const {
    const auto p = m_timeContainer->localToGlobal({m_timeBar->x() + 30, m_timeBar->y() + 30});
    return {p.x, p.y};
}

void UI_iOS_iPhone::playTimeBarHighlight(int flashes, double seconds) {
    m_timeBar->playHighlightAnimation(flashes, seconds);
}

// ---- drill animations -----------------------------------------------------------------

const std::shared_ptr<FriendDrill>& UI_iOS_iPhone::friendDrill() {
    if (!m_friendDrill)
        m_friendDrill = GameClassFactory::getInstance().createInstanceByName<FriendDrill>("FriendDrill");
    return m_friendDrill;
}

const std::shared_ptr<FriendDrill>& UI_iOS_iPhone::impulesDrill() {
    if (!m_impulesDrill)
        m_impulesDrill = GameClassFactory::getInstance().createInstanceByName<FriendDrill>("FriendDrill");
    return m_impulesDrill;
}

void UI_iOS_iPhone::showFriendDrill(const std::shared_ptr<Gem>& gem, const std::string& uid) {
    friendDrill()->show(gem, uid);
}
double UI_iOS_iPhone::friendDrillFirstLine(int row) { return friendDrill()->playFirstLineExplodeEffect(row); }
void UI_iOS_iPhone::friendDrillSecondLine(int row) { friendDrill()->playSecondLineExplodeEffect(row); }
double UI_iOS_iPhone::impulseDrillFirstLine(int row) { return impulesDrill()->playFirstLineExplodeEffect(row); }
// The bought drill comes from no gem and no friend, hence the null gem and empty id.
void UI_iOS_iPhone::impulseDrillShow() { impulesDrill()->show(nullptr, ""); }
void UI_iOS_iPhone::impulseDrillSecondLine(int row) { impulesDrill()->playSecondLineExplodeEffect(row); }

// ---- the week's board at the round's stop -----------------------------------------------

void UI_iOS_iPhone::bookLeaderboard(int total) {
    if (browserRound()) {
        bookWebLeaderboard(total);
        return;
    }
    auto& board = LeaderBoardManager::getInstance();
    // The old score and rank must be read before setMyScore, or the total would be compared with
    // itself and no improvement would show.
    m_new_high_score = total > board.myScore();
    const int oldRank = board.getMyRankByScore();
    // The player's weekly best (the board and the saved record with its check text).
    if (Global::player) Global::player->updateLeaderboardInfo(total, m_result.earned.depth);
    board.setMyScore(total);
    board.saveMyScoreToDAPI();
    if (Global::player) board.setMyKalith(Global::player->xp());
    board.sync();
    m_new_position = board.getMyRankByScore();
    // A smaller number is a better place: moving from 5 to 3 is an improvement, and keeping 5 is
    // not. Friends are notified only after an improvement.
    m_leader_board_position_improved = m_new_position < oldRank;
    if (m_leader_board_position_improved) sendPassFriendPushNotification();
}

void UI_iOS_iPhone::bookWebLeaderboard(int total) {
    // The browser's board is the page's table, not the phone's board manager,
    // which the page never feeds.
    const auto& sn = engine::GlobalEngine::socialNetwork;
    // Stays empty without a social network or a logged-in user. The table is then read but not
    // written.
    const std::string me = sn ? sn->getLoggedInUserId().value_or("") : std::string();
    const double best = DAPI::getLeaderboardScoreByQid(me);
    m_new_high_score = total > best;
    const int oldPosition = DAPI::getPositionAtScoreLeaderboard(me);
    if (Global::player) Global::player->updateLeaderboardInfo(total, m_result.earned.depth);
    // The table keeps the best score, so a lower or equal total leaves it alone.
    if (!me.empty() && total > best) {
        DAPI::setLeaderboardScoreByQid(me, total);
        DAPI::setLeaderboardByScore(total);
    }
    m_new_position = DAPI::getPositionAtScoreLeaderboard(me);
    // A player missing from the table before the round passed nobody.
    m_leader_board_position_improved = m_new_position >= 1 && m_new_position < oldPosition;
}

void UI_iOS_iPhone::sendPassFriendPushNotification() {
    auto& board = LeaderBoardManager::getInstance();
    // The page need not start at the top: the player is found in it by id.
    const auto ids = passedFriends(board.getFriendQidsOrderByScore(), board.myQid());
    // With nobody passed, neither the push nor its tracking message goes out.
    if (ids.empty()) return;
    PushNotificationManager::getInstance().sendNotification(PushNotificationManager::Type_ScoreSurpass, ids);
    TrackHooks::get().messageToQIDList(ids, "app_pn", "score_surpassed", "3");
}

// ---- announcements ---------------------------------------------------------------------

void UI_iOS_iPhone::showReadyAnimation() {
    auto* layer = hudLayer();
    // The middle of the rows above the dirt. With 8 such rows it lies 4 tiles below the grid's
    // top.
    const double cy =
        GameBoard::GridBoardEndY + GameBoard::TileSize * (GemBoxModel::ROWS - GameConfig::DirtRowsCount) / 2;
    const double cx = SIZE_NORMAL.x / 2 / sceneScale();
    auto ready = EmbeddedArt::getGpuAssetInstance("text_ready");
    auto go = EmbeddedArt::getGpuAssetInstance("text_go");
    Sounds::play(Sounds::NAME_SFX_READY_GO);
    for (auto& img : {ready, go}) {
        if (!img || !layer) continue;
        img->setPivotX(img->width() / 2);
        img->setPivotY(img->height() / 2);
        // With a centred pivot, this puts the image just above the top edge, out of sight until it
        // falls.
        img->setPosition(cx, -img->height() / 2);
        img->setTouchable(false);
        layer->addChild(img);
    }
    if (ready && layer) {
        fx::tween(ready, 0.5, {fx::Y(ready.get(), cy)});
        platform::TweenVars fade;
        fade.delay = 0.5;
        fade.overwrite = false;
        fade.onComplete = [ready] { ready->removeFromParent(); };
        fx::tween(ready, 0.5, {fx::Alpha(ready.get(), 0)}, fade);
    }
    if (!go || !layer) {
        // Without the art the round still opens when the go image would have gone.
        platform::Tween::delayedCall(2.1, [this] { goAnimationComplete(); });
        return;
    }
    platform::TweenVars in;
    in.delay = 0.8;
    fx::tween(go, 0.3, {fx::Y(go.get(), cy)}, in);
    platform::TweenVars out;
    out.delay = 1.6;
    out.ease = platform::Ease::backIn;
    // Keeps the earlier fall on the same image from being cancelled by this tween.
    out.overwrite = false;
    out.onComplete = [this, go] {
        go->removeFromParent();
        goAnimationComplete();
    };
    fx::tween(go, 0.5, {fx::Alpha(go.get(), 0), fx::ScaleX(go.get(), 0), fx::ScaleY(go.get(), 0)}, out);
}

// Opens the round to input. A new user gets no drill button, and the board stays closed here when
// the guide runs the tutorial round.
void UI_iOS_iPhone::goAnimationComplete() {
    if (userIsNew()) {
        disableImpulseButton();
        // Set before the guide is asked, so the mark is there whether or not the board is opened
        // here.
        Global::guideData["GoAnimationComplete"] = true;
        if (!Global::guide || !Global::guide->opensTutorialRound()) GemBoxModel::setClickable(true);
    } else {
        enableImpulseButton();
        GemBoxModel::setClickable(true);
    }
}

// Shows the closing text, with different art and centring for a new user. It returns true on both
// paths, also when there is no layer or image to show; the sound plays in either case.
bool UI_iOS_iPhone::showTimeUpAnimation() {
    Sounds::play(Sounds::NAME_SFX_TIME_UP);
    auto* layer = hudLayer();
    const bool tutorial = userIsNew();
    auto image = EmbeddedArt::getGpuAssetInstance(tutorial ? "text_good_job" : "text_times_up");
    if (!layer || !image) return true;
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    const double cy =
        GameBoard::GridBoardEndY + GameBoard::TileSize * (GemBoxModel::ROWS - GameConfig::DirtRowsCount) / 2;
    // In the tutorial the text is centred on the grid's columns, otherwise on the screen's width,
    // brought into layer units by the scene scale.
    const double cx = tutorial ? GameBoard::GridBoardEndX + GameBoard::TileSize * GemBoxModel::COLS / 2
                               : SIZE_NORMAL.x / 2 / sceneScale();
    image->setPosition(cx, cy);
    image->setScaleX(0);
    image->setScaleY(0);
    image->setTouchable(false);
    layer->addChild(image);
    platform::TweenVars in;
    in.ease = platform::Ease::backOut;
    fx::tween(image, 0.5, {fx::ScaleX(image.get(), 1), fx::ScaleY(image.get(), 1)}, in);
    platform::TweenVars out;
    // The text grows until 0.5 s, stands until 1 s and is gone at 1.5 s, when the delayed call
    // takes the image off the layer.
    out.delay = 1;
    out.ease = platform::Ease::backIn;
    out.overwrite = false;
    fx::tween(image, 0.5, {fx::ScaleX(image.get(), 0), fx::ScaleY(image.get(), 0)}, out);
    // The call holds the image weakly, so if the layer has dropped it by then, there is nothing
    // left to remove.
    platform::Tween::delayedCall(1.5, [weak = std::weak_ptr<gpu::Image>(image)] {
        if (auto i = weak.lock()) i->removeFromParent();
    });
    return true;
}

}  // namespace qrx
