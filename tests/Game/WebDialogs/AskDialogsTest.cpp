/*
 * Opens the ask, reminder and out-of-sync dialogs on a test stage, taps their buttons and checks
 * what the player and the counters would see. A case opens a dialog with its data, taps, lets time
 * run so the slide out can finish, then looks at the stage and at whatever came up next. Callbacks
 * write down how many closes had happened when they ran, which turns the order of callback and
 * close into a plain string comparison. The close counter and the recorded page calls belong to
 * the fixture, so tests that loop over several cases clear what they use before each opening.
 */
#include "Engine/Config.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Display/Dialogs/Ask/AskForEnergyDialog.h"
#include "Game/Display/Dialogs/Ask/AskForHelpDialog.h"
#include "Game/Display/Dialogs/Ask/CustomMessageDialog.h"
#include "Game/Display/Dialogs/Ask/OOSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/AppPage.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Models/SeenFlagDefinitions.h"
#include "QLocalization/QLoc.h"
#include "WebDialogsFixture.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

using QLocalization::QLoc;
using qrx::AskForEnergyDialog;
using qrx::AskForHelpDialog;
using qrx::CustomMessageDialog;
using qrx::OOSDialog;

namespace {

class AskDialogs : public webdialogtest::WebDialogsTest {
protected:
    // Expected texts are looked up by key instead of being spelled out, so rewording a text leaves
    // these tests alone.
    std::string dialogText(const char* key) { return QLoc::t("Dialogs", key); }
    /// The selector the Ask opened: its kind, title and the source it counts under.
    void expectItemSelector(const std::string& item, const std::string& source) {
        // A failed assertion leaves only this helper, not the test that called it, so nothing
        // after the call may depend on the selector.
        auto selector = shownAs<qrx::MFSDialog>();
        ASSERT_TRUE(selector) << "the friend selector is up";
        EXPECT_EQ(selector->counterKind(), "ask_for_gift");
        const auto info = qrx::GameConfig::getGameItemInfoByName(item);
        EXPECT_EQ(selector->titleTxt->text(), dialogText(info.attribute("textAskMFSTitle").value()));
        // Every field of every record is compared, so the check does not depend on which column
        // holds the source.
        bool counted = false;
        for (const auto& r : counts())
            for (const auto& v : r) counted = counted || v == source;
        EXPECT_TRUE(counted) << "the selector counts under " << source;
    }
};

}  // namespace

// A treasure short shows its cash price on Buy, coins the coin store; the
// Buy calls back once, with the type and amount, after the dialog's close,
// however often it is pressed while the dialog slides out.
TEST_F(AskDialogs, AskForHelpOffersTheRightBuyAndCallsBackOnceAfterClosing) {
    // The label is read in two ways: as the literal price when cashButton is true, and as a text
    // key when it is false.
    struct Case {
        const char* item;
        int amount;
        bool cashButton;
        const char* label;
        const char* title;
    };
    // The treasure case shows "2" and must report "buy FireBall 2 after 1 close"; the coin case
    // must report "buy FireBall -1 after 1 close". The callback thus gets the type and amount from
    // the data unchanged, -1 included, and not the item's name.
    for (const Case c : {Case{"treasure1", 2, true, "2", "UI_Dialog_AskForHelp_Title"},
                         Case{"coin_50", -1, false, "AFE_Button_Buy_Text", "UI_Dialog_AskForHelp_Title_2"}}) {
        SCOPED_TRACE(c.item);
        std::vector<std::string> order;
        // The counter is a fixture member, so the close of the first case would otherwise show up
        // in the second.
        closes = 0;
        auto d = open<AskForHelpDialog>(
            "AskForHelpDialog",
            AskForHelpDialog::Data{"FireBall", c.item, "the tip", c.amount, [&](const std::string& type, int amount) {
                                       order.push_back("buy " + type + " " + std::to_string(amount) + " after " +
                                                       std::to_string(closes) + " close");
                                   }});
        ASSERT_TRUE(d);
        // Attached before the first tap so that no close is missed, and kept in a variable because
        // the connection is scoped and ends with it.
        auto conn = d->addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
        EXPECT_NEAR(d->x(), AskForHelpDialog::DEST_X, 0.01);
        EXPECT_NEAR(d->y(), AskForHelpDialog::DEST_Y, 0.01);
        EXPECT_EQ(d->tip_txt->text(), "the tip");
        EXPECT_EQ(d->titleTxt->text(), dialogText(c.title));
        EXPECT_EQ(d->askBtn->text(), dialogText("AFH_Button_Text"));
        EXPECT_EQ(d->buyBtn->visible(), c.cashButton);
        EXPECT_EQ(d->btnBuyCoin->visible(), !c.cashButton);
        auto& buy = c.cashButton ? *d->buyBtn : *d->btnBuyCoin;
        EXPECT_EQ(buy.text(), c.cashButton ? std::string(c.label) : dialogText(c.label));
        // The first tap is the one that counts. The second Buy and the Ask arrive 0.2 later, while
        // the dialog is still sliding out, and must change neither the callback list nor the close
        // count.
        tapOn(buy);
        run(0.2);
        tapOn(buy);
        tapOn(*d->askBtn);
        const std::string expected = "buy FireBall " + std::to_string(c.amount) + " after 1 close";
        EXPECT_EQ(order, std::vector<std::string>{expected});
        EXPECT_EQ(closes, 1);
        // Lets the slide finish first, because only then can a selector opened by the late Ask be
        // ruled out.
        run(0.6);
        EXPECT_FALSE(d->stage());
        EXPECT_FALSE(shown()) << "no selector opened by the late Ask";
    }
}

// Ask closes the dialog and opens the friend selector for an item request of the item.
TEST_F(AskDialogs, AskForHelpAsksFriendsForTheItem) {
    // Stays false unless Ask wrongly goes through the Buy callback.
    bool bought = false;
    auto d = open<AskForHelpDialog>(
        "AskForHelpDialog",
        AskForHelpDialog::Data{"FireBall", "treasure1", "tip", 3, [&](const std::string&, int) { bought = true; }});
    ASSERT_TRUE(d);
    tapOn(*d->askBtn);
    run(0.8);
    EXPECT_FALSE(bought);
    EXPECT_FALSE(d->stage());
    expectItemSelector("treasure1", qrx::DialogCount::S_ASK_FOR_HELP);
}

// How the energy ask was left is counted: the close button as "close", Ask
// and Buy as "closed_logic" and then their own action; Ask opens the
// selector for energy, Buy the store on its energy tab. Each showing starts
// with the close marker clear.
TEST_F(AskDialogs, AskForEnergyCountsHowItWasLeft) {
    // The counts are the full expected list in order, so an extra or repeated record fails as well
    // as a missing one.
    struct Case {
        const char* press;
        std::vector<std::string> counts;
    };
    for (const Case& c : {Case{"close", {"show", "close"}}, Case{"ask", {"show", "closed_logic", "request"}},
                          Case{"buy", {"show", "closed_logic", "AddEnergy"}}}) {
        SCOPED_TRACE(c.press);
        // The previous case may have left the selector or the store up. It is closed and given
        // time to go before the records are cleared, so that nothing it counts on leaving reaches
        // this case; the clearing must in turn precede the opening, which counts "show".
        engine::PopupQueueManager::getInstance().closeShownDialogs();
        run(0.6);
        page.clear();
        auto d = open<AskForEnergyDialog>("AskForEnergyDialog", AskForEnergyDialog::Data{"power_up_select"});
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->closeButtonUsed());
        EXPECT_EQ(d->askBtn->text(), dialogText("AFE_Button_Text"));
        EXPECT_EQ(d->buyBtn->text(), dialogText("AFE_Button_Buy_Text"));
        EXPECT_EQ(d->tip_txt->text(), dialogText("AFE_ToolTip"));
        // Held as a std::string so that the comparisons below compare text and not pointers.
        const std::string press = c.press;
        // The buttons have different types, so the branches are cast to their common base to give
        // the conditional one reference type.
        auto& button = press == "close" ? static_cast<platform::DisplayObject&>(*d->closeBtn)
                       : press == "ask" ? static_cast<platform::DisplayObject&>(*d->askBtn)
                                        : *d->buyBtn;
        // The second tap comes during the slide out and must add no record.
        tapOn(button);
        tapOn(button);
        std::vector<std::string> counted;
        // In these records field 2 is the action and field 4 the source given at opening. For
        // "ask" the collected actions are "show", "closed_logic", "request".
        for (const auto& r : counts())
            if (r[0] == "dialog" && r[1] == "AskForEnergy") {
                counted.push_back(r[2]);
                EXPECT_EQ(r[4], "power_up_select");
            }
        EXPECT_EQ(counted, c.counts);
        run(0.8);
        EXPECT_FALSE(d->stage());
        if (press == "ask") expectItemSelector("energy_3", qrx::DialogCount::S_ASK_FOR_ENERGY);
        if (press == "buy") {
            auto store = shownAs<qrx::ShopDialog>();
            ASSERT_TRUE(store) << "the store is up";
            EXPECT_EQ(store->type(), qrx::ShopDialog::BUY_ENERGY);
            EXPECT_EQ(store->source(), "power_up_select");
        }
    }
}

// The reminder calls the chosen callback once, before its close, and counts
// under the selection's names with the genus of a player's first round.
TEST_F(AskDialogs, TheReminderCallsTheChoiceOnceAndCountsTheFirstRound) {
    struct Case {
        bool seenFirstPlay;
        const char* genus;
        bool playWith;
    };
    // A player who has not seen the first play is counted under "play_round_1" and one who has
    // under an empty genus. The two cases also choose different buttons, so both callbacks are
    // covered.
    for (const Case c : {Case{false, "play_round_1", false}, Case{true, "", true}}) {
        SCOPED_TRACE(c.seenFirstPlay);
        // Set before the opening, because the "show" record must already carry the genus.
        player().setSeenFlag(qrx::SeenFlagDefinitions::SEEN_FLAG_FIRST_PLAY, c.seenFirstPlay);
        page.clear();
        std::vector<std::string> calls;
        closes = 0;
        // Each callback notes the close count at its call. "with after 0" means it ran before the
        // close, the opposite of the Buy callback in AskForHelpDialog, which runs after it.
        auto d = open<CustomMessageDialog>(
            "CustomMessageDialog",
            CustomMessageDialog::Data{[&] { calls.push_back("without after " + std::to_string(closes)); },
                                      [&] { calls.push_back("with after " + std::to_string(closes)); }, "message",
                                      "Without", "With"});
        ASSERT_TRUE(d);
        auto conn = d->addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
        EXPECT_EQ(d->txt->text(), "message");
        EXPECT_EQ(d->playWithOutBtn->text(), "Without");
        EXPECT_EQ(d->playWithBtn->text(), "With");
        EXPECT_NEAR(d->scaleX(), 1, 1e-9) << "grown to full size";
        auto& chosen = c.playWith ? *d->playWithBtn : *d->playWithOutBtn;
        auto& other = c.playWith ? *d->playWithOutBtn : *d->playWithBtn;
        tapOn(chosen);
        // The other button is pressed after the choice is made and must add neither a call, a
        // close nor a record.
        tapOn(other);
        EXPECT_EQ(calls, std::vector<std::string>{std::string(c.playWith ? "with" : "without") + " after 0"});
        EXPECT_EQ(closes, 1);
        std::vector<std::string> counted;
        for (const auto& r : counts())
            if (r[0] == "ui" && r[1] == "dialog" && r[2] == "power_up" && r[3] == "power_up_remind") {
                counted.push_back(r[4]);
                EXPECT_EQ(r[5], c.genus);
            }
        EXPECT_EQ(counted, (std::vector<std::string>{"show", c.playWith ? "play_with" : "play_without"}));
        run(0.5);
        EXPECT_FALSE(d->stage());
    }
}

// OK reloads the game's own page once, by restarting in-process, and stays
// disabled; the notice has no close.
TEST_F(AskDialogs, TheOutOfSyncOkRestartsTheGameOnce) {
    engine::Config::SN_APP_URL = "https://apps.example.test/quarrix/";
    int restarts = 0;
    // Replaces the real restart with a counter, so the test process keeps running and repeated
    // calls can be seen.
    qrx::AppPage::restart().install(qrxtest::wiringKey(), [&] { ++restarts; });
    std::vector<std::string> opened;
    // Records each address instead of opening it. The handler refers to a local list, so it must
    // not outlive this test.
    engine::Utilities::navigateHandler = [&](const std::string& url, const std::string&) { opened.push_back(url); };
    auto d = open<OOSDialog>("OOSDialog");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->closeBtn->visible());
    EXPECT_EQ(d->ok_btn->text(), dialogText("OkButton"));
    EXPECT_EQ(d->titleTxt->text(), dialogText("UI_Dialog_OOS_Title"));
    EXPECT_EQ(d->descTxt->text(), dialogText("UI_Dialog_OOS_Desc"));
    tapOn(*d->ok_btn);
    tapOn(*d->ok_btn);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(d->ok_btn->enabled());
    // Has to be checked before the redirect below, which does add an entry.
    EXPECT_TRUE(opened.empty()) << "the game's own page is never handed to a browser";
    EXPECT_TRUE(d->stage()) << "it stays while the game reloads";
    // Another page of the application goes to the browser, checked.
    qrx::AppPage::redirect("help.html");
    // The page name is appended to the application address set at the top of the test.
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example.test/quarrix/help.html"});
    // The handler is static and would otherwise keep a reference to a list that is gone once the
    // test returns.
    engine::Utilities::navigateHandler = nullptr;
}
