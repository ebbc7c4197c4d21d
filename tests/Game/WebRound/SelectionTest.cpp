#include <algorithm>

#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/PlayerManager.h"
#include "WebRoundFixture.h"
#include "config/GameConfig.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

using qrx::PowerItem;
using qrx::PowerUpSelectionDialog;
using qrx::PowerUpValueObject;
using Picks = std::vector<std::string>;

namespace {

PowerUpValueObject powerUp(const std::string& type, int price, const std::string& currency, int lockNumber,
                           const std::string& lock = PowerUpValueObject::LOCK_KALITHGEM) {
    PowerUpValueObject r;
    r.type = type;
    r.price = price;
    r.moneyType = currency;
    r.lockType = lock;
    r.lockNumber = lockNumber;
    return r;
}

/// Five power-ups: three in coins, one in each treasure; "SplatterBomb" opens at 500 experience.
std::vector<PowerUpValueObject> offer() {
    return {powerUp("SplatterBomb", 80, "gold", 500), powerUp("StarFallBomb", 60, "gold", 0),
            powerUp("Super", 60, "gold", 10), powerUp("FireBall", 5, "treasure1", 20),
            powerUp("ScrambleBomb", 4, "treasure2", 30)};
}

class Selection : public webroundtest::WebRoundTest {
protected:
    Selection() {
        dialog = platform::ArtLibrary::getInstance().createAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
        EXPECT_TRUE(dialog) << "the selection's art did not build";
        if (!dialog) return;
        record().setXp(100);
        record().setGold(1000);
        record().setEnergy(25);
        qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND = 5;
        auto& hooks = PowerUpSelectionDialog::askHooks();
        hooks.askForHelp.install(qrxtest::wiringKey(),
                                 [this](const std::string& type, const std::string& item, const std::string&,
                                        int amount, std::function<void(const std::string&, int)> buy) {
                                     asks.push_back(type + " " + item + " " + std::to_string(amount));
                                     buyAnswer = std::move(buy);
                                 });
        hooks.askForEnergy.install(qrxtest::wiringKey(),
                                   [this](const std::string& source) { asks.push_back("energy " + source); });
        hooks.remind.install(qrxtest::wiringKey(), [this](std::function<void()> without, std::function<void()>,
                                                          const std::string&, const std::string&, const std::string&) {
            ++reminders;
            playWithout = std::move(without);
        });
        dialog->setData(
            offer(), [this](const Picks& p) { rounds.push_back(p); }, nullptr,
            [this](const PowerUpSelectionDialog::Icons& icons) {
                std::vector<std::string> types;
                for (const auto& [t, i] : icons) types.push_back(t);
                handed.push_back(types);
            });
    }
    void open() {
        dialog->show();
        run(0.8);
    }
    void pick(const std::string& type) {
        auto* cell = dialog->itemOf(type);
        ASSERT_NE(cell, nullptr) << type;
        tapOn(*cell);
    }
    void play() { tapOn(*dialog->playBtn); }
    int treasure(const char* name) { return player().collections.getCollectableCount(name); }
    std::vector<std::string> slotTypes() const {
        std::vector<std::string> out;
        for (auto& s : dialog->slots()) out.push_back(s->tileType());
        return out;
    }

    std::shared_ptr<PowerUpSelectionDialog> dialog;
    std::vector<std::string> asks;
    std::function<void(const std::string&, int)> buyAnswer;
    std::function<void()> playWithout;
    int reminders = 0;
    std::vector<Picks> rounds;
    std::vector<std::vector<std::string>> handed;
};

}  // namespace

// Each pick is checked against the picks already made in its currency; a
// shortfall asks for help with the item and the missing amount and picks nothing.
TEST_F(Selection, PicksAreCheckedPerCurrencyAgainstThoseAlreadyMade) {
    record().setGold(100);
    player().collections.addCollection("treasure1", 3);
    open();
    pick("StarFallBomb");
    EXPECT_EQ(dialog->selectedPowerUps(), Picks{"StarFallBomb"});
    pick("Super");     // 60 + 60 coins of 100
    pick("FireBall");  // 5 emeralds of 3
    EXPECT_EQ(dialog->selectedPowerUps(), Picks{"StarFallBomb"});
    EXPECT_EQ(asks, (std::vector<std::string>{"Super coin_50 -1", "FireBall treasure1 2"}));
    // Buying the 2 missing emeralds with cash gives them and picks the power-up.
    record().setCash(5);
    ASSERT_TRUE(buyAnswer);
    buyAnswer("FireBall", 2);
    EXPECT_EQ(player().cash(), 3);
    EXPECT_EQ(treasure("treasure1"), 5);
    EXPECT_EQ(dialog->selectedPowerUps(), (Picks{"StarFallBomb", "FireBall"}));
    EXPECT_EQ(slotTypes(), (std::vector<std::string>{"StarFallBomb", "FireBall", ""}));
    // A locked cell and a picked one are counted as candidates but change nothing.
    pick("SplatterBomb");
    pick("StarFallBomb");
    EXPECT_EQ(dialog->selectedPowerUps().size(), 2u);
    const auto c = counts("ui", "dialog", "power_up");
    EXPECT_EQ(std::count(c.begin(), c.end(), "candidate|paint|select"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "candidate|star|select"), 2);
}

// Picks are kept from one opening to the next as far as they can still be
// paid for; a dropped pick loses its slot, is not handed over and costs nothing.
TEST_F(Selection, PicksKeptAcrossOpeningsAndADroppedPickLosesItsSlot) {
    player().collections.addCollection("treasure1", 5);
    player().collections.addCollection("treasure2", 4);
    open();
    pick("StarFallBomb");
    pick("FireBall");
    pick("ScrambleBomb");
    EXPECT_EQ(slotTypes(), (std::vector<std::string>{"StarFallBomb", "FireBall", "ScrambleBomb"}));
    // With three picks every other cell is unusable, and a further tap is not even counted.
    EXPECT_FALSE(dialog->itemOf("Super")->canUse());
    auto selects = [] {
        const auto c = counts("ui", "dialog", "power_up");
        return std::count_if(c.begin(), c.end(), [](const std::string& s) { return s.ends_with("|select"); });
    };
    const auto before = selects();
    pick("Super");
    EXPECT_EQ(selects(), before);
    // The hub's treasure news refreshes the cells but keeps the picks' sold marks.
    qrx::PlayerManager::send(qrx::PlayerEvent::TREASURE_CHANGE);
    EXPECT_TRUE(dialog->itemOf("FireBall")->soldShown());
    tapOn(*dialog->closeBtn);
    run(0.5);
    // The emeralds go meanwhile: FireBall can no longer be paid for.
    player().spendCollection(5, "treasure1", "test");
    open();
    EXPECT_EQ(dialog->selectedPowerUps(), (Picks{"StarFallBomb", "ScrambleBomb"}));
    EXPECT_EQ(slotTypes(), (std::vector<std::string>{"StarFallBomb", "ScrambleBomb", ""}));
    EXPECT_FALSE(dialog->itemOf("FireBall")->soldShown());
    EXPECT_TRUE(dialog->itemOf("FireBall")->canUse());
    play();
    run(3);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0], (Picks{"StarFallBomb", "ScrambleBomb"}));
    EXPECT_EQ(handed[0], (std::vector<std::string>{"ScrambleBomb", "StarFallBomb"}));
    EXPECT_EQ(player().gold(), 940);
    EXPECT_EQ(treasure("treasure2"), 0);
    EXPECT_EQ(treasure("treasure1"), 0);
}

// A price that can no longer be paid when the spending runs (the coins went
// during the flight) is dropped rather than spent down to 0 and handed over.
TEST_F(Selection, PricesAreCheckedAgainBeforeSpending) {
    record().setGold(130);
    open();
    pick("StarFallBomb");
    pick("Super");
    play();
    record().setGold(70);
    run(3);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0], Picks{"StarFallBomb"});
    EXPECT_EQ(handed[0], std::vector<std::string>{"StarFallBomb"});
    EXPECT_EQ(player().gold(), 10);
}

// The reminder of a player who picks nothing: shown while the flag is below
// the maximum (0 never, -1 always), and its "play without" goes on with the round.
TEST_F(Selection, TheReminderFollowsItsLimit) {
    struct Case {
        int max, presses, reminders;
    };
    for (const Case c : {Case{0, 1, 0}, Case{5, 6, 5}, Case{-1, 7, 7}}) {
        SCOPED_TRACE(c.max);
        qrx::GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX = c.max;
        player().setFlag(PowerUpSelectionDialog::PLAYER_PLAY_TIME, 0);
        reminders = 0;
        rounds.clear();
        open();
        for (int i = 0; i < c.presses && rounds.empty(); ++i) {
            play();
            run(3);
        }
        EXPECT_EQ(reminders, c.reminders);
        EXPECT_EQ(rounds.size(), c.max == -1 ? 0u : 1u);
        EXPECT_EQ(player().getFlag(PowerUpSelectionDialog::PLAYER_PLAY_TIME).get<int>(), c.reminders);
    }
    // "Play without" runs the round.
    ASSERT_TRUE(playWithout);
    playWithout();
    run(3);
    EXPECT_EQ(rounds.size(), 1u);
}

// The automatic Play and a press 0.5 s later run the flow once: one spend.
TEST_F(Selection, TheAutomaticPlayAndAPressSpendOnce) {
    qrx::GameConfig::ENABLE_POWERUP_CUT = true;
    record().setXp(5);  // "StarFallBomb" opens at 0: the cut needs it locked
    dialog = platform::ArtLibrary::getInstance().createAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
    ASSERT_TRUE(dialog);
    auto list = offer();
    list[1].lockNumber = 50;
    dialog->setData(
        list, [this](const Picks& p) { rounds.push_back(p); }, nullptr, nullptr);
    dialog->show();
    run(0.75);
    play();  // 0.75 s after the opening, inside the automatic Play's 1 s
    EXPECT_TRUE(dialog->playing()) << "the press started Play";
    run(4);
    EXPECT_EQ(rounds.size(), 1u);
    EXPECT_EQ(player().energy(), 20);
    const auto c = counts("ui", "dialog", "power_up");
    EXPECT_EQ(std::count(c.begin(), c.end(), "play|click|"), 1) << "the flow of Play ran once";
    qrx::GameConfig::ENABLE_POWERUP_CUT = false;
}

// Nothing is spent before the energy has flown and the text has risen; short
// of energy, the ask opens and nothing counts as Play.
TEST_F(Selection, NothingIsSpentBeforeTheEnergyHasFlown) {
    auto hud = makeHud();
    ASSERT_TRUE(hud);
    ASSERT_EQ(qrx::HUD::current(), hud);
    open();
    pick("StarFallBomb");
    play();
    run(2.0);  // the flight takes 1.2 s, the text 1 s
    EXPECT_EQ(player().gold(), 1000);
    EXPECT_EQ(player().energy(), 25);
    EXPECT_TRUE(dialog->playing());
    run(0.6);
    EXPECT_EQ(player().gold(), 940);
    EXPECT_EQ(player().energy(), 20);
    EXPECT_EQ(rounds.size(), 1u);

    record().setEnergy(4);
    open();
    play();
    run(3);
    EXPECT_EQ(asks, std::vector<std::string>{"energy power_up_select"});
    EXPECT_EQ(rounds.size(), 1u);
    const auto c = counts("ui", "dialog", "power_up");
    EXPECT_EQ(std::count(c.begin(), c.end(), "play|click|"), 1);
}

// The dialog sorts its own copy: the configuration's list keeps its order.
TEST_F(Selection, TheConfigurationsListKeepsItsOrder) {
    // The shipped list, with the first power-up moved to the end: out of lock order.
    std::string config = qrxtest::readFile(QRX_ASSETS_DIR "/configs/Config.xml");
    const auto at = config.find("<Property name=\"Super\" gem=");
    ASSERT_NE(at, std::string::npos);
    const auto end = config.find('\n', at);
    const std::string line = config.substr(at, end - at);
    config.erase(at, end - at + 1);
    const auto last = config.find('\n', config.find("<Property name=\"ScrambleBomb\" gem="));
    config.insert(last + 1, line + "\n");
    qrx::GameConfig().loadConfigWithText(config);
    ASSERT_EQ(qrx::GameConfig::powerUpItems().back().type, "Super");
    auto fresh = platform::ArtLibrary::getInstance().createAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
    ASSERT_TRUE(fresh);
    std::vector<std::string> before, after;
    for (const auto& r : qrx::GameConfig::powerUpItems()) before.push_back(r.type);
    fresh->setData(qrx::GameConfig::powerUpItems(), nullptr, nullptr, nullptr);
    for (const auto& r : qrx::GameConfig::powerUpItems()) after.push_back(r.type);
    EXPECT_EQ(before, after);
    ASSERT_GE(fresh->powerUps().size(), 2u);
    EXPECT_TRUE(std::is_sorted(fresh->powerUps().begin(), fresh->powerUps().end(),
                               [](const auto& a, const auto& b) { return a.lockNumber < b.lockNumber; }));
}

// A cell shows its price when open, the level (or "?") when locked; its tip
// tells the missing experience in red; "unOpen" stays locked.
TEST_F(Selection, CellsShowPricesLocksAndTips) {
    open();
    auto* starFall = dialog->itemOf("StarFallBomb");
    EXPECT_FALSE(starFall->isLock());
    EXPECT_EQ(starFall->header->digitalTxt->text(), "60");
    EXPECT_EQ(starFall->header->icon->currentFrameLabel(), "gold");
    EXPECT_EQ(dialog->itemOf("ScrambleBomb")->header->icon->currentFrameLabel(), "treasure2");
    auto* locked = dialog->itemOf("SplatterBomb");
    EXPECT_TRUE(locked->isLock());
    EXPECT_TRUE(locked->lockShown());
    EXPECT_NE(locked->header->lockTxt->text().find('?'), std::string::npos);
    EXPECT_FALSE(locked->header->digitalTxt->visible());
    auto tip = locked->getToolTipObject();
    ASSERT_TRUE(tip);
    EXPECT_TRUE((*tip)["isRed"].get<bool>());
    EXPECT_NE((*tip)["desc"].get<std::string>().find("400"), std::string::npos);
    // Reaching the experience opens it at the next refresh.
    record().setXp(500);
    locked->refreshUI();
    EXPECT_FALSE(locked->isLock());
    EXPECT_FALSE(locked->lockShown());
    auto cell = platform::ArtLibrary::getInstance().createAs<PowerItem>("PowerItem");
    ASSERT_TRUE(cell);
    cell->setItemData(powerUp("Super", 10, "gold", 0, PowerUpValueObject::LOCK_NONE));
    cell->refreshUI();
    cell->playUnlock();
    EXPECT_TRUE(cell->isLock());
    EXPECT_EQ((*cell->getToolTipObject())["desc"], "");
}

// The HUD controller opens the selection from the registry with the
// configuration's power-ups and holds the drop-down open; Play hands the
// picks to the board's round and lets the drop-down go.
TEST_F(Selection, TheHudControllerOpensItAndPlayStartsTheRoundWithThePicks) {
    qrx::Global::uiManager = std::make_shared<qrx::UIManager>();
    // The browser registry serves the dialog once its package is in; here it is loaded already.
    qrx::Global::uiManager->RAD_DIALOG_CLASSES_MAP.erase("PowerUpSelectionDialog");
    auto ui = std::make_shared<qrx::UI>();
    qrx::Global::ui = ui;
    auto hud = makeHud();
    ASSERT_TRUE(hud);
    record().setXp(100000);
    qrx::GemBoxModel::choicePowerUps.reset();
    ui->showPowerUpSelectDialog(nullptr);
    auto d = qrx::Global::uiManager->getSingleDialogAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
    ASSERT_TRUE(d && d->filled());
    EXPECT_EQ(d->powerUps().size(), qrx::GameConfig::powerUpItems().size());
    EXPECT_TRUE(hud->treasureOpen());
    run(0.8);
    const std::string first = d->powerUps().front().type;
    tapOn(*d->itemOf(first));
    ASSERT_EQ(d->selectedPowerUps(), Picks{first});
    tapOn(*d->playBtn);
    run(3);
    ASSERT_TRUE(qrx::GemBoxModel::choicePowerUps);
    EXPECT_EQ(*qrx::GemBoxModel::choicePowerUps, Picks{first});
    EXPECT_FALSE(qrx::Global::firstPlay);
    run(1.6);
    EXPECT_FALSE(hud->treasureOpen());
    qrx::Global::ui.reset();
    qrx::Global::uiManager.reset();
}
