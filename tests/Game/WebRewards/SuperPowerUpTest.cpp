// The browser's super power-up picker on a 760 x 600 stage: its paged row of
// four cells, the level lock, buying for cash, the one choice it keeps, the
// tip on roll-over and the entrance showing the choice; and the names they
// ask of the shipped content.
#include <pugixml.hpp>

#include <regex>
#include <set>

#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/SuperPowerUpConfig.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/UIManager.h"
#include "RewardsFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"

using qrx::PowerUpItem;
using qrx::SuperPowerUpDialog;

namespace {

/// The shipped configuration with its super power-up table replaced by `rows`.
std::string withSuperPowerUps(const std::string& rows) {
    // [\s\S] is used because a dot does not match line breaks in this regex grammar. The lazy *?
    // ends the match at the first closing tag; a greedy one would run on to the last and swallow
    // the tables in between.
    static const std::regex table(R"(<BasicConfig name="superPowerUps">[\s\S]*?</BasicConfig>)");
    // If nothing matches, the text comes back unchanged and the shipped table stays. The
    // replacement is a format string, so a dollar sign in `rows` could be read as a reference to
    // the match.
    return std::regex_replace(rewardstest::shippedConfig(), table,
                              "<BasicConfig name=\"superPowerUps\">" + rows + "</BasicConfig>");
}

// Builds one table entry whose other names all derive from `name`: row("a") gives the pictures
// a_small, a_large and a_tip, the tip key Tip_a, level 1 and a price of 10. Values go in
// unescaped, so a name must hold no quotes or markup.
std::string row(const std::string& name, int level = 1, int cash = 10) {
    return "<Property name=\"" + name + "\" printName=\"" + name + "\" textureSmall=\"" + name +
           "_small\" textureLarge=\"" + name + "_large\" imgTip=\"" + name + "_tip\" tip=\"Tip_" + name +
           "\" requiredLevel=\"" + std::to_string(level) + "\" cash=\"" + std::to_string(cash) + "\"/>";
}

// Adds the picker's needs to the reward fixture: a freshly loaded configuration, the two art
// packages, a UI object and a record of each economy update.
struct SuperPowerUps : rewardstest::RewardsFixture {
    explicit SuperPowerUps(const std::string& config = rewardstest::shippedConfig()) : RewardsFixture(config) {
        // A later document adds to the tables: the one given is loaded alone.
        qrx::GameConfig::reset();
        // The base constructor has already loaded this same text for its own start-up. After the
        // reset it has to be loaded once more, or the tables would stay empty.
        qrx::GameConfig().loadConfigWithText(config);
        // Comes before any test asks for the picker or the entrance, whose symbols are in these
        // packages.
        loadWebArt({"superPowerUpEntrance", "SuperPowerTips"});
        qrx::Global::ui = std::make_shared<qrx::UI>();
        economy = player().economyUpdate.add([this](const qrx::EconomyUpdate& u) { spends.push_back(u); });
    }
    // A derived destructor's body runs before the base destructor, so the UI is released while the
    // stage and the managers it may use are still set.
    ~SuperPowerUps() override { qrx::Global::ui.reset(); }

    /// The picker, shown and scaled in.
    SuperPowerUpDialog& picker() {
        auto& d = qrx::UI::current()->superPowerUpDialog();
        EXPECT_TRUE(d);
        d->show();
        // Taps and hovers aim at bounds measured on the stage, so the scaling must have ended
        // before a test points at a cell.
        run(800);
        return *d;
    }
    /// The cells of the shown page, left to right.
    static std::vector<PowerUpItem*> cells(SuperPowerUpDialog& d) {
        // Padding cells are included, with no entry, so a short table still yields a full row.
        std::vector<PowerUpItem*> out;
        for (const auto& o : d.list->displayedItems()) out.push_back(dynamic_cast<PowerUpItem*>(o.get()));
        return out;
    }
    // Looks at the shown page only. A name on another page gives null, which is why the tests
    // assert the result before reading its parts.
    static PowerUpItem* cellOf(SuperPowerUpDialog& d, const std::string& name) {
        for (auto* c : cells(d))
            if (c && c->entry() && c->entry()->name == name) return c;
        return nullptr;
    }
    // Joins the page into one string for comparison, with a dash for each cell without an entry:
    // two entries in four cells read "a,b,-,-".
    static std::string names(SuperPowerUpDialog& d) {
        std::string out;
        for (auto* c : cells(d)) out += (out.empty() ? "" : ",") + (c->entry() ? c->entry()->name : std::string("-"));
        return out;
    }
    /// The pointer moved onto the middle of an object.
    void hover(const platform::DisplayObject& o) {
        // Measured in the stage's coordinates, the ones the pointer moves in: an object at x 100
        // with width 40 is hovered at x 120.
        auto b = o.getBounds(&driver.stage());
        driver.move(b.x + b.width / 2, b.y + b.height / 2);
        driver.step();
    }
    /// Level `level` reached.
    void reachLevel(int level) {
        // Tries 0, 10, 20 and so on until the configured curve gives at least the level asked for.
        // The level must be one the curve reaches, or the loop has no end.
        int xp = 0;
        while (qrx::GameConfig::getLevelByXP(xp) < level) xp += 10;
        // Stores the level along with the experience, so both agree when the cells decide on their
        // locks.
        reachXp(xp);
    }
    int owned(const std::string& name) { return player().collections.getSuperPowerUpCount(name); }
    std::vector<std::string> chosen() {
        std::vector<std::string> out;
        // Each name is paired with a flag, and only names whose flag is set count as chosen.
        for (const auto& [name, on] : player().chosenSuperPowerUps)
            if (on) out.push_back(name);
        return out;
    }

    // Filled by the listener the constructor adds, one element per economy update, so its size
    // tells how many purchases were reported.
    std::vector<qrx::EconomyUpdate> spends;
    // Declared after `spends` and therefore destroyed before it: the listener's handle goes first,
    // then the vector the listener writes to.
    platform::ScopedConnection economy;
};

// Two entries more than the row has cells, all at level 1 and 10 cash, so the row has to page.
struct SixSuperPowerUps : SuperPowerUps {
    SixSuperPowerUps()
        : SuperPowerUps(withSuperPowerUps(row("a") + row("b") + row("c") + row("d") + row("e") + row("f"))) {}
};

// Two entries fewer than the row has cells, so the row has to pad.
struct TwoSuperPowerUps : SuperPowerUps {
    TwoSuperPowerUps() : SuperPowerUps(withSuperPowerUps(row("a") + row("b"))) {}
};

}  // namespace

TEST_F(SixSuperPowerUps, TheRowShowsFourCellsAndTheRightButtonTheLastFour) {
    auto& d = picker();
    EXPECT_EQ(names(d), "a,b,c,d");
    EXPECT_FALSE(d.leftBtn->isEnabled());
    tapOn(*d.rightBtn);
    // With six entries and four cells the furthest start is the third entry, 6 - 4 = 2 counted
    // from zero. A full page step would have shown "e,f,-,-".
    EXPECT_EQ(names(d), "c,d,e,f") << "never a partly empty last page";
    EXPECT_FALSE(d.rightBtn->isEnabled());
    // Going back is held at the start in the same way, so one press returns from c to a.
    tapOn(*d.leftBtn);
    EXPECT_EQ(names(d), "a,b,c,d");
}

TEST_F(TwoSuperPowerUps, FewerThanFourArePaddedWithEmptyCellsThatIgnoreRefreshes) {
    auto& d = picker();
    ASSERT_EQ(names(d), "a,b,-,-");
    // The refresh reaches the padding cells too; the loop below checks that it does not bring
    // their icon area or buy button into view.
    d.refreshData();
    for (auto* c : cells(d)) {
        SCOPED_TRACE(c->entry() ? c->entry()->name : "empty");
        EXPECT_EQ(c->mcTop->visible(), c->entry().has_value());
        EXPECT_EQ(c->btnBuy->visible(), c->entry().has_value());
    }
    EXPECT_FALSE(d.rightBtn->isEnabled());
}

TEST_F(SuperPowerUps, ANewPlayerOwnsThreeKalithRushesAndCellsReadTheShippedEntries) {
    // Level 8 is the highest requirement among the entries used here, so no lock hides a count.
    reachLevel(8);
    auto& d = picker();
    // The table's order: by name.
    EXPECT_EQ(names(d), "super_big_finish,super_kalith_rush,super_time_freeze,-");
    auto* rush = cellOf(d, "super_kalith_rush");
    ASSERT_TRUE(rush);
    // The count comes from the new player's own collection; nothing has been bought in this test.
    EXPECT_EQ(rush->numTxt->text(), "3");
    EXPECT_EQ(rush->powerUpTxt->text(), "Super Kalith Rush");
    EXPECT_EQ(rush->btnBuy->text(), "12");
    EXPECT_EQ(rush->iconHolder->numChildren(), 1) << "its small icon";
    EXPECT_EQ(cellOf(d, "super_time_freeze")->numTxt->text(), "0");
}

TEST_F(SuperPowerUps, BelowItsLevelACellIsLockedWithoutTipOrBuyButStillSelectsWhenOwned) {
    // Exactly the level the rush requires, which shows that the limit is inclusive: 5 opens a
    // level 5 entry, while the level 8 one stays locked.
    reachLevel(5);
    auto& d = picker();
    auto* finish = cellOf(d, "super_big_finish");  // level 8
    auto* rush = cellOf(d, "super_kalith_rush");   // level 5
    ASSERT_TRUE(finish && rush);
    EXPECT_TRUE(finish->mcLocked->visible());
    EXPECT_FALSE(finish->mcNum->visible());
    EXPECT_FALSE(finish->btnBuy->isEnabled());
    EXPECT_EQ(finish->lockedTxt->text(), "Unlocks at level 8");
    EXPECT_FALSE(rush->mcLocked->visible());
    EXPECT_TRUE(rush->btnBuy->isEnabled());
    // More than enough money, so an unchanged balance after the press can only come from the lock.
    data().setCash(100);
    tapOn(*finish->btnBuy);
    EXPECT_EQ(owned("super_big_finish"), 0);
    EXPECT_EQ(data().cash(), 100);
    hover(*finish->mcTop);
    EXPECT_FALSE(d.tip()->parent()) << "no tip over a locked cell";
    // Owned while locked: a press on its icon still chooses it.
    player().collections.boughtOneSuperPowerUp("super_big_finish");
    // The item was added straight to the collection, so the cells are told to read their counts
    // again before the press.
    d.refreshData();
    tapOn(*finish->iconHolder);
    EXPECT_EQ(chosen(), std::vector<std::string>{"super_big_finish"});
}

TEST_F(SuperPowerUps, BuyingSpendsCashWithItsReasonAndAddsOneOrAsksThePageForCash) {
    reachLevel(8);
    // Enough for one at 10 but not for two: 15 - 10 leaves 5, which sets up the refused second
    // purchase below.
    data().setCash(15);
    auto& d = picker();
    auto* freeze = cellOf(d, "super_time_freeze");  // 10 cash
    ASSERT_TRUE(freeze);
    tapOn(*freeze->btnBuy);
    EXPECT_EQ(data().cash(), 5);
    EXPECT_EQ(owned("super_time_freeze"), 1);
    EXPECT_EQ(freeze->numTxt->text(), "1");
    // Asserted, since the next lines index the first element.
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0].currency, "cash");
    EXPECT_EQ(spends[0].goods, "super_power_up|super_time_freeze") << "the statistics tell these purchases apart";
    EXPECT_EQ(spends[0].source, "super_power_up|super_time_freeze|super_power_up_dialog");
    // Too little for a second: nothing changes and the page opens its buy-cash page.
    pageCalls.clear();
    // The recorded page calls were emptied just before, so whatever is found afterwards was caused
    // by this press.
    tapOn(*freeze->btnBuy);
    EXPECT_EQ(data().cash(), 5);
    EXPECT_EQ(owned("super_time_freeze"), 1);
    EXPECT_EQ(spends.size(), 1u);
    ASSERT_FALSE(pageCalls.empty());
    EXPECT_EQ(pageCalls.back().first, "callPaymentFrame");
}

TEST_F(SuperPowerUps, OnlyOneChoiceIsKeptAndTheEntranceShowsIt) {
    reachLevel(8);
    // The UI hands over the entrance without a place on the stage, so the test positions it and
    // adds it itself; taps need it there.
    auto& entrance = qrx::UI::current()->superPowerUpEntrance();
    ASSERT_TRUE(entrance);
    entrance->setX(250);
    entrance->setY(520);
    driver.stage().addChild(entrance);
    // Owning is not choosing: the new player has three rushes, yet the entrance shows no
    // selection.
    EXPECT_FALSE(entrance->imgSelected->visible());
    tapOn(*entrance->okBtn);
    run(800);
    auto& d = *qrx::UI::current()->superPowerUpDialog();
    ASSERT_TRUE(d.stage()) << "the entrance's button opens the picker";
    // None owned: the press chooses nothing.
    tapOn(*cellOf(d, "super_time_freeze")->iconHolder);
    // A press on the icon needs at least one owned item, and the count of the time freeze is still
    // 0.
    EXPECT_TRUE(chosen().empty());
    tapOn(*cellOf(d, "super_kalith_rush")->iconHolder);
    EXPECT_EQ(chosen(), std::vector<std::string>{"super_kalith_rush"});
    EXPECT_EQ(owned("super_kalith_rush"), 3) << "choosing spends none";
    // Gives the closing animation its time; the dialog and its backdrop leave the stage only when
    // it is over.
    run(600);
    EXPECT_FALSE(d.stage()) << "the picker went";
    EXPECT_FALSE(d.backdrop()) << "and its backdrop";
    EXPECT_TRUE(entrance->imgSelected->visible());
    EXPECT_EQ(entrance->powerNameTxt->text(), "Super Kalith Rush");
    EXPECT_EQ(entrance->iconHolder->numChildren(), 1);
    // A second choice replaces the first; the first cell's mark goes.
    player().collections.boughtOneSuperPowerUp("super_big_finish");
    tapOn(*entrance->okBtn);
    run(800);
    // The picker reopens with the kept choice marked. `d` is still used here, so the test expects
    // the same dialog to be shown again, not a new one.
    EXPECT_TRUE(cellOf(d, "super_kalith_rush")->mcSelected->visible());
    tapOn(*cellOf(d, "super_big_finish")->iconHolder);
    EXPECT_EQ(chosen(), std::vector<std::string>{"super_big_finish"});
    // Checked without running a frame: the press itself updates the entrance, before the picker
    // has finished closing. One child means the icon was replaced and not stacked on the old one.
    EXPECT_EQ(entrance->iconHolder->numChildren(), 1) << "the old icon left";
    EXPECT_EQ(entrance->powerNameTxt->text(), "Super Big Finish");
    d.refreshData();
    EXPECT_FALSE(cellOf(d, "super_kalith_rush")->mcSelected->visible());
    EXPECT_TRUE(cellOf(d, "super_big_finish")->mcSelected->visible());
    // Closed without a choice, the entrance keeps what was chosen.
    tapOn(*entrance->okBtn);
    run(800);
    // Leaves through the close button, with no cell pressed, so the earlier choice must survive.
    tapOn(*d.closeBtn);
    run(600);
    EXPECT_FALSE(d.stage());
    EXPECT_EQ(entrance->powerNameTxt->text(), "Super Big Finish");
}

TEST_F(SuperPowerUps, RollingOverACellShowsItsTipAboveItAndRollingOutTakesItAway) {
    reachLevel(8);
    auto& d = picker();
    auto* freeze = cellOf(d, "super_time_freeze");
    ASSERT_TRUE(freeze);
    hover(*freeze->mcTop);
    auto& tip = *d.tip();
    // The tip is a child of the list, which puts its position in the same coordinates as the
    // cell's and lets the sums below compare them directly.
    ASSERT_EQ(tip.parent(), d.list.get());
    EXPECT_EQ(d.list->getChildIndex(d.tip().get()), d.list->numChildren() - 1) << "on top";
    EXPECT_EQ(tip.headerTxt->text(), "Super Time Freeze");
    EXPECT_EQ(tip.bottomTxt->text(), "Freezes the clock for a while.");
    EXPECT_TRUE(tip.tipImage() && tip.tipImage()->parent());
    // Centred over the cell, then 7 to the left. A cell at x 200 with width 120 and a tip 180 wide
    // give 200 - 30 - 7 = 163.
    EXPECT_DOUBLE_EQ(tip.x(), freeze->x() + (freeze->width() - tip.width()) / 2 - 7);
    // The tip's lower edge overlaps the cell's top by 7: for a cell at y 0 and a tip 90 high, y is
    // -83 and the edge lies at 7.
    EXPECT_DOUBLE_EQ(tip.y(), freeze->y() - tip.height() + 7);
    // A point in the stage's corner, away from the row, so the pointer leaves the cell.
    driver.move(5, 5);
    driver.step();
    EXPECT_FALSE(tip.parent());
}

TEST_F(SuperPowerUps, TheirPackagesClassesPicturesAndTextsShip) {
    // Filled class by class, so a registry row that lists no classes leaves no key and would fail
    // the check below.
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto& p : qrx::UIManager::webPackages())
        for (const char* c : p.classes) rows[p.name].push_back(c);
    // Uses the symbol constants of the classes themselves, so a renamed constant is checked
    // against the art without a change here.
    for (const auto& [package, symbols] : std::map<std::string, std::vector<std::string>>{
             {"superPowerUpEntrance",
              {SuperPowerUpDialog::SYMBOL, qrx::SuperPowerEntrance::SYMBOL, PowerUpItem::SYMBOL}},
             {"SuperPowerTips", {qrx::TipDialog::SYMBOL}}}) {
        SCOPED_TRACE(package);
        EXPECT_TRUE(rows.count(package)) << "no registry row";
        for (const auto& s : symbols) EXPECT_TRUE(platform::ArtLibrary::getInstance().create(s)) << s;
    }
    // Every part the classes name is in the art.
    auto& art = platform::ArtLibrary::getInstance();
    auto cell = art.createAs<PowerUpItem>(PowerUpItem::SYMBOL);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->iconHolder && cell->mcNum && cell->mcLocked && cell->mcSelected && cell->mcTop);
    EXPECT_TRUE(cell->powerUpTxt && cell->numTxt && cell->lockedTxt && cell->soldTxt && cell->btnBuy);
    EXPECT_EQ(cell->soldTxt->text(), "Sold");
    auto entrance = art.createAs<qrx::SuperPowerEntrance>(qrx::SuperPowerEntrance::SYMBOL);
    ASSERT_TRUE(entrance);
    EXPECT_TRUE(entrance->okBtn && entrance->powerNameTxt && entrance->iconHolder && entrance->imgSelected);
    EXPECT_EQ(entrance->okBtn->text(), "Select");
    auto tip = art.createAs<qrx::TipDialog>(qrx::TipDialog::SYMBOL);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->headerTxt && tip->bottomTxt && tip->imgHolder);
    const auto& d = qrx::UI::current()->superPowerUpDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->list && d->leftBtn && d->rightBtn && d->closeBtn && d->tip());
    // Starts with the fixed dialog texts; the loop over the entries adds each one's tip key, so a
    // new entry brings its text check along.
    std::vector<std::pair<std::string, std::string>> keys = {
        {"Dialogs", "Dialog_Select_Text"}, {"Dialogs", "UI_Dialog_PUSelect_Sold"}, {"Dialogs", "Dialog_Unlock_Text"}};
    for (const auto& [name, node] : qrx::GameConfig::getAllSuperPowerUps()) {
        const auto e = qrx::SuperPowerUpEntry::fromConfig(node);
        SCOPED_TRACE(name);
        EXPECT_TRUE(qrx::SuperPowerUpConfig::getItemByName(name));
        EXPECT_GT(e.cash, 0);
        // Both the cell's icon and the tip's picture must be in the embedded assets under the
        // names the configuration gives.
        for (const auto& picture : {e.textureSmall, e.imgTip})
            EXPECT_TRUE(qrx::AssetEmbeds::phone800x480()->has(picture)) << picture;
        keys.emplace_back("PowerUpTips", e.tip);
    }
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml").c_str())) << locale;
        // Searches for the key inside its own package, as in
        // //pkg[@name='Dialogs']/string[@key='Dialog_Unlock_Text']. A node is enough to pass; its
        // wording is not compared.
        for (const auto& [pkg, key] : keys)
            EXPECT_TRUE(doc.select_node(("//pkg[@name='" + pkg + "']/string[@key='" + key + "']").c_str()))
                << locale << " " << pkg << "." << key;
    }
}
