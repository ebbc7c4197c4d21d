// The loopback social service itself: what the game's tests and the play
// script rely on (its signature check, its faults, its pictures, the
// settings it hands the simulated phone and its restart).
#include <gtest/gtest.h>

#include "Game/Managers/BaseMobileRequest.h"
#include "platform/gpu/PngCodec.h"
#include "support/SocialTestService.h"
#include "support/TempDir.h"
#include "vek/SimulatedDeviceSide.h"

namespace {
using qrxtest::SocialTestService;
using Json = nlohmann::json;

// The service gets the same constant the game signs with, otherwise every signed call would be
// refused. The fixed time makes the week ends below exact numbers.
SocialTestService::Options opts() {
    SocialTestService::Options o;
    o.appConstant = qrx::BaseMobileRequest::appConstant();
    o.withDataService = false;
    o.now = 1767000000;  // a Tuesday: the week ends on Wednesday 07:00 UTC
    return o;
}

// Signs a call the way the game does and sends it. The body is already form text and goes out
// unchanged, since the signature covers it. The result is empty if no answer came, so it must be
// tested before use when that is possible.
httplib::Result post(SocialTestService& svc, const std::string& key, const std::string& controller,
                     const std::string& action, const Json& fields) {
    auto b = qrx::BaseMobileRequest::generateRequest(key, controller, action, fields);
    httplib::Client c("127.0.0.1", svc.port());
    httplib::Headers h;
    for (const auto& [n, v] : b.headers) h.emplace(n, v);
    return c.Post("/kalithmobile/", h, b.body, "application/x-www-form-urlencoded");
}
}  // namespace

TEST(SocialService, SeedHasTheWeeksFriendsAndAWeekEndOnTheReset) {
    SocialTestService svc(opts());
    EXPECT_EQ(svc.thisWeekEnd(), 1767164400);  // Wed 2025-12-31 07:00 UTC
    // The end belongs to the next week: asked at exactly 1767164400, the function answers with the
    // moment 604800 seconds (seven days) later.
    EXPECT_EQ(SocialTestService::weekEndAfter(1767164400, 284400), 1767164400 + 604800);
    svc.withState([&](qrxtest::SocialState& s) {
        int playing = 0, others = 0;
        for (const auto& f : s.friends) (f.plays ? playing : others)++;
        EXPECT_EQ(playing, 36);
        EXPECT_GE(others, 3);
        // Both ends count, so nine weekly boards are seeded: the current week and the eight before
        // it.
        for (int back = 0; back <= 8; ++back) EXPECT_FALSE(s.values[svc.weekMetric(back)].empty()) << back;
        EXPECT_FALSE(s.values["achievement_point_test_005"].empty());
        EXPECT_FALSE(s.gifts.empty());
    });
    // The phone's settings name the same player and friends.
    vek::SimulatedDeviceSide phone(svc.deviceSettings());
    EXPECT_EQ(phone.settings()["qid"], "10000001");
    // Only the 36 friends who play are handed to the phone; the others in the state are left out.
    EXPECT_EQ(phone.settings()["friends"].size(), 36u);
    EXPECT_EQ(phone.settings()["authToken"], "loopback-social-token-0001");
}

TEST(SocialService, SignedCallsOnlyAndPushesFromTheSessionsUser) {
    SocialTestService svc(opts());
    // The session's player is 10000001, the sender named here, so this push is accepted.
    auto ok = post(svc, "20000001", "PN", "PNSend",
                   {{"senderqid", "10000001"}, {"receiverqids", "10000100"}, {"pntype", "5"}, {"body", "hi"}});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    // This call is signed correctly as well, so the refusal comes from the sender, who is not the
    // session's player.
    auto foreign = post(svc, "20000001", "PN", "PNSend", {{"senderqid", "10000100"}});
    EXPECT_EQ(foreign->status, 403);
    // A body changed after signing fails the check.
    auto b = qrx::BaseMobileRequest::generateRequest(std::string("20000001"), "NewVersion", "GetLastestVersion", {});
    httplib::Headers h;
    for (const auto& [n, v] : b.headers) h.emplace(n, v);
    // The headers still carry the signature of the shorter body, so the added "&x=1" no longer
    // matches it.
    auto forged = httplib::Client("127.0.0.1", svc.port())
                      .Post("/kalithmobile/", h, b.body + "&x=1", "application/x-www-form-urlencoded");
    EXPECT_EQ(forged->status, 403);
    // Only the first call left a push; the refused ones changed nothing.
    EXPECT_EQ(svc.withState([](qrxtest::SocialState& s) { return s.pushes.size(); }), 1u);
}

TEST(SocialService, InjectedFaultsHitTheirOperationTheirNumberOfTimes) {
    SocialTestService svc(opts());
    // With a count of 1 the first call uses the fault up, and the same call right after it is
    // answered normally.
    svc.inject("NewVersion", SocialTestService::Fault::Http5xx, 1);
    EXPECT_EQ(post(svc, "20000001", "NewVersion", "GetLastestVersion", {})->status, 503);
    auto again = post(svc, "20000001", "NewVersion", "GetLastestVersion", {});
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(Json::parse(again->body)["lastestversion"], "v1.1.3");
    svc.inject("UserInfo", SocialTestService::Fault::PlainText, 1);
    // With exceptions switched off, the parser returns a discarded value for text that is not
    // JSON, which is what this fault must produce.
    EXPECT_TRUE(Json::parse(post(svc, "20000001", "UserInfo", "GetCSLink", {})->body, nullptr, false).is_discarded());
}

TEST(SocialService, APicturePerKnownUidAndEachPictureFault) {
    SocialTestService svc(opts());
    httplib::Client c("127.0.0.1", svc.port());
    auto pic = c.Get("/graph/100105/picture?type=normal");
    ASSERT_TRUE(pic);
    auto img = platform::gpu::decodePng(pic->body);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 50);
    // No fault is set here: a uid the service does not know gets 404 by itself.
    EXPECT_EQ(c.Get("/graph/999/picture")->status, 404);
    struct Case {
        SocialTestService::Fault fault;
        int status;
        bool decodes;
    };
    // Missing shows in the status, but the other two arrive with 200 and fail only on decoding, so
    // a client has to check both.
    for (const Case& k :
         {Case{SocialTestService::Fault::Missing, 404, false}, Case{SocialTestService::Fault::ZeroWide, 200, false},
          Case{SocialTestService::Fault::Junk, 200, false}}) {
        svc.inject("picture", k.fault);
        auto r = c.Get("/graph/100105/picture");
        EXPECT_EQ(r->status, k.status);
        EXPECT_EQ(static_cast<bool>(platform::gpu::decodePng(r->body)), k.decodes);
    }
}

// Stopped and started again on the same ports with the same state file, the
// service holds what it held: scores, the player's copy on the data service,
// and an inbox without the gift already taken.
TEST(SocialService, ARestartOnTheSamePortsAndStateComesBackAsItWas) {
    qrxtest::TempDir dir;
    auto o = opts();
    o.withDataService = true;
    o.stateFile = (dir / "state.json").string();
    std::string token;
    int port = 0, dataPort = 0;
    // Reads the token by reference, so it works only after the first service's state has filled it
    // in. An empty action just lists the inbox, any other is applied to gift 1. A failed
    // connection gives empty text, which the searches below do not match.
    auto inbox = [&](SocialTestService& svc, const std::string& action) {
        httplib::Client c("127.0.0.1", svc.port());
        httplib::Params q{{"qid", "10000001"}, {"authToken", token}};
        if (!action.empty()) {
            q.emplace("action", action);
            q.emplace("id", "1");
        }
        auto r = c.Get("/msc/kalith_msc.php", q, httplib::Headers{});
        return r ? r->body : std::string();
    };
    {
        // The inner scope ends the first service before the second one starts, which frees the
        // ports for it.
        SocialTestService svc(o);
        port = svc.port();
        dataPort = svc.dataService()->port();
        svc.withState([&](qrxtest::SocialState& s) {
            token = s.authToken;
            s.values[svc.weekMetric(0)]["10000001"] = 4321;
            return 0;
        });
        // The length is given because the bytes include a zero, where a plain literal would stop.
        // It shows that binary data survives the state file.
        svc.dataService()->putBlob("10000001", "user", std::string("\x01\x00\xff", 3));
        EXPECT_NE(inbox(svc, "accept").find("#count=2:operations=energy_3"), std::string::npos);
        ASSERT_TRUE(svc.saveState());
    }
    // The ports the first service really got are asked for by number this time.
    o.port = port;
    o.dataPort = dataPort;
    SocialTestService again(o);
    EXPECT_EQ(again.port(), port);
    EXPECT_EQ(again.dataService()->port(), dataPort);
    EXPECT_EQ(again.withState([&](qrxtest::SocialState& s) { return s.values[again.weekMetric(0)]["10000001"]; }),
              4321);
    // A missing blob turns into empty text and fails the comparison instead of throwing.
    EXPECT_EQ(again.dataService()->blob("10000001", "user").value_or(""), std::string("\x01\x00\xff", 3));
    ASSERT_EQ(again.dataService()->deltas("10000001").size(), 1u) << "the accepted gift's reward is still queued";
    // The "<" right after the 2 closes the number and rules out an operations part: the accepted
    // gift has not come back, and a listing grants no reward.
    EXPECT_NE(inbox(again, "").find("#count=2<"), std::string::npos) << inbox(again, "");
}
