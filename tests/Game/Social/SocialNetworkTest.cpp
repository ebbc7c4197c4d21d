// The social-network layer: the user key, the phone's stub and the start-up
// actions that install it.
#include <gtest/gtest.h>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Config.h"
#include "Engine/Events/SocialNetworkEvent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Classes/Player.h"
#include "Game/Init/FriendsInit.h"
#include "Game/Init/OrvexInit.h"
#include "Game/Init/StartupClasses.h"
#include "config/ClassRegistry.h"
#include "config/Global.h"
#include "shell/GameClassFactory_Android.h"
#include "support/ProcessReset.h"

using engine::SocialNetworkUser;

// The key is the snuid alone for network 0 and "snid:snuid" otherwise, so 123456 on network 1
// gives "1:123456". The 1e15 case requires plain digits, not an exponent.
TEST(SocialNetworkUser, TheKeyIsWorkedOutOnceFromTheNumbers) {
    struct Case {
        double snuid, snid;
        const char* key;
    };
    for (const Case& c : {Case{123456, 0, "123456"}, Case{123456, 1, "1:123456"}, Case{1e15, 0, "1000000000000000"}})
        EXPECT_EQ(SocialNetworkUser(c.snuid, c.snid).uid(), c.key);
    SocialNetworkUser u(123456);
    // The number changes before uid() is first called, yet the old key comes back: it is fixed at
    // construction, not at the first use.
    u.snuid = 7;
    EXPECT_EQ(u.uid(), "123456");
    // The comparison is exact: a small "f" and an empty gender both count as "masc", and only the
    // capital letter below gives "fem".
    for (const char* g : {"", "M", "f"}) {
        u.gender = g;
        EXPECT_EQ(u.getLocGender(), "masc") << g;
    }
    u.gender = "F";
    EXPECT_EQ(u.getLocGender(), "fem");
}

namespace {
struct LayerTest : ::testing::Test, qrxtest::ProcessReset {};
}  // namespace

TEST_F(LayerTest, ThePhoneStubAnswersUserZeroNoFriendsAndItsEventsWithinTheCall) {
    engine::OrvexSocialNetwork_Mobile sn;
    EXPECT_EQ(sn.getLoggedInUserId(), "0");
    EXPECT_FALSE(sn.getLoggedInUser());
    EXPECT_FALSE(sn.getFriendById("0"));
    EXPECT_TRUE(sn.getAppFriendsIds().empty());
    auto list = sn.getFriendUsers();
    // The list is the caller's own copy, so adding to it must not give the stub a friend.
    list.emplace_back(1);
    EXPECT_TRUE(sn.getFriendUsers().empty());
    int heard = 0;
    auto c1 = sn.addEventListener(engine::SocialNetworkEvent::GET_USER_COMPLETE, [&](platform::Event&) { ++heard; });
    auto c2 =
        sn.addEventListener(engine::SocialNetworkEvent::GET_APP_FRIENDS_COMPLETE, [&](platform::Event&) { ++heard; });
    // Nothing advances the clock or the network between these calls and the count, so both events
    // have to be sent before the calls return. The listeners must be in place first.
    sn.getUser();
    sn.initFriendList(false);
    EXPECT_EQ(heard, 2);
    // The base class has no user id at all, which differs from the stub's "0".
    EXPECT_EQ(engine::SocialNetwork().getLoggedInUserId(), std::nullopt);
}

TEST_F(LayerTest, DialogCallbacksRunOnceAndRedirectPrefixesTheAppAddress) {
    engine::SocialNetwork sn;
    int ran = 0;
    sn.showStreamPermissions([&] { ++ran; });
    sn.onPermissionDialogClosed(true);
    // The second closing finds no callback left, so the count stays at 1.
    sn.onPermissionDialogClosed(true);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(sn.userHasStreamPermissions());
    bool answer = false;
    // Unlike the stream callback, this one receives whether the permission was given.
    sn.showEmailPermission([&](bool g) { answer = g; });
    sn.onEmailPermissionDialogClosed(true);
    EXPECT_TRUE(answer && sn.userHasEmailPermission());

    std::vector<std::string> opened;
    engine::Utilities::navigateHandler = [&](const std::string& url, const std::string&) { opened.push_back(url); };
    engine::Config::SN_APP_URL = "https://apps.example.com/quarrix/";
    sn.redirect("");
    // The last argument switches the prefix off, and the parameters are joined on as "?a=1". The
    // call before it, with an empty path, opens the app address itself.
    sn.redirect("https://other.example.com/page", {{"a", "1"}}, "_blank", false);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://apps.example.com/quarrix/", "https://other.example.com/page?a=1"}));
    // The handler is static and refers to the local list, so it has to be cleared before that list
    // goes out of scope.
    engine::Utilities::navigateHandler = nullptr;
}

TEST_F(LayerTest, TheStartUpActionsInstallTheFactorysLayerOrAPlainOneWhenSkipping) {
    // The classes and the factory are registered before any action runs, because the layer that is
    // not skipped comes from the factory.
    qrx::registerStartupClasses(qrx::ClassRegistry::instance());
    qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
    struct Case {
        bool skip;
        bool orvex;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // Cleared for each case, so that the layer, player or id of the previous round cannot
        // satisfy the checks.
        engine::GlobalEngine::socialNetwork = nullptr;
        qrx::Global::player = nullptr;
        qrx::Global::loggedInUserId = "";
        int completes = 0;
        auto done = [&](platform::Event&) { ++completes; };
        qrx::OrvexInit init(c.skip);
        auto c1 = init.addEventListener(platform::Event::COMPLETE, done);
        init.execute();
        ASSERT_TRUE(engine::GlobalEngine::socialNetwork) << c.skip;
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<engine::OrvexSocialNetwork_Mobile>(
                      engine::GlobalEngine::socialNetwork)),
                  c.orvex);
        EXPECT_TRUE(qrx::Global::player) << c.skip;
        // The stub's id "0" is taken over, while the plain layer has none and the id stays empty.
        EXPECT_EQ(qrx::Global::loggedInUserId, c.orvex ? "0" : "") << c.skip;
        qrx::FriendsInit friends;
        auto c2 = friends.addEventListener(platform::Event::COMPLETE, done);
        friends.execute();
        // One event comes from each action, both within execute().
        EXPECT_EQ(completes, 2) << c.skip;
    }
}
