// The message centre: state reports, background loads, where the page may
// go, and the view on the stage.
#include "Game/Display/ui/UI.h"
#include "Game/Events/InboxEvent.h"
#include "Game/Managers/InboxManager.h"
#include "MscFixture.h"
#include "config/Global.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/StageWebView.h"

namespace {

using namespace weeklytest;
using qrx::InboxEvent;
using qrx::InboxManager;

// Both inbox events are recorded with the count as it stands when they fire, which makes visible
// whether an event came before or after the count changed. The listeners are attached before any
// login, so the events of the first load are caught too.
struct InboxTest : MscFixture {
    InboxTest() {
        for (const char* t : {InboxEvent::InboxLoadedCompleted, InboxEvent::InboxCountChange})
            conns += inbox().addEventListener(t, [this, t](platform::Event&) {
                events.push_back(std::string(t) + " " + std::to_string(inbox().count));
            });
    }
    InboxManager& inbox() { return InboxManager::getInstance(); }
    std::vector<std::string> events;
    // Declared after `events`, so it is destroyed before the list its listeners write to.
    platform::ConnectionBag conns;
};

// The cases share one inbox and build on each other: only the first may expect the "loaded" event.
// The second repeats the count 3 and still expects a change event, so an equal count is reported
// again. Text that is no number counts as 0, 2.9 is cut to 2, and of two counts the first wins.
TEST_F(InboxTest, StateReportsOfTitlesAndAddresses) {
    struct Case {
        const char* text;
        std::vector<std::string> events;
    } cases[] = {
        // The first report says "loaded" before the count is taken.
        {"Message Center#count=3", {"InboxLoadedCompleted 0", "InboxCountChange 3"}},
        {"#count=3", {"InboxCountChange 3"}},
        {"#count=abc", {"InboxCountChange 0"}},
        {"#count=2.9:operations=energy_1,coin_10,treasure1", {"InboxCountChange 2"}},
        {"#operations=energy:count=4", {"InboxCountChange 4"}},
        {"#junk:count=5#count=9", {"InboxCountChange 5"}},
        {"no report", {}},
        {"Inbox#", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        inbox().readState(c.text);
        EXPECT_EQ(events, c.events);
        events.clear();
    }
}

TEST_F(InboxTest, LoadsAtLoginAndAcceptsAGift) {
    // Two gifts wait before the login, so the first load reports a count of 2 and accepting one
    // leaves 1.
    pages.addWaiting("f1", "me", "energy_3");
    pages.addWaiting("f2", "me", "coin_10");
    std::vector<std::string> accepted;
    pages.onAccept = [&](const qrxtest::MscRoutes::Gift& g) { accepted.push_back(g.from + ":" + g.item); };
    logOn("me", {}, false);  // the login starts the inbox
    ASSERT_TRUE(pagesServed(1));
    EXPECT_EQ(events, (std::vector<std::string>{"InboxLoadedCompleted 0", "InboxCountChange 2"}));
    const auto q = pages.received()[0];
    EXPECT_EQ(q.at("version"), "2");
    EXPECT_EQ(q.at("language"), "en_US");
    EXPECT_EQ(q.at("authToken"), TOKEN);
    auto view = inbox().webView();
    // The first link accepts the gift from f1, and the third leads to a foreign address.
    ASSERT_EQ(view->links().size(), 3u);
    EXPECT_EQ(view->text().find("document.title"), std::string::npos) << "scripts are neither shown nor run";
    // The foreign link goes nowhere and reports nothing.
    events.clear();
    view->navigate(view->links()[2].href);
    // A refused link raises no event to wait for, so the network is left to settle before checking
    // that nothing happened.
    settle();
    EXPECT_EQ(view->location(), inbox().loadUrl());
    EXPECT_EQ(pages.received().size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{});
    // Accepting a gift reports the new count.
    view->navigate(view->links()[0].href);
    ASSERT_TRUE(pagesServed(2));
    EXPECT_EQ(accepted, std::vector<std::string>{"f1:energy_3"});
    EXPECT_EQ(inbox().count, 1);
}

// The page is asked for once, but a redirect to another host ends the load: no "loaded" event and
// no count.
TEST_F(InboxTest, ForeignRedirectIsRefused) {
    pages.setFault("inbox", qrxtest::MscRoutes::Fault::ForeignRedirect);
    logOn("me", {}, false);
    ASSERT_TRUE(pagesServed(1));
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(inbox().count, 0);
}

TEST_F(InboxTest, AnEmptyTitleIsReloadedTenTimesAtMost) {
    pages.setFault("inbox", qrxtest::MscRoutes::Fault::EmptyTitle);
    logOn("me", {}, false);
    // Eleven calls are the first load plus ten reloads. Since `pagesServed` is content with more,
    // the exact count is checked again after settling, which would reveal a twelfth.
    ASSERT_TRUE(pagesServed(11));
    settle();
    EXPECT_EQ(pages.received().size(), 11u);
    // The counter is back at zero once the reloads are used up, so they do not count against a
    // later load.
    EXPECT_EQ(InboxManager::loadtimes(), 0);
    // A later load starts again, and a good page ends the run.
    pages.setFault("inbox", qrxtest::MscRoutes::Fault::None);
    // The refresh timer belongs to closing the inbox, so letting the time pass without `hide` must
    // not load anything.
    advance(InboxManager::REFRESH_MS);  // not closed yet: no refresh
    settle();
    EXPECT_EQ(pages.received().size(), 11u);
}

TEST_F(InboxTest, OpensUnderTheStripAndClosesIntoARefresh) {
    auto stage = std::make_shared<platform::Stage>(640, 960);
    auto top = std::make_shared<platform::Sprite>();
    // The view is expected inside the layer that carries this name, as the parent check below
    // shows.
    top->setName(qrx::UI::TOP_LAYER_NAME);
    stage->addChild(top);
    qrx::Global::stage = stage.get();
    logOn("me", {}, false);
    ASSERT_TRUE(pagesServed(1));
    inbox().show();
    inbox().show();  // once
    // The login's load plus one for opening; the second `show` finds the inbox already open.
    ASSERT_TRUE(pagesServed(2));
    EXPECT_TRUE(inbox().showing);
    auto view = inbox().webView();
    ASSERT_EQ(view->view()->parent(), top.get());
    EXPECT_EQ(view->viewPort().y, 42);
    inbox().hide();
    EXPECT_FALSE(inbox().showing);
    EXPECT_EQ(view->view()->parent(), nullptr);
    // Closing takes the view off the stage at once, while the reload follows only after this
    // interval. It is the third page.
    advance(InboxManager::REFRESH_MS);
    ASSERT_TRUE(pagesServed(3));
    // Logged out: the view does not open.
    FacebookManager::getInstance().LoginState = FacebookManager::LoginState_Logout;
    inbox().show();
    EXPECT_FALSE(inbox().showing);
    // The global is a bare pointer to the local stage, so it is cleared before that stage is
    // destroyed.
    qrx::Global::stage = nullptr;
}

}  // namespace
