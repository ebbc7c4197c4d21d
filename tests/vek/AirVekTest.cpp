/*
 * Runs the native kit's facade against a scripted native side that records the calls it gets and
 * returns what a test has scripted. A call goes from a facet, by operation name and named
 * parameters, to a native function with positional arguments; an answer comes back as a status
 * event whose code is a callback key, which the callback table matches to a registered function.
 * Table, kit and registry are process-wide, so the tests rely on the fixture's reset. The usual
 * order is to script the return values, initialize the kit, then call a facet.
 */
#include "vek/AirVek.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/native/ExtensionRegistry.h"
#include "platform/native/RemoteNotifier.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/ProcessReset.h"
#include "vek/PushNotificationsImplementation.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

using nlohmann::ordered_json;
using vek::AirVek;
using vek::CallBackTable;
using Json = nlohmann::json;

namespace {

// Puts the scripted side in the registry before a test body runs, because initializing the kit
// fails without one. The fixture keeps its own pointer to that side, so tests can add scripted
// results and read the recorded calls while the kit uses it.
struct AirVekTest : ::testing::Test, qrxtest::ProcessReset {
    AirVekTest() : side(std::make_shared<platform::ScriptedNativeSide>()) {
        platform::ExtensionRegistry::getInstance().install(AirVek::EXTENSION_ID, side);
    }
    /// Sends a status event from the native side to every open kit context.
    void answer(const std::string& code, const std::string& level) {
        // Goes through the open contexts, as a real status event would, instead of calling the
        // table directly. Before the kit is initialized there is no context and the event reaches
        // nobody.
        for (auto& l : platform::ExtensionRegistry::getInstance().openContexts(AirVek::EXTENSION_ID))
            l.dispatchStatus(code, level);
        // Gives the event a chance to be delivered without spending time, so the time-outs of
        // pending entries do not move.
        advance(0);
    }
    std::shared_ptr<platform::ScriptedNativeSide> side;
};

}  // namespace

TEST_F(AirVekTest, KeysShareOneSerialAndOneShotEntriesAnswerOnce) {
    // Both registrations go to the one table, which numbers them in a single series: a key is the
    // callback name followed by the next serial, so the second name gets 2 although it is new. Two
    // registrations under one name therefore still have different keys.
    auto& t = CallBackTable::getSingleton();
    std::vector<Json> got;
    const std::string a = t.registerCallBack([&](const Json& d) { got.push_back(d); }, "connectToSN");
    const std::string b = t.registerCallBack([&](const Json& d) { got.push_back(d); }, "sendComplete");
    EXPECT_EQ(a, "connectToSN1");
    EXPECT_EQ(b, "sendComplete2");
    // The first answer uses the entry up; the second, with qid "8", finds no entry under the key
    // and is dropped. That is why one result with qid "7" is left, while b, which was never
    // answered, is still registered.
    t.statusUpdate(a, R"({"errorCode":0,"data":{"qid":"7"}})");
    t.statusUpdate(a, R"({"errorCode":0,"data":{"qid":"8"}})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["data"]["qid"], "7");
    EXPECT_FALSE(t.has(a));
    EXPECT_TRUE(t.has(b));
}

TEST_F(AirVekTest, PersistentEntriesHearEveryAnswerUntilRemovedByTheirWholeKey) {
    auto& t = CallBackTable::getSingleton();
    int heard = 0;
    // The false is the one-shot flag: the entry survives its answers and leaves the table by an
    // explicit removal.
    const std::string k = t.registerCallBack([&](const Json&) { ++heard; }, "registerCallbackForEvent", false);
    t.statusUpdate(k, "{}");
    t.statusUpdate(k, "{}");
    t.removeCallBack("registerCallbackForEvent");  // the name alone removes nothing
    t.statusUpdate(k, "{}");
    t.removeCallBack(k);
    t.statusUpdate(k, "{}");
    // Two answers before the removals and one after the attempt by bare name make three; the
    // answer sent after the removal by full key is not heard.
    EXPECT_EQ(heard, 3);
    advance(CallBackTable::DEFAULT_TIMEOUT_MS * 2);  // persistent entries never time out
    EXPECT_EQ(heard, 3);
}

TEST_F(AirVekTest, BadLevelsAndNoticesLeaveTheEntryAndAFailingCallbackIsAnsweredOnce) {
    auto& t = CallBackTable::getSingleton();
    int heard = 0;
    std::vector<Json> got;
    const std::string k = t.registerCallBack(
        [&](const Json& d) {
            ++heard;
            // Recorded before the throw below, so the test can still see which answer reached the
            // failing callback.
            got.push_back(d);
            // The type is tested first because value() throws on JSON that is not an object, which
            // would look like the intended failure.
            if (d.is_object() && d.value("fail", false)) throw std::runtime_error("callback failed");
        },
        "getUserInfo", true, 5000);
    // The level has to be one complete JSON document: empty text, plain words, text after the
    // closing brace and a cut-off object are all turned away. The entry stays pending through all
    // four, so a proper answer can still reach it below.
    for (const char* bad : {"", "not json", "{\"a\":1} trailing", "{"}) t.statusUpdate(k, bad);
    EXPECT_EQ(heard, 0);
    // The key returned here is the name plus a serial, so a status whose code is the bare name
    // does not match it. The next two events therefore call nobody, one for want of its serial and
    // the other for an unknown key, and neither of them throws.
    const std::string n = t.registerCallBack([&](const Json&) { ++heard; }, "VEK_NOTIFICATION_EVENT");
    t.statusUpdate("VEK_NOTIFICATION_EVENT", "not json");
    t.statusUpdate("unknown9", "{}");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(t.has(n));
    // The callback's exception passes through the table to whoever delivered the status. The entry
    // is gone all the same, so a failing callback cannot be run a second time by a repeated
    // answer.
    EXPECT_THROW(t.statusUpdate(k, R"({"fail":true})"), std::runtime_error);
    // Answered: neither a later answer nor the time-out reaches it again.
    EXPECT_FALSE(t.has(k));
    t.statusUpdate(k, "{}");
    // Twice the entry's 5000 ms, so a time-out that had outlived the answer would show up as a
    // second call.
    advance(10000);
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["fail"], true);
}

TEST_F(AirVekTest, SilenceEndsInATimeOutAnswer) {
    auto& t = CallBackTable::getSingleton();
    std::vector<Json> got;
    const std::string k = t.registerCallBack([&](const Json& d) { got.push_back(d); }, "connectToSN", true, 5000);
    // The limit is exact: nothing happens at 4999 ms, and the next millisecond brings the answer.
    advance(4999);
    EXPECT_TRUE(got.empty());
    advance(1);
    ASSERT_EQ(got.size(), 1u);
    // A time-out arrives as an ordinary answer through the same callback, told apart by its
    // errorCode. A caller therefore hears something even when the native side stays silent, and
    // the one-shot entry is used up by it.
    EXPECT_EQ(got[0]["errorCode"], CallBackTable::ERROR_TIMEOUT);
    EXPECT_FALSE(t.has(k));
    t.statusUpdate(k, R"({"errorCode":0})");  // a late answer is dropped
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(AirVekTest, GettersNeedTheKitAndOpenOneContextOnce) {
    // The getters refuse to work until the kit is initialized, so a facet cannot be used without a
    // native context behind it.
    EXPECT_THROW(AirVek::track(), vek::VekNotInitialized);
    try {
        AirVek::miSocial();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "AirVek has not been initialized.");
    }
    // A native function without a scripted result counts as refused, so the one native call this
    // test expects gets a null result in advance.
    side->returns("track_initialize", nullptr);
    AirVek::initialize();
    auto ctx = AirVek::ext();
    AirVek::initialize();
    // A second initialize keeps the context of the first. Opening another would deliver each
    // status event to two contexts.
    EXPECT_EQ(AirVek::ext(), ctx);
    EXPECT_EQ(platform::ExtensionRegistry::getInstance().openContexts(AirVek::EXTENSION_ID).size(), 1u);
    // Compares addresses: the getter hands out one lasting object, so state held in a facet
    // survives from call to call, and its native "initialize" is sent once.
    EXPECT_EQ(&AirVek::track(), &AirVek::track());
    EXPECT_EQ(side->callsOf("track_initialize").size(), 1u);
    AirVek::miSocial();
    EXPECT_EQ(side->calls().size(), 1u);  // the social facet sends no "initialize"

    // A status event reaches the table through the one subscription.
    int heard = 0;
    const std::string k = CallBackTable::getSingleton().registerCallBack([&](const Json&) { ++heard; }, "x");
    answer(k, "{}");
    EXPECT_EQ(heard, 1);
}

TEST_F(AirVekTest, InitializeFailsWithoutANativeSide) {
    // Undoes the installation made by the fixture's constructor, leaving the kit with no extension
    // to open.
    platform::ExtensionRegistry::getInstance().uninstall(AirVek::EXTENSION_ID);
    EXPECT_THROW(AirVek::initialize(), std::runtime_error);
    // The failure leaves the kit uninitialized, so the getters go on throwing their own error and
    // do not return facets that have no context.
    EXPECT_FALSE(AirVek::initialized());
    EXPECT_THROW(AirVek::misc(), vek::VekNotInitialized);
}

// Every operation of every facet: native name and wire order.
TEST_F(AirVekTest, FacetsCallTheNativeSideInWireOrder) {
    // Parameters go in by name and come out by position. Structured values travel as JSON text:
    // friendQids of "5" and "6" is sent as the single string ["5","6"], and an optional structure
    // left out is sent as the text null. The facet reference shows up on the recorded wire as
    // "facet:" and the facet's name. A one-element list in the wire column, such as {"1"}, is an
    // array holding one argument.
    struct Case {
        const char* facet;
        const char* op;
        Json params;
        const char* native;
        ordered_json wire;  // "@" marks the callback key
    };
    // Used both as a parameter and, dumped, as the expected wire text, so the two cannot drift
    // apart.
    const Json cfg{{"vekFB_UrlSchemeSuffix", "free"}};
    const std::vector<Case> cases = {
        {"miSocial",
         "connectToSN",
         {{"snid", "1"}, {"usingAppId", "app"}, {"snConfig", cfg}},
         "misocial_connectToSN",
         {"@", "1", "app", cfg.dump()}},
        {"miSocial",
         "connectToSN",
         {{"snid", "24"}, {"usingAppId", "301"}},
         "misocial_connectToSN",
         {"@", "24", "301", "null"}},
        {"miSocial",
         "getPaginatedAppUsingFriendsOnSN",
         {{"snid", "1"}, {"offset", 49}, {"limit", 49}},
         "misocial_getPaginatedAppUsingFriendsOnSN",
         {"@", "1", 49, 49, "facet:miSocial"}},
        {"miSocial",
         "sendRequestToFriends",
         {{"friendQids", {"5", "6"}},
          {"snid", "1"},
          {"message", "m"},
          {"description", "d"},
          {"optionalArgs", Json::object()}},
         "misocial_sendRequestToFriends",
         {"@", R"(["5","6"])", "1", "m", "d", "{}"}},
        {"miSocial", "getUserSession", {{"snid", "1"}}, "misocial_getUserSession", {"1"}},
        {"miSocial", "getFriendsOnSN", {{"snid", "1"}}, "misocial_getFriendsOnSN", {"@", "1", "facet:miSocial"}},
        {"miSocial",
         "getPaginatedFriendsOnSN",
         {{"snid", "1"}, {"offset", 10}, {"limit", 20}},
         "misocial_getPaginatedFriendsOnSN",
         {"@", "1", 10, 20, "facet:miSocial"}},
        {"miSocial",
         "publishFeedOnSN",
         {{"snid", "1"},
          {"feedName", "f"},
          {"caption", "c"},
          {"description", "d"},
          {"trackData", {{"feed", "1"}}},
          {"optionalArgs", {{"source", "u"}}}},
         "misocial_publishFeedOnSN",
         {"@", "1", "f", "c", "d", R"({"feed":"1"})", R"({"source":"u"})"}},
        {"miSocial",
         "publishFeedToFriendOnSN",
         {{"snid", "1"},
          {"toFriend", "t"},
          {"feedName", "f"},
          {"caption", "c"},
          {"description", "d"},
          {"trackData", Json::object()}},
         "misocial_publishFeedToFriendOnSN",
         {"@", "1", "t", "f", "c", "d", "{}", "null"}},
        {"miSocial",
         "addNeighbors",
         {{"neighborQids", {"5"}}, {"onSN", "1"}},
         "misocial_addNeighbors",
         {"@", R"(["5"])", "1"}},
        {"miSocial", "isNeighbor", {{"neighborQid", "5"}, {"onSN", "1"}}, "misocial_isNeighbor", {"@", "5", "1"}},
        {"anonymous", "connect", {{"qliveAppId", "301"}}, "anonymous_connect", {"301", "@"}},
        {"localNotifications",
         "queueLocalNotification",
         {{"msg", {{"time", 1.5}}}},
         "localnotifications_queueLocalNotification",
         {R"({"time":1.5})"}},
        {"pushNotifications",
         "sendPushNotification",
         {{"msg", {{"t", 4}}}, {"qid", "9"}, {"snid", "1"}, {"sandbox", false}},
         "pushnotifications_sendPushNotification",
         {R"({"t":4})", "9", "1", false, "@"}},
        {"track",
         "messageToQIDList",
         {{"qidList", {"1"}}, {"channel", "app_pn"}, {"args", {{"c", 1}}}},
         "track_messageToQIDList",
         {R"(["1"])", "app_pn", R"({"c":1})"}},
        {"track", "buildSendKeyForChannel", {{"channel", "ch"}}, "track_buildSendKeyForChannel", {"ch", "@", "null"}},
        {"installTracker", "setAppVersion", {{"version", "v1.1.3"}}, "installtracker_setAppversion", {"v1.1.3"}},
        {"installTracker",
         "setServer",
         {{"serverType", static_cast<int>(vek::ServerType::Prod)}},
         "installtracker_setServer",
         {2}},
        {"track",
         "demographicAge",
         {{"age", 31},
          {"firstName", "Ada"},
          {"lastName", "L"},
          {"userName", "ada"},
          {"gender", "f"},
          {"email", "a@x"},
          {"city", "c"},
          {"state", "s"},
          {"country", "k"},
          {"zip", "z"},
          {"locale", "en_US"},
          {"timezone", "UTC"},
          {"optionalArgs", {{"o", 1}}}},
         "track_demographicAge",
         {31, "Ada", "L", "ada", "f", "a@x", "c", "s", "k", "z", "en_US", "UTC", R"({"o":1})"}},
        {"experiment", "exists", {{"experiment", "e"}}, "experiment_exists", {"e", "@"}},
        {"qpatcher", "removeEventCallback", Json::object(), "qpatcher_setEventCallback", {nullptr}},
        {"adNetwork",
         "startWithApplicationIds",
         {{"publisherId", "p"}, {"bannerZoneId", "b"}, {"interstitialZoneId", "i"}},
         "burstly_startWithApplicationIds",
         {"p", "b", "i"}},
        {"misc", "showDialog", {{"title", "T"}, {"message", "M"}}, "misc_showDialog", {"@", "T", "M"}},
        {"experiment",
         "getExperiment",
         {{"experiment", "e"}, {"variants", 3}, {"version", 1}, {"ignoreCache", true}},
         "experiment_get",
         {"e", 3, 1, true, "@"}},
        {"leaderboard",
         "setScore",
         {{"name", "w"}, {"value", 12}, {"optionalArgs", "{}"}},
         "leaderboard_setScore",
         {"@", "w", 12, "{}"}},
        {"qpatcher",
         "setup",
         {{"serverURL", "s"}, {"clientFileURL", "c"}, {"baseAssetsUrl", "a"}},
         "qpatcher_setup",
         {"s", "c", "a"}},
    };
    // Scripts a null result for each operation that has a native function, so no call below is
    // refused. The native name is the facet's prefix joined directly to the function name.
    // Operations without a function are handled inside the kit and have nothing to script.
    for (const auto& op : vek::vekOperations())
        if (op.function) side->returns(std::string(vek::facetPrefix(op.facet)) + op.function, nullptr);
    AirVek::initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.facet) + "." + c.op);
        // Counted anew for each case, because initialization and earlier cases have already left
        // calls in the record.
        const size_t before = side->calls().size();
        AirVek::facet(c.facet).call(c.op, c.params, [](const Json&) {});
        ASSERT_GT(side->calls().size(), before);
        // The newest call is the one of interest, since a facet's first use may send its own
        // "initialize" ahead of the operation. The check above makes sure that the list has grown
        // and is not empty.
        const auto& call = side->calls().back();
        EXPECT_EQ(call.function, c.native);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(call.args.size(), c.wire.size());
        for (size_t i = 0; i < c.wire.size(); ++i) {
            if (c.wire[i] == "@") {
                // The expected start of the key comes from the operation's callback name, which
                // may differ from the operation's own name; the serial behind it is not
                // predictable here and is not compared. No answer has been sent, so the key still
                // has to be in the table.
                const auto op = vek::findOperation(c.facet, c.op);
                const std::string key = call.args[i].get<std::string>();
                // rfind with position 0 can match only at the start, which makes it a test for a
                // prefix.
                EXPECT_EQ(key.rfind(op->callbackName, 0), 0u) << key;
                EXPECT_TRUE(CallBackTable::getSingleton().has(key));
            } else {
                EXPECT_EQ(call.args[i], c.wire[i]) << "argument " << i;
            }
        }
    }
}

TEST_F(AirVekTest, StubsCallNothingAndARefusedCallAnswersAtOnce) {
    side->returns("track_initialize", nullptr);
    AirVek::initialize();
    AirVek::useStubs = true;
    // With the stub switch on, a call that returns a value has nothing to ask, so the test expects
    // neutral results: false for the session check and null for the session.
    EXPECT_FALSE(AirVek::miSocial().isFacebookSessionValid());
    EXPECT_TRUE(AirVek::miSocial().getUserSession("1").is_null());
    AirVek::track().call("visit", {{"args", Json::object()}});
    EXPECT_EQ(side->calls().size(), 1u);  // only the tracker's "initialize"
    // The number already pending is kept as a base, so the check measures what this one call adds.
    // Connecting is the special case in which the callback is registered although the call itself
    // is silenced.
    const size_t pending = CallBackTable::getSingleton().size();
    AirVek::anonymous().call("connect", {{"qliveAppId", "301"}}, [](const Json&) {});
    EXPECT_EQ(CallBackTable::getSingleton().size(), pending + 1);  // registered, nothing sent
    EXPECT_TRUE(side->callsOf("anonymous_connect").empty());

    AirVek::useStubs = false;
    std::vector<Json> got;
    // Refused at once, so the error answer arrives before getUserInfo returns and no clock step is
    // needed. A caller has to be ready for its callback to run inside the call. The code differs
    // from the time-out's, so the two failures can be told apart.
    AirVek::miSocial().getUserInfo([&](const Json& d) { got.push_back(d); });  // no script: refused
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["errorCode"], CallBackTable::ERROR_CALL_FAILED);
}

TEST_F(AirVekTest, AppInvokeForwardsOnlyATextArgument) {
    side->returns("misocial_handleURL", nullptr);
    AirVek::initialize();
    auto& s = AirVek::miSocial();
    // An empty list, a number and a text with a second argument: only the last is forwarded, and
    // its first argument alone. That leaves one native call, with the URL as its argument.
    s.onInvoke({});
    s.onInvoke({Json(5)});
    s.onInvoke({Json("fb301://authorize"), Json("x")});
    auto calls = side->callsOf("misocial_handleURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], "fb301://authorize");
}

// The push facet holds the sandbox flag for its pushes, and a push without a
// user id sends and registers nothing, saying why; its callbacks carry the
// facet's prefix.
TEST_F(AirVekTest, ThePushFacetHoldsTheSandboxFlagAndNeedsAQid) {
    for (const auto& op : vek::vekOperations())
        if (op.function) side->returns(std::string(vek::facetPrefix(op.facet)) + op.function, nullptr);
    AirVek::initialize();
    std::vector<std::string> traces;
    // The sink holds a reference to the local list, so the list has to outlive the calls that may
    // trace.
    AirVek::traceSink() = [&](const std::string& l) { traces.push_back(l); };
    auto& push = AirVek::pushNotifications();
    const Json msg{{"message", "m"}};
    // The caller leaves the sandbox parameter out and the facet fills it in from its own flag. On
    // the wire the order is message text, qid, snid, sandbox flag and callback key, hence the
    // indices 3 and 4 below.
    push.call("sendPushNotification", {{"msg", msg}, {"qid", "9"}, {"snid", "1"}}, [](const Json&) {});
    ASSERT_EQ(side->callsOf("pushnotifications_sendPushNotification").size(), 1u);
    EXPECT_EQ(side->callsOf("pushnotifications_sendPushNotification")[0][3], false);  // false at first
    const std::string key = side->callsOf("pushnotifications_sendPushNotification")[0][4].get<std::string>();
    // The callback name here is not the operation's name: the key begins with "sendComplete"
    // behind the facet's prefix.
    EXPECT_EQ(key.rfind("pushnotifications_sendComplete", 0), 0u);

    // Changes the facet's flag and has no native function of its own; its effect shows in the next
    // push, whose fourth argument becomes true.
    push.call("setSandboxMode", {{"sandbox", true}});
    push.call("sendPushNotification", {{"msg", msg}, {"qid", "9"}, {"snid", "1"}}, [](const Json&) {});
    EXPECT_EQ(side->callsOf("pushnotifications_sendPushNotification").at(1)[3], true);

    // Taken before the refused pushes, to show that the qid is checked before a callback is
    // registered. An entry left behind would later answer for a push that was never sent.
    const size_t pending = CallBackTable::getSingleton().size();
    // Null, empty text and the number 7 are all refused, so a qid has to be text with something in
    // it. The push below leaves the parameter out altogether, which makes the fourth trace line.
    for (const Json& qid : {Json(nullptr), Json(""), Json(7)})
        push.call("sendPushNotification", {{"msg", msg}, {"qid", qid}, {"snid", "1"}}, [](const Json&) {});
    push.call("sendPushNotification", {{"msg", msg}, {"snid", "1"}}, [](const Json&) {});
    EXPECT_EQ(side->callsOf("pushnotifications_sendPushNotification").size(), 2u);
    EXPECT_EQ(CallBackTable::getSingleton().size(), pending);
    EXPECT_EQ(traces, std::vector<std::string>(4, "Qid needs to exist"));

    AirVek::localNotifications().call("registerLocalNotificationCallback", Json::object(), [](const Json&) {});
    EXPECT_EQ(side->callsOf("localnotifications_registerLocalNotificationCallback")
                  .at(0)[0]
                  .get<std::string>()
                  .rfind("localnotifications_registerLocalNotificationCallback", 0),
              0u);
}

// The push facet's own remote notifier: subscribed just before the native
// "initializeNotifications" (not at all with the stub switch on), its token
// goes out as "registerToken", and a remote notification reaches the newest
// callback of its "et" with its "aps" payload.
TEST_F(AirVekTest, ThePushFacetRegistersItsTokenAndRoutesRemoteNotificationsByEventType) {
    for (const auto& op : vek::vekOperations())
        if (op.function) side->returns(std::string(vek::facetPrefix(op.facet)) + op.function, nullptr);
    // The simulated device has to be in place before notifications are initialized, because the
    // facet subscribes during that call. Its token is what the test expects to see sent on.
    platform::RemoteNotifier::installService(std::make_shared<vek::SimulatedDeviceSide>(Json{{"pushToken", "tok-9"}}));
    AirVek::initialize();
    std::vector<std::string> traces;
    AirVek::traceSink() = [&](const std::string& l) { traces.push_back(l); };
    auto& push = AirVek::pushNotifications();
    AirVek::useStubs = true;
    // With the switch on the facet does not even create its notifier. The clock step that follows
    // shows that no late token or native call turns up either.
    push.initializeNotifications("301", "1");
    advance(100);
    EXPECT_EQ(push.notifier(), nullptr);
    EXPECT_TRUE(side->callsOf("pushnotifications_initializeNotifications").empty());

    AirVek::useStubs = false;
    push.initializeNotifications("301", "1");
    // An ASSERT, since the next line reads through the pointer.
    ASSERT_NE(push.notifier(), nullptr);
    EXPECT_EQ(push.notifier()->styles(), (std::vector<std::string>{"alert", "sound", "badge"}));
    ASSERT_EQ(side->callsOf("pushnotifications_initializeNotifications").size(), 1u);
    EXPECT_EQ(ordered_json(side->callsOf("pushnotifications_initializeNotifications")[0]), ordered_json({"301", "1"}));
    EXPECT_TRUE(side->callsOf("pushnotifications_registerToken").empty());  // the token comes later
    // The token comes with the clock, not with the call, so code that needs a registered token
    // cannot count on it when initializeNotifications returns.
    advance(100);
    ASSERT_EQ(side->callsOf("pushnotifications_registerToken").size(), 1u);
    EXPECT_EQ(side->callsOf("pushnotifications_registerToken")[0].at(0), "tok-9");

    auto& table = CallBackTable::getSingleton();
    std::vector<Json> replaced, got5, got6;
    push.call("registerCallbackForEvent", {{"eventId", 5}}, [&](const Json& d) { replaced.push_back(d); });
    // The facet remembers the newest key by operation and event id, joined by a colon, so events 5
    // and 6 have separate entries. Registering again for 5 removes the earlier entry from the
    // table; without that both callbacks would stay registered, as these entries are persistent.
    const std::string firstKey = push.lastKey("registerCallbackForEvent:5");
    push.call("registerCallbackForEvent", {{"eventId", 5}}, [&](const Json& d) { got5.push_back(d); });
    EXPECT_FALSE(table.has(firstKey));
    push.call("registerCallbackForEvent", {{"eventId", 6}}, [&](const Json& d) { got6.push_back(d); });
    // Two of the six records reach a callback. The event type matches 5 as text or as number, and
    // a record without "aps" passes null on. Type 7 has no callback; a missing type, a record that
    // is plain text and a type of true are dropped.
    for (const Json& data : {Json{{"et", "5"}, {"aps", {{"alert", "hi"}}}}, Json{{"et", 5}},
                             Json{{"et", "7"}, {"aps", 1}}, Json{{"aps", 1}}, Json("not a record"), Json{{"et", true}}})
        vek::SimulatedDeviceSide::deliverPush(data);
    advance(1);
    // The replaced callback must hear nothing, although the event it was registered for arrived
    // twice.
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(got5, (std::vector<Json>{Json{{"alert", "hi"}}, Json(nullptr)}));
    EXPECT_TRUE(got6.empty());
    EXPECT_TRUE(table.has(push.lastKey("registerCallbackForEvent:5")));  // it stays

    // A device that refuses the subscription: only a trace, nothing is sent.
    platform::RemoteNotifier::installService(std::make_shared<vek::SimulatedDeviceSide>(Json{{"pushToken", ""}}));
    push.initializeNotifications("301", "1");
    advance(100);
    // Still one call, the one made for the first device: a refused subscription yields no token to
    // register.
    EXPECT_EQ(side->callsOf("pushnotifications_registerToken").size(), 1u);
    // The whole trace list is compared, so this also shows that the unusable records above were
    // dropped without a trace line.
    EXPECT_EQ(traces, std::vector<std::string>{"remote notifications refused: SERVICE_NOT_AVAILABLE"});
}

// The patcher's event and progress callbacks stay until removed: the removal
// sends the setter with null and drops the last entry, so a late event under
// its key finds nothing.
TEST_F(AirVekTest, ThePatchersCallbacksAreRemovedByTheirSetterWithNull) {
    for (const auto& op : vek::vekOperations())
        if (op.function) side->returns(std::string(vek::facetPrefix(op.facet)) + op.function, nullptr);
    AirVek::initialize();
    auto& patcher = AirVek::qpatcher();
    // The event and progress callbacks follow the same rule, so one body runs for both pairs of
    // setter and remover. Both removers call their setter's native function, which is why the
    // calls are looked up by the setter's name throughout.
    for (const auto& [set, remove] : {std::pair{"setEventCallback", "removeEventCallback"},
                                      std::pair{"setProgressCallback", "removeProgressCallback"}}) {
        SCOPED_TRACE(set);
        int heard = 0;
        patcher.call(set, Json::object(), [&](const Json&) { ++heard; });
        // Read from the recorded call, as the native side would learn it; the key is the setter's
        // sole argument.
        const std::string key = side->callsOf(std::string("qpatcher_") + set).back()[0].get<std::string>();
        answer(key, "{}");
        answer(key, "{}");
        // Both events are heard because the entry is persistent; a one-shot entry would have
        // stopped at one.
        EXPECT_EQ(heard, 2);
        patcher.call(remove);
        // The newest call under the setter's name is now the removal, with null where the key was.
        // The native side is thus told to stop, and the table drops the entry as well, for events
        // already on their way.
        const auto sent = side->callsOf(std::string("qpatcher_") + set).back();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].is_null());
        EXPECT_FALSE(CallBackTable::getSingleton().has(key));
        answer(key, "{}");
        EXPECT_EQ(heard, 2);
    }
    // The experiment and leaderboard callbacks carry the native function's full name.
    AirVek::experiment().call("exists", {{"experiment", "e"}}, [](const Json&) {});
    // The key comes second here, after the experiment's name, while the leaderboard call below
    // sends it first; the index follows each operation's own wire order.
    EXPECT_EQ(side->callsOf("experiment_exists").at(0)[1].get<std::string>().rfind("experiment_exists", 0), 0u);
    AirVek::leaderboard().call("deleteLeaderboard", {{"name", "w"}}, [](const Json&) {});
    // The callback takes its name from the native function, leaderboard_delete, and not from the
    // longer operation name, deleteLeaderboard.
    EXPECT_EQ(side->callsOf("leaderboard_delete").at(0)[0].get<std::string>().rfind("leaderboard_delete", 0), 0u);
}

namespace {
// The facets' operations as the kit documents them, written out by hand:
// facet|operation|native function|arguments|callback name|flags. Arguments
// by kind, in wire order: k the callback key, j a JSON text, v a value (a
// plain parameter; the patcher's removals send null there), r the facet
// reference. Flags: p an entry kept until removed, s the stub switch
// silences the call, w the callback is registered even then; "-" none.
constexpr const char* kDocumentedOperations[] = {
    "miSocial|initializeWithQliveAppId|misocial_initializeWithQliveAppId|v|-|s",
    "miSocial|handleURL|misocial_handleURL|v|-|s",
    "miSocial|connectToSN|misocial_connectToSN|kvvj|connectToSN|s",
    "miSocial|disconnectFromSN|misocial_disconnectFromSN|v|-|s",
    "miSocial|getFriendsOnSN|misocial_getFriendsOnSN|kvr|getFriendsOnSN|s",
    "miSocial|getPaginatedFriendsOnSN|misocial_getPaginatedFriendsOnSN|kvvvr|getPaginatedFriendsOnSN|s",
    "miSocial|getAppUsingFriendsOnSN|misocial_getAppUsingFriendsOnSN|kv|getAppUsingFriendsOnSN|s",
    "miSocial|getPaginatedAppUsingFriendsOnSN|misocial_getPaginatedAppUsingFriendsOnSN|kvvvr|"
    "getPaginatedAppUsingFriendsOnSN|s",
    "miSocial|getNonAppUsingFriendsOnSN|misocial_getNonAppUsingFriendsOnSN|kv|getNonAppUsingFriendsOnSN|s",
    "miSocial|sendRequestToFriends|misocial_sendRequestToFriends|kjvvvj|sendRequestToFriends|s",
    "miSocial|publishFeedOnSN|misocial_publishFeedOnSN|kvvvvjj|publishFeedOnSN|s",
    "miSocial|publishFeedToFriendOnSN|misocial_publishFeedToFriendOnSN|kvvvvvjj|publishFeedToFriendOnSN|s",
    "miSocial|getFriendsWithRecentlySentRequestsOnSN|misocial_getFriendsWithRecentlySentRequestsOnSN|kv|"
    "getFriendsWithRecentlySentRequestsOnSN|s",
    "miSocial|addNeighbors|misocial_addNeighbors|kjv|addNeighbors|s",
    "miSocial|confirmNeighbors|misocial_confirmNeighbors|kjv|confirmNeighbors|s",
    "miSocial|denyNeighbors|misocial_denyNeighbors|kjv|denyNeighbors|s",
    "miSocial|getNeighborsOnSN|misocial_getNeighborsOnSN|kv|getNeighborsOnSN|s",
    "miSocial|getPendingNeighborInvitesOnSN|misocial_getPendingNeighborInvitesOnSN|kv|getPendingNeighborInvitesOnSN|s",
    "miSocial|getSentNeighborInvitesOnSN|misocial_getSentNeighborInvitesOnSN|kv|getSentNeighborInvitesOnSN|s",
    "miSocial|deleteNeighbors|misocial_deleteNeighbors|kjv|deleteNeighbors|s",
    "miSocial|isNeighbor|misocial_isNeighbor|kvv|isNeighbor|s",
    "miSocial|isFacebookSessionValid|misocial_isFacebookSessionValid||-|s",
    "miSocial|getUserSession|misocial_getUserSession|v|-|s",
    "miSocial|getUserInfo|misocial_getUserInfo|k|getUserInfo|s",
    "anonymous|initialize|anonymous_initialize||-|s",
    "anonymous|connect|anonymous_connect|vk|connect|sw",
    "msc|initialize|qmsc_MscManager_initialize||-|s",
    "msc|accessToken_get|qmsc_MscManager_accessToken_get||-|s",
    "msc|accessToken_set|qmsc_MscManager_accessToken_set|v|-|s",
    "msc|uid_get|qmsc_MscManager_uid_get||-|s",
    "msc|uid_set|qmsc_MscManager_uid_set|v|-|s",
    "msc|expires_get|qmsc_MscManager_expires_get||-|s",
    "msc|expires_set|qmsc_MscManager_expires_set|v|-|s",
    "msc|gameId_get|qmsc_MscManager_gameId_get||-|s",
    "msc|gameId_set|qmsc_MscManager_gameId_set|v|-|s",
    "msc|trackGameId_get|qmsc_MscManager_trackGameId_get||-|s",
    "msc|trackGameId_set|qmsc_MscManager_trackGameId_set|v|-|s",
    "msc|qid_get|qmsc_MscManager_qid_get||-|s",
    "msc|qid_set|qmsc_MscManager_qid_set|v|-|s",
    "msc|qyTimestamp_get|qmsc_MscManager_qyTimestamp_get||-|s",
    "msc|qyTimestamp_set|qmsc_MscManager_qyTimestamp_set|v|-|s",
    "msc|dapiServer_get|qmsc_MscManager_dapiServer_get||-|s",
    "msc|dapiServer_set|qmsc_MscManager_dapiServer_set|v|-|s",
    "msc|xpromoUrl_get|qmsc_MscManager_xpromoUrl_get||-|s",
    "msc|xpromoUrl_set|qmsc_MscManager_xpromoUrl_set|v|-|s",
    "msc|mscWidgetUrl_get|qmsc_MscManager_mscWidgetUrl_get||-|s",
    "msc|mscWidgetUrl_set|qmsc_MscManager_mscWidgetUrl_set|v|-|s",
    "msc|qySession_get|qmsc_MscManager_qySession_get||-|s",
    "msc|qySession_set|qmsc_MscManager_qySession_set|v|-|s",
    "msc|masterQid_get|qmsc_MscManager_masterQid_get||-|s",
    "msc|masterQid_set|qmsc_MscManager_masterQid_set|v|-|s",
    "msc|region_get|qmsc_MscManager_region_get||-|s",
    "msc|region_set|qmsc_MscManager_region_set|v|-|s",
    "msc|counter_get|qmsc_MscManager_counter_get||-|s",
    "msc|inboxCounter_get|qmsc_MscManager_inboxCounter_get||-|s",
    "msc|gamesCounter_get|qmsc_MscManager_gamesCounter_get||-|s",
    "msc|gameName_get|qmsc_MscManager_gameName_get||-|s",
    "msc|gameName_set|qmsc_MscManager_gameName_set|v|-|s",
    "msc|forceRefreshByDefault_get|qmsc_MscManager_forceRefreshByDefault_get||-|s",
    "msc|manualPreloadCompletion_get|qmsc_MscManager_manualPreloadCompletion_get||-|s",
    "msc|preloaded_get|qmsc_MscManager_preloaded_get||-|s",
    "msc|authContext_get|qmsc_MscManager_authContext_get||-|s",
    "msc|modalTransition_get|qmsc_MscManager_modalTransition_get||-|s",
    "msc|modalTransition_set|qmsc_MscManager_modalTransition_set|v|-|s",
    "msc|modalTransitionSubtype_get|qmsc_MscManager_modalTransitionSubtype_get||-|s",
    "msc|modalTransitionSubtype_set|qmsc_MscManager_modalTransitionSubtype_set|v|-|s",
    "msc|pageViewSource_get|qmsc_MscManager_pageViewSource_get||-|s",
    "msc|pageViewSource_set|qmsc_MscManager_pageViewSource_set|v|-|s",
    "msc|setUrlDictionary|qmsc_MscManager_setUrlDictionary|v|-|s",
    "msc|hardcodedUrlDictionary|qmsc_MscManager_hardcodedUrlDictionary|v|-|s",
    "msc|setupWithFBGame1|qmsc_MscManager_setupWithFBGame1|vvvvvv|-|s",
    "msc|setupWithFBGame2|qmsc_MscManager_setupWithFBGame2|vvvvvvv|-|s",
    "msc|setupWithFBGame3|qmsc_MscManager_setupWithFBGame3|vvvv|-|s",
    "msc|setupWithFBGame4|qmsc_MscManager_setupWithFBGame4|vvvvv|-|s",
    "msc|setupWithIdentifiedGame1|qmsc_MscManager_setupWithIdentifiedGame1|vvv|-|s",
    "msc|setupWithIdentifiedGame2|qmsc_MscManager_setupWithIdentifiedGame2|vvvv|-|s",
    "msc|setupGameName|qmsc_MscManager_setupGameName|v|-|s",
    "msc|setupWithGameId1|qmsc_MscManager_setupWithGameId1|v|-|s",
    "msc|setupWithGameId2|qmsc_MscManager_setupWithGameId2|vv|-|s",
    "msc|formatAuthContextToString|qmsc_MscManager_formatAuthContextToString|v|-|s",
    "msc|usingMSCChannel|qmsc_MscManager_usingMSCChannel|v|-|s",
    "msc|returnToNative|qmsc_MscManager_returnToNative||-|s",
    "msc|launchPKN1|qmsc_MscManager_launchPKN1|v|-|s",
    "msc|launchPKN2|qmsc_MscManager_launchPKN2|vv|-|s",
    "msc|launchPKNMain|qmsc_MscManager_launchPKNMain||-|s",
    "msc|launchXPromoStandalone|qmsc_MscManager_launchXPromoStandalone||-|s",
    "msc|launchPKNGames|qmsc_MscManager_launchPKNGames||-|s",
    "msc|launchPKNRequest|qmsc_MscManager_launchPKNRequest||-|s",
    "msc|launchPKNProfile|qmsc_MscManager_launchPKNProfile||-|s",
    "msc|launchPKNFriends|qmsc_MscManager_launchPKNFriends||-|s",
    "msc|launchPKNFeeds|qmsc_MscManager_launchPKNFeeds||-|s",
    "msc|refreshPKN|qmsc_MscManager_refreshPKN|v|-|s",
    "msc|softRefreshPKN|qmsc_MscManager_softRefreshPKN|v|-|s",
    "msc|applicationIsEnteringForeground|qmsc_MscManager_applicationIsEnteringForeground||-|s",
    "msc|applicationIsEnteringForegroundWithPreferredPage|qmsc_MscManager_"
    "applicationIsEnteringForegroundWithPreferredPage|v|-|s",
    "msc|launchGame|qmsc_MscManager_launchGame|v|-|s",
    "msc|dismissPKNPopover|qmsc_MscManager_dismissPKNPopover||-|s",
    "msc|preloadPage1|qmsc_MscManager_preloadPage1|v|-|s",
    "msc|preloadPage2|qmsc_MscManager_preloadPage2|vv|-|s",
    "msc|setCounter|qmsc_MscManager_setCounter|v|-|s",
    "msc|setInboxCounter|qmsc_MscManager_setInboxCounter|v|-|s",
    "msc|setGamesCounter|qmsc_MscManager_setGamesCounter|v|-|s",
    "msc|wasRedirectedByPKN|qmsc_MscManager_wasRedirectedByPKN|v|-|s",
    "msc|resetWebview|qmsc_MscManager_resetWebview||-|s",
    "msc|addChannelToMSC|qmsc_MscManager_addChannelToMSC|v|-|s",
    "msc|removeChannelFromMSC|qmsc_MscManager_removeChannelFromMSC|v|-|s",
    "msc|completePKNPreload|qmsc_MscManager_completePKNPreload||-|s",
    "msc|setPageViewSource|qmsc_MscManager_setPageViewSource|v|-|s",
    "msc|pageForString|qmsc_MscManager_pageForString|v|-|s",
    "msc|pageName|qmsc_MscManager_pageName|v|-|s",
    "msc|refreshInterval|qmsc_MscManager_refreshInterval||-|s",
    "msc|setRefreshInterval|qmsc_MscManager_setRefreshInterval|v|-|s",
    "msc|updateLoadedTab|qmsc_MscManager_updateLoadedTab|v|-|s",
    "msc|launchAndroidMSC|qmsc_MscManager_launchMSC|vvvvvv|-|s",
    "localNotifications|initialize|localnotifications_initialize||-|",
    "localNotifications|queueLocalNotification|localnotifications_queueLocalNotification|j|-|",
    "localNotifications|cancelScheduledNotifications|localnotifications_cancelScheduledNotifications||-|",
    "localNotifications|setApplicationBadgeNumberToZero|localnotifications_setApplicationBadgeNumberToZero||-|",
    "localNotifications|registerLocalNotificationCallback|localnotifications_registerLocalNotificationCallback|k|"
    "localnotifications_registerLocalNotificationCallback|p",
    "pushNotifications|initialize|pushnotifications_initialize||-|",
    "pushNotifications|setSandboxMode|-|v|-|",
    "pushNotifications|initializeNotifications|pushnotifications_initializeNotifications|vv|-|s",
    "pushNotifications|registerToken|pushnotifications_registerToken|v|-|",
    "pushNotifications|registerCallbackForEvent|pushnotifications_registerCallbackForEvent|vk|"
    "pushnotifications_registerCallbackForEvent|p",
    "pushNotifications|sendPushNotification|pushnotifications_sendPushNotification|jvvvk|pushnotifications_"
    "sendComplete|",
    "pushNotifications|getSubscribedMessageTypes|pushnotifications_getSubscribedMessageTypes|k|"
    "pushnotifications_subscribedTypesCallback|",
    "pushNotifications|subscribeToEvent|pushnotifications_subscribeToEvent|vvk|pushnotifications_subscribeCallback|",
    "experiment|initialize|experiment_initialize||-|",
    "experiment|setSnID|experiment_setSnID|v|-|",
    "experiment|setClientID|experiment_setClientID|v|-|",
    "experiment|prefetch|experiment_prefetch|j|-|",
    "experiment|getExperiment|experiment_get|vvvvk|experiment_get|",
    "experiment|logAndGet|experiment_logAndGet|vvvk|experiment_logAndGet|",
    "experiment|exists|experiment_exists|vk|experiment_exists|",
    "experiment|logGoal|experiment_logGoal|vvvk|experiment_logGoal|",
    "experiment|getMetadata|experiment_getMetadata|vk|experiment_getMetadata|",
    "experiment|getDate|experiment_getDate|vvk|experiment_getDate|",
    "qpatcher|initialize|qpatcher_initialize||-|",
    "qpatcher|setup|qpatcher_setup|vvv|-|",
    "qpatcher|setEventCallback|qpatcher_setEventCallback|k|setEventCallback|p",
    "qpatcher|setProgressCallback|qpatcher_setProgressCallback|k|setProgressCallback|p",
    "qpatcher|removeEventCallback|qpatcher_setEventCallback|v|-|",
    "qpatcher|removeProgressCallback|qpatcher_setProgressCallback|v|-|",
    "qpatcher|startPatching|qpatcher_startPatching||-|",
    "qpatcher|startPatchingWithTableOfContentsURL|qpatcher_startPatchingWithTableOfContentsURL|v|-|",
    "qpatcher|retryPatching|qpatcher_retryPatching||-|",
    "qpatcher|shouldRetryPatching|qpatcher_shouldRetryPatching||-|",
    "qpatcher|abortPatching|qpatcher_abortPatching||-|",
    "qpatcher|isPaused|qpatcher_isPaused||-|",
    "qpatcher|pausePatching|qpatcher_pausePatching||-|",
    "qpatcher|resumePatching|qpatcher_resumePatching||-|",
    "qpatcher|purgePatcherFilesMatchingPatterns|qpatcher_purgePatcherFilesMatchingPatterns|v|-|",
    "qpatcher|purgeUnreferencedPatcherFiles|qpatcher_purgeUnreferencedPatcherFiles||-|",
    "qpatcher|canQueueRequests|qpatcher_canQueueRequests|v|-|",
    "qpatcher|setConcurrentThreads|qpatcher_setConcurrentThreads|v|-|",
    "leaderboard|initialize|leaderboard_initialize||-|",
    "leaderboard|createLeaderboard|leaderboard_create|kvv|leaderboard_create|",
    "leaderboard|setSnID|leaderboard_setSnID|v|-|",
    "leaderboard|getList|leaderboard_getList|kvvv|leaderboard_getList|",
    "leaderboard|getConfig|leaderboard_getConfig|kv|leaderboard_getConfig|",
    "leaderboard|setScore|leaderboard_setScore|kvvv|leaderboard_setScore|",
    "leaderboard|deleteLeaderboard|leaderboard_delete|kv|leaderboard_delete|",
    "adNetwork|initialize|burstly_initialize||-|",
    "adNetwork|startWithApplicationIds|burstly_startWithApplicationIds|vvv|-|s",
    "adNetwork|showAdView|burstly_showAdView||-|s",
    "adNetwork|hideAdView|burstly_hideAdView||-|s",
    "adNetwork|showFullScreenAdView|burstly_showFullScreenAdView||-|s",
    "adNetwork|fetchFullScreenAd|burstly_fetchFullScreenAd||-|s",
    "misc|initialize|misc_initialize||-|",
    "misc|showDialog|misc_showDialog|kvv|showDialog|s",
    "misc|enableLogging|misc_enableLogging|v|-|s",
    "track|initialize|track_initialize||-|",
    "track|setup|track_setup|vv|-|s",
    "track|visit|track_visit|j|-|s",
    "track|count|track_count|vj|-|s",
    "track|perf|track_perf|vj|-|s",
    "track|install|track_install|vj|-|s",
    "track|languageForLocaleIdentifier|track_languageForLocaleIdentifier|vj|-|s",
    "track|associateKey|track_associateKey|vvj|-|s",
    "track|milestoneWithOptionalArgs|track_milestoneWithOptionalArgs|j|-|s",
    "track|messageWithSendKey|track_messageWithSendKey|vvj|-|s",
    "track|messageToQIDList|track_messageToQIDList|jvj|-|s",
    "track|messageClickWithOptionalArgs|track_messageClickWithOptionalArgs|j|-|s",
    "track|paymentWithAmount|track_paymentWithAmount|vvvj|-|s",
    "track|economyWithAmount|track_economyWithAmount|vvj|-|s",
    "track|goodsPurchaseWithName|track_goodsPurchaseWithName|vvvj|-|s",
    "track|goodsUseWithName|track_goodsUseWithName|vvvj|-|s",
    "track|numFriends|track_numFriends|vvj|-|s",
    "track|appFriendAction|track_appFriendAction|vjj|-|s",
    "track|rebuildSendKey|track_rebuildSendKey|vkj|rebuildSendKey|s",
    "track|buildSendKeyForChannel|track_buildSendKeyForChannel|vkj|buildSendKeyForChannel|s",
    "track|demographicAge|track_demographicAge|vvvvvvvvvvvvj|-|s",
    "installTracker|initialize|installtracker_initialize||-|",
    "installTracker|setupWithGameID|installtracker_setupWithGameID|v|-|",
    "installTracker|setUserQID|installtracker_setUserQID|v|-|",
    "installTracker|setServer|installtracker_setServer|v|-|",
    "installTracker|setCreative|installtracker_setCreative|v|-|",
    "installTracker|setSource|installtracker_setSource|v|-|",
    "installTracker|setAffiliate|installtracker_setAffiliate|v|-|",
    "installTracker|setAppVersion|installtracker_setAppversion|v|-|",
    "installTracker|sendAppFirstLaunchRequest|installtracker_sendAppFirstLaunchRequest||-|",
    "installTracker|sendAdClickRequestForGameId|installtracker_sendAdClickRequestForGameId|v|-|",
    "installTracker|sendAdClickRequestForGameUrl|installtracker_sendAdClickRequestForGameUrl|v|-|",
    "installTracker|sendFTUECompletedRequest|installtracker_sendFTUECompletedRequest|vv|-|",
    "installTracker|sendConfirmDownloadRequest|installtracker_sendConfirmDownloadRequest||-|",
};

// Splits a row at its bars and keeps empty fields, which the table uses for operations without
// arguments or flags: "misc|initialize|misc_initialize||-|" gives six fields, of which the fourth
// and the last are empty.
std::vector<std::string> fieldsOf(const std::string& row) {
    // Begins with one empty field, so that even an empty row has an element 0 for the caller to
    // read.
    std::vector<std::string> out(1);
    for (char c : row) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

/// The kit's own row in the same form.
std::string rowOf(const vek::VekOperation& op) {
    // One letter per argument, in wire order: "@" gives k, "&" gives r, a name in braces gives j
    // and the rest give v. Sending a push thus reads jvvvk. The length is tested before the first
    // character is looked at, so an empty name is never indexed.
    std::string kinds;
    for (const std::string& a : op.args)
        kinds += a == "@" ? 'k' : a == "&" ? 'r' : a.size() > 2 && a.front() == '{' ? 'j' : 'v';
    const bool silenced = op.honoursStubs;
    // A function or callback name that is null is written as "-", because building a string from a
    // null pointer is not allowed. Flags are appended in the fixed order p, s, w, as in the
    // table's "sw"; rows are compared as plain text, so another order would count as a difference.
    return std::string(op.facet) + "|" + op.operation + "|" +
           (op.function ? std::string(vek::facetPrefix(op.facet)) + op.function : "-") + "|" + kinds + "|" +
           (op.callbackName ? op.callbackName : "-") + "|" + (op.persistent ? "p" : "") + (silenced ? "s" : "") +
           (op.registersWhenStubbed ? "w" : "");
}
}  // namespace

// Every operation of these facets, native name, wire order, callback name
// and stub behaviour, against the documented table; no row more, none fewer.
TEST_F(AirVekTest, EveryOperationMatchesTheDocumentedTable) {
    // Sets of whole rows make the comparison independent of the order in which the kit or the
    // table lists its operations. They hold strings, so rows compare by content and not by the
    // address of a literal.
    std::set<std::string> facets, expected, actual;
    for (const char* row : kDocumentedOperations) {
        expected.insert(row);
        // The facets to compare are taken from the table itself; operations of a facet that has no
        // row in it are passed over below.
        facets.insert(fieldsOf(row)[0]);
    }
    for (const auto& op : vek::vekOperations())
        if (facets.count(op.facet)) actual.insert(rowOf(op));
    // Compared in both directions. An operation with one changed field is reported twice: its
    // documented row as missing or different here, and the kit's own row as not documented by the
    // next loop. Seeing the two rows together shows which field differs. EXPECT lets the loops go
    // on, so one run lists all the differences.
    for (const auto& row : expected) EXPECT_TRUE(actual.count(row)) << "missing or different: " << row;
    for (const auto& row : actual) EXPECT_TRUE(expected.count(row)) << "not documented: " << row;
}
