// The friends-in-dirt bar: its groups, the round's helpers, paging and asks.
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/SocialFID/SocialFIDBar.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "WebHomeFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"

using qrx::GameConfig;
using qrx::SocialFIDBar;
using qrx::SocialFIDItem;

namespace {

constexpr double HOUR = 3600 * 1000.0;

/// The friends also name one the network cannot resolve.
class WithUnknown : public webhometest::AppFriends {
public:
    std::vector<std::string> getAppFriendsIds() const override {
        auto ids = AppFriends::getAppFriendsIds();
        ids.push_back("77");
        return ids;
    }
};

class FriendsInDirt : public webhometest::WebHomeFixture {
protected:
    explicit FriendsInDirt(int n = 4) : WebHomeFixture(n) {
        qrx::Global::mfsManager = std::make_shared<qrx::MFSManager>();
        bar = shared<SocialFIDBar>("SocialFIDBar");
        EXPECT_TRUE(bar);
        if (bar) driver.stage().addChild(bar);
    }
    std::vector<std::shared_ptr<SocialFIDItem>> entries() {
        std::vector<std::shared_ptr<SocialFIDItem>> out;
        for (auto& o : bar->list->displayedItems())
            if (auto i = std::dynamic_pointer_cast<SocialFIDItem>(o)) out.push_back(i);
        return out;
    }
    std::shared_ptr<SocialFIDBar> bar;
};

class FriendsInDirtPages : public FriendsInDirt {
protected:
    FriendsInDirtPages() : FriendsInDirt(13) {}
};

}  // namespace

// Characters not yet seen and friends whose help is held are accepted; a
// friend asked less than 18 h ago is pending, at 18 h or never unsent. The
// round gets the characters, then the accepted, up to the per-round limit,
// also an accepted friend the network does not know (who has no entry).
TEST_F(FriendsInDirt, GroupsTheFriendsAndHandsTheRoundItsHelpersUpToTheLimit) {
    auto withUnknown = std::make_shared<WithUnknown>();
    withUnknown->users = net->users;
    withUnknown->byId = net->byId;
    engine::GlobalEngine::socialNetwork = withUnknown;
    const double now = engine::GlobalEngine::serverTime();
    player().setSeenFlag("seen_npc_fid_2", true);
    player().addFriendInDirt("1");
    player().addFriendInDirt("77");
    player().setFlag("mfs_1_2", now - 17 * HOUR);
    player().setFlag("mfs_1_3", now - 18 * HOUR);
    bar->show();
    run(1200);
    EXPECT_EQ(bar->npcIds(), (std::vector<std::string>{"npc_fid_1"}));
    EXPECT_EQ(bar->acceptedIds(), (std::vector<std::string>{"1", "77"}));
    EXPECT_EQ(bar->unsentIds(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(bar->pendingIds(), (std::vector<std::string>{"2"}));
    std::vector<std::string> shownEntries;
    for (auto& e : entries()) shownEntries.push_back(e->uid() + " " + e->state() + " " + e->txtName->text());
    EXPECT_EQ(shownEntries, (std::vector<std::string>{"npc_fid_1 state_accepted Digger Dana",
                                                      "1 state_accepted Friend 1", "3 state_unsent Friend 3",
                                                      "4 state_unsent Friend 4", "2 state_pending Friend 2"}));
    EXPECT_TRUE(entries()[0]->getItMc->visible());
    EXPECT_FALSE(entries()[0]->btnAsk->visible());
    EXPECT_TRUE(entries()[2]->btnAsk->visible());
    EXPECT_DOUBLE_EQ(bar->x(), SocialFIDBar::SHOW_X);

    const struct {
        int limit;
        std::vector<std::string> helpers;
    } cases[] = {{3, {"npc_fid_1", "1", "77"}}, {2, {"npc_fid_1", "1"}}, {5, {"npc_fid_1", "1", "77"}}, {0, {}}};
    for (const auto& c : cases) {
        GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND = c.limit;
        EXPECT_EQ(bar->getFriendUidsCanHelp(), c.helpers) << "limit " << c.limit;
    }
}

// An unsent entry opens the item request's selector with its friend chosen, a
// pending one with nobody chosen; an accepted one opens nothing.
TEST_F(FriendsInDirt, PressingAnEntryAsksThatFriendOrNobody) {
    const double now = engine::GlobalEngine::serverTime();
    player().addFriendInDirt("1");
    player().setFlag("mfs_1_2", now - HOUR);
    groups = {{"AllFriends", ids(1, 4)}};
    bar->show();
    run(1200);
    auto entry = [&](const std::string& uid) {
        for (auto& e : entries())
            if (e->uid() == uid) return e;
        return std::shared_ptr<SocialFIDItem>();
    };
    ASSERT_TRUE(entry("1") && entry("2") && entry("3"));
    tapOn(*entry("1"));
    run(600);
    EXPECT_FALSE(shown()) << "accepted";
    tapOn(*entry("3"));
    run(600);
    auto selector = std::dynamic_pointer_cast<qrx::MFSDialog>(shown());
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->cooldownPrefix(), qrx::MFSManager::TIME_LIMIT_FLAG_PREFIX_1);
    EXPECT_EQ(selector->chosenOrder(), (std::vector<std::string>{"3"}));
    engine::PopupQueueManager::getInstance().closeShownDialogs();
    run(600);
    tapOn(*entry("2"));
    run(600);
    selector = std::dynamic_pointer_cast<qrx::MFSDialog>(shown());
    ASSERT_TRUE(selector);
    EXPECT_TRUE(selector->chosenOrder().empty());
}

// Thirteen entries make pages of 6, 6 and 1, the page buttons enabled as far as they go.
TEST_F(FriendsInDirtPages, ShowsSixEntriesAPage) {
    player().setSeenFlag("seen_npc_fid_1", true);
    player().setSeenFlag("seen_npc_fid_2", true);
    bar->show();
    run(1200);
    ASSERT_TRUE(bar->btnUp && bar->btnDown);
    std::vector<size_t> pages;
    pages.push_back(entries().size());
    EXPECT_FALSE(bar->btnUp->enabled());
    EXPECT_TRUE(bar->btnDown->enabled());
    tapOn(*bar->btnDown);
    run(300);
    pages.push_back(entries().size());
    tapOn(*bar->btnDown);
    run(300);
    pages.push_back(entries().size());
    EXPECT_EQ(pages, (std::vector<size_t>{6, 6, 1}));
    EXPECT_FALSE(bar->btnDown->enabled());
    EXPECT_TRUE(bar->btnUp->enabled());
}
