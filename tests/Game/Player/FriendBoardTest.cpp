// The player's friends: the social layer's users kept in memory beside the
// saved record, and the week's board, which joins the friends who play with
// the score rows saved in the local database.
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Init/PlayerProfile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "PlayerFixture.h"
#include "support/TestWiring.h"

namespace {

using qrx::FacebookManager;
using qrx::LeaderBoardManager;

struct FriendBoardTest : playertest::PlayerFixture {
    FriendBoardTest() { startUp(); }
    LeaderBoardManager& board() { return LeaderBoardManager::getInstance(); }
    engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }
    /// The social layer's answer: the friends who play, announced.
    void friendsArrive(std::vector<std::string> ids) {
        auto& fb = FacebookManager::getInstance();
        fb.friendQids = std::move(ids);
        platform::Event done(FacebookManager::IN_APP_FRIENDS_DATA_COMPLETED);
        fb.dispatchEvent(done);
    }
};

TEST_F(FriendBoardTest, FriendListStaysBesideTheSavedRecord) {
    auto user = [](double id, const char* first, const char* picture) {
        engine::SocialNetworkUser u(id);
        u.firstName = first;
        u.picture = picture;
        return u;
    };
    const std::vector<engine::SocialNetworkUser> users{user(11, "Ana", "http://pics/11.png"), user(12, "Bo", "")};
    player().setFriends(&users);
    player().addFriendInDirt("11");
    player().setFriends(nullptr);
    ASSERT_EQ(player().friendList().size(), 2u) << "a null list replaced the friends";
    ASSERT_NE(player().findFriendById("12"), nullptr);
    EXPECT_EQ(player().findFriendById("12")->firstName, "Bo");
    EXPECT_EQ(player().findFriendById("13"), nullptr);

    // The record is saved and read again: the friends are not part of it, and
    // the friends in the dirt (which are) come back unchanged.
    engine::ModelManager::getInstance().saveBlobsNow();
    frame(0);
    auto again = std::make_shared<qrx::GameModelInit>();
    again->execute();
    frame(0);
    EXPECT_EQ(player().friendList().size(), 2u);
    EXPECT_EQ(player().friendsInDirt(), playertest::Json({{"11", 1}}));
    EXPECT_FALSE(record().serialize().dump().find("Ana") != std::string::npos) << "friends were saved";

    // The friends who play reach the player when the social layer announces them.
    qrx::PlayerProfile::install(qrxtest::wiringKey());
    friendsArrive({"21", "22"});
    EXPECT_EQ(player().friendInAppIdList(), (std::vector<std::string>{"21", "22"}));
}

TEST_F(FriendBoardTest, BoardJoinsFriendsWithTheirSavedRows) {
    const std::string me = local().curUserQid();
    board().setMyScore(500);
    local().saveScoreByQid(900, "f1");
    local().saveScoreByQid(100, "f3");
    local().saveScoreByQid(500, "f4");
    local().saveScoreByQid(5000, "stranger");  // a row of someone who is no friend
    friendsArrive({"f1", "f2", "f3", "f4"});
    board().refreshScore();

    // Friends without a row are listed at -1; rows of non-friends are not listed;
    // the player comes first among equal scores.
    EXPECT_EQ(board().getFriendQidsOrderByScore(), (std::vector<std::string>{"f1", me, "f4", "f3", "f2"}));
    EXPECT_EQ(board().getMyRankByScore(), 2);
    EXPECT_EQ(board().getScoreByQid("f2"), -1);
    EXPECT_EQ(board().getScoreByQid("stranger"), -1);
    EXPECT_EQ(board().getFriendQidForNearestHigherScore(500), "f1");
    EXPECT_EQ(board().getFriendQidForNearestHigherScore(900), std::nullopt);
    EXPECT_EQ(board().getQidByRankOfScore(1), "f1");
    EXPECT_EQ(board().getQidByRankOfScore(6), std::nullopt);

    // A better score moves the player up at once.
    board().setMyScore(1000);
    EXPECT_EQ(board().getMyRankByScore(), 1);
    EXPECT_EQ(board().getFriendQidsOrderByScore().front(), me);
}

TEST_F(FriendBoardTest, PagesOfTwentyEndOnAFullPage) {
    std::vector<std::string> ids;
    for (int i = 0; i < 44; ++i) ids.push_back("p" + std::to_string(i));
    friendsArrive(ids);  // 45 entries with the player
    std::vector<int> starts{board().scorePageStartPos()};
    while (board().pageDownScore()) starts.push_back(board().scorePageStartPos());
    EXPECT_EQ(starts, (std::vector<int>{0, 20, 25}));
    EXPECT_EQ(board().getFriendQidsOrderByScore().size(), 20u);
    starts = {board().scorePageStartPos()};
    while (board().pageUpScore()) starts.push_back(board().scorePageStartPos());
    EXPECT_EQ(starts, (std::vector<int>{25, 5, 0}));
}

}  // namespace
