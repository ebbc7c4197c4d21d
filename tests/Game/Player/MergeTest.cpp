/*
 * Checks how a device's record and the server's copy become one. The first tests call
 * UserBlobMerge::merge as a plain function: record, copy text, counters and rules go in, and a
 * MergeResult with new copies and a new ledger comes out. The ledger holds changes not yet sent
 * (pending) and changes sent without a known answer (inFlight); a revision stamp in the server's
 * copy tells whether the latter arrived. Several tests feed one merge's result into the next to
 * show that no change is counted twice. The last tests run compare_blob on the live player record
 * and watch its events, counters and byte buffers.
 */
#include "Game/Models/UserBlobMerge.h"
#include "PlayerFixture.h"
#include "config/Defines.h"

namespace {

using platform::Bytes;
using playertest::Json;
using qrx::CounterSet;
using qrx::MergeResult;
using qrx::MergeRules;
using qrx::PlayerEvent;
using qrx::SaveLedger;
using qrx::UserBlobMerge;

// ---- The decision alone: copies in, copies out.

MergeRules rules() {
    // A small stand-alone rule set, so expected values don't depend on the game's own tables: 120
    // xp is level 2, 400 is level 3 and 700 is level 5.
    MergeRules r;
    r.levelOf = [](int xp) { return xp >= 600 ? 5 : xp >= 250 ? 3 : xp >= 100 ? 2 : 1; };
    // An empty result means that the key has no rule of its own, and the merge falls back to its
    // general handling. The one rule here makes mobile_isPayer true as soon as either side has it.
    r.mergeOption = [](const std::string& key, const Json& l, const Json& s) -> std::optional<Json> {
        if (key == "mobile_isPayer") return Json(l == Json(true) || s == Json(true));
        return std::nullopt;
    };
    r.versionText = "free_Android_9";
    r.startingEnergy = 25;
    r.startingEnergyMax = 25;
    return r;
}

/// The live record: 1200 coins, 120 xp, 2 treasures, not new.
Json localRecord(const Json& patch = Json::object()) {
    Json l = Json::parse(R"({
      "is_new": false,
      "player": {"keyGameData": {"gold": 1200, "cash": 10, "gold_paid_left": 0, "cash_paid_left": 0,
                                 "xp": 120, "level": 2, "energy": 20, "maxScore": 7},
                 "energyMax": 25, "flags": {}, "usableGameItems": {"collectables": {"treasure1": 2}},
                 "options": {}, "achievementData": {}}
    })");
    // In a merge patch a null deletes the key and objects are merged member by member, so a case
    // names just the fields it changes.
    l.merge_patch(patch);
    return l;
}

/// A server copy in the stored format (a later synchronisation), changed by a merge patch.
Json serverCopy(const Json& patch = Json::object()) {
    // The flag firstsyn false marks a later synchronisation, where the server's balance plus the
    // device's counters counts. A patch that removes the flag turns the copy into a first
    // synchronisation, where the larger balance wins. Gold is 800 here against 1200 on the device,
    // so the two ways give different results.
    Json s = Json::parse(R"({
      "is_new": false,
      "player": {"keyGameData": {"gold": 800, "cash": 10, "gold_paid_left": 0, "cash_paid_left": 0,
                                 "xp": 100, "level": 2, "energy": 25, "maxScore": 0, "maxDepth": 3},
                 "energyMax": 25, "flags": {"firstsyn": false},
                 "usableGameItems": {"collectables": {"treasure1": 3}}, "options": {}, "achievementData": {}}
    })");
    s.merge_patch(patch);
    return s;
}

// Builds the counters of a device named "dev". The pending gold has not been sent; flightGold went
// out with the upload stamped by revision, whose arrival is unknown until a server copy is seen.
SaveLedger ledger(int64_t gold, int64_t flightGold = 0, const std::string& revision = "") {
    SaveLedger l;
    l.device = "dev";
    l.nextRevision = 2;
    l.pending.add("gold", gold);
    l.inFlight.add("gold", flightGold);
    l.inFlightRevision = revision;
    return l;
}

// Takes the record by value because operator[] on a non-const object inserts missing keys; the
// caller's copy stays as it was. If gold is missing or not a number, get throws and the test
// fails.
double goldOf(Json root) { return root["player"]["keyGameData"]["gold"].get<double>(); }

// Each row is one merge of the same device record (1200 gold) with a differing server copy,
// sign-in state and ledger. Gold stands for the counted balances throughout.
TEST(MergeRulesTest, EveryRuleAndOddCopy) {
    struct Case {
        const char* name;
        bool signedIn;
        std::string server;
        SaveLedger counters;
        // False means that the server's copy must be left alone. That is the case for a signed-in
        // user whose copy can't be read, while an anonymous user's unreadable copy is replaced by
        // the device's record.
        bool uploads;
        double serverGold, localGold;  // NaN: not checked
        // What the returned ledger must hold. A signed-in merge that uploads moves pending into
        // inFlight; an anonymous one, or one without an upload, leaves pending where it was.
        int64_t inFlightAfter, pendingAfter;
        // 0 for a completed merge, 1 when there is no copy or a signed-in user's copy is
        // unreadable, 2 when an anonymous user's copy is unreadable. In this table success is true
        // exactly where this is 0.
        int syncReturns;
        bool success;
    };
    // NaN equals nothing, not even itself, so the checks below must ask isnan before they compare.
    const double X = std::nan("");
    auto text = [](const Json& j) { return j.dump(); };
    // Gold in a later synchronisation is the server's 800 plus what has not arrived: -300 gives
    // 500, and -900 is held at 0 although the counter still travels as -900. With 5 pending and 20
    // in flight the result is 825 if the stamp dev.1 is absent and 805 if it is present. A first
    // synchronisation takes the larger of 1200 and 800 and adds no counter, yet the counter still
    // moves to inFlight.
    const Case cases[] = {
        {"later: server plus counter", true, text(serverCopy()), ledger(-300), true, 500, 500, -300, 0, 0, true},
        {"later: never below 0", true, text(serverCopy()), ledger(-900), true, 0, 0, -900, 0, 0, true},
        {"first: larger wins (local)", true,
         text(serverCopy(Json::parse(R"({"player": {"flags": {"firstsyn": null}}})"))), ledger(-300), true, 1200, 1200,
         -300, 0, 0, true},
        {"first: larger wins (server)", true,
         text(serverCopy(Json::parse(R"({"player": {"flags": null, "keyGameData": {"gold": 5000}}})"))), ledger(0),
         true, 5000, 5000, 0, 0, 0, true},
        {"first: flags a list", true, text(serverCopy(Json::parse(R"({"player": {"flags": [1]}})"))), ledger(0), true,
         1200, 1200, 0, 0, 0, true},
        {"first: a null server value counts as 0", true, text([] {
             Json s = serverCopy();
             // Emptying the flags makes this a first synchronisation.
             s["player"]["flags"] = Json::object();
             // Assigned directly, since a merge patch would delete the key instead of storing a
             // null.
             s["player"]["keyGameData"]["cash"] = nullptr;
             return s;
         }()),
         ledger(0), true, 1200, 1200, 0, 0, 0, true},
        {"no keyGameData: built from the top level", true,
         R"({"is_new": false, "player": {"gold": 700, "xp": 1, "flags": {"firstsyn": false}}})", ledger(10), true, 710,
         710, 10, 0, 0, true},
        {"administrator's change wins, counters dropped", true,
         text(serverCopy(Json::parse(R"({"player": {"flags": {"admin_modified": 0}}})"))), ledger(50, 20, "dev.1"),
         true, 800, 800, 0, 0, 0, true},
        {"admin_modified false: the normal rules", true,
         text(serverCopy(Json::parse(R"({"player": {"flags": {"admin_modified": false}}})"))), ledger(50), true, 850,
         850, 50, 0, 0, true},
        {"anonymous: the server takes the local values", false, text(serverCopy()), ledger(9), true, 1200, 1200, 0, 9,
         0, true},
        {"signed in, null copy: the record is uploaded", true, "null", ledger(7), true, 1200, X, 7, 0, 1, false},
        {"anonymous, null copy", false, "null", ledger(7), true, 1200, X, 0, 7, 1, false},
        {"signed in, empty bytes (not found)", true, "", ledger(7), false, X, X, 0, 7, 1, false},
        {"signed in, not JSON", true, "not json", ledger(7), false, X, X, 0, 7, 1, false},
        {"anonymous, not JSON: the record is uploaded", false, "not json", ledger(7), true, 1200, X, 0, 7, 2, false},
        {"odd copy: a list", true, "[1, 2]", ledger(7), false, X, X, 0, 7, 1, false},
        {"odd copy: a number", false, "5", ledger(7), true, 1200, X, 0, 7, 2, false},
        {"odd copy: no player", true, R"({"is_new": true})", ledger(7), false, X, X, 0, 7, 1, false},
        {"odd copy: player not an object", false, R"({"player": 5})", ledger(7), true, 1200, X, 0, 7, 2, false},
        {"odd copy: no is_new (later)", true, text([] {
             Json s = serverCopy();
             // The copy remains a later one because firstsyn is untouched, so gold is 800 - 200 =
             // 600 even without is_new.
             s.erase("is_new");
             return s;
         }()),
         ledger(-200), true, 600, 600, -200, 0, 0, true},
        {"odd copy: no is_new (first)", true, text([] {
             Json s = serverCopy();
             // Without firstsyn the copy counts as a first synchronisation, so the device's larger
             // 1200 wins over 800.
             s["player"]["flags"] = Json::object();
             s.erase("is_new");
             return s;
         }()),
         ledger(0), true, 1200, 1200, 0, 0, 0, true},
        {"odd copy: numbers as text", true,
         text(serverCopy(Json::parse(R"({"player": {"keyGameData": {"gold": "800", "xp": "100"}}})"))), ledger(-100),
         true, 700, 700, -100, 0, 0, true},
        {"later: an unreadable server balance keeps the device's", true,
         text(serverCopy(Json::parse(R"({"player": {"keyGameData": {"gold": "lots"}}})"))), ledger(30), true, 1200,
         1200, 30, 0, 0, true},
        {"later: a null server balance keeps the device's", true,
         text(serverCopy(Json::parse(R"({"player": {"keyGameData": {"gold": null}}})"))), ledger(30), true, 1200, 1200,
         30, 0, 0, true},
        {"an upload that never landed is counted again", true, text(serverCopy()), ledger(5, 20, "dev.1"), true, 825,
         825, 25, 0, 0, true},
        {"an upload that answered late: its part counts once", true,
         text(serverCopy(Json::parse(R"({"uploadRevisions": ["dev.1"]})"))),
         [] {
             // The last upload carried dev.1's 20 (not seen landed then) and its own 7.
             SaveLedger l = ledger(5, 27, "dev.2");
             // The 27 in flight under dev.2 includes the 20 that dev.1 had carried. The copy shows
             // dev.1 but not dev.2, so just 27 - 20 = 7 is outstanding; with the 5 pending that
             // makes 12 to count, and 800 + 12 = 812.
             CounterSet part;
             part.add("gold", 20);
             l.carried.push_back({"dev.1", part});
             return l;
         }(),
         true, 812, 812, 12, 0, 0, true},
        {"a landed upload is not counted again", true,
         text(serverCopy(Json::parse(R"({"uploadRevisions": ["dev.1"]})"))), ledger(5, 100, "dev.1"), true, 805, 805, 5,
         0, 0, true},
    };
    for (const auto& c : cases) {
        // The record, counters and rules are built anew for each row, so no row sees the result of
        // another.
        MergeResult r = UserBlobMerge::merge(c.signedIn, localRecord(), c.server, c.counters, rules());
        EXPECT_EQ(r.server.has_value(), c.uploads) << c.name;
        EXPECT_EQ(r.syncReturns, c.syncReturns) << c.name;
        EXPECT_EQ(r.success, c.success) << c.name;
        EXPECT_EQ(r.ledger.inFlight.get("gold"), c.inFlightAfter) << c.name;
        EXPECT_EQ(r.ledger.pending.get("gold"), c.pendingAfter) << c.name;
        if (!std::isnan(c.serverGold)) {
            ASSERT_TRUE(r.server) << c.name;
            EXPECT_EQ(goldOf(*r.server), c.serverGold) << c.name;
            EXPECT_FALSE(r.server->contains("ledger")) << c.name;  // the device's own state stays home
        }
        if (!std::isnan(c.localGold)) {
            ASSERT_TRUE(r.local) << c.name;
            EXPECT_EQ(goldOf(*r.local), c.localGold) << c.name;
        }
        // A signed-in upload carrying counted changes is stamped in the
        // service's copy: once it has landed, a further merge counts none of it again.
        if (r.server && c.inFlightAfter != 0) {
            // If the key were missing, operator[] would yield a null here, which the next check
            // reports under the case's name.
            Json revs = (*r.server)[UserBlobMerge::REVISIONS_KEY];
            ASSERT_TRUE(revs.is_array()) << c.name;
            EXPECT_EQ(revs.back(), r.ledger.inFlightRevision) << c.name;
            // Plays the next synchronisation: both merged copies and the returned ledger go back
            // in. The stamp is now in the server's copy, so the in-flight amount must be dropped
            // and the gold stay the same.
            MergeResult again = UserBlobMerge::merge(true, *r.local, r.server->dump(), r.ledger, rules());
            ASSERT_TRUE(again.server) << c.name;
            EXPECT_EQ(goldOf(*again.server), goldOf(*r.server)) << c.name;
            EXPECT_TRUE(again.ledger.inFlight.empty() && again.ledger.carried.empty()) << c.name;
        }
        if (r.server && c.signedIn) {
            // Each signed-in upload sets the flag, so the next merge adds counters instead of
            // taking the larger balance.
            EXPECT_EQ((*r.server)["player"]["flags"]["firstsyn"], false) << c.name;
        }
        if (r.server && !c.signedIn && c.server == "null") {
            // An anonymous upload to an empty place leaves the flag out, so that a later signed-in
            // merge still counts as the first one.
            EXPECT_FALSE((*r.server)["player"]["flags"].contains("firstsyn")) << c.name;
        }
    }
}

// Covers the values that don't follow the gold rule: xp is the larger of both sides and the level
// is derived from it, while treasure1 is counted through the emerald counter.
TEST(MergeRulesTest, ExperienceLevelTreasureAndIsNew) {
    struct Case {
        const char* name;
        Json serverPatch;
        bool localNew;
        int64_t emerald;
        double xp;
        int level, treasure;
        bool isNew;
    };
    // The device has 120 xp and 2 treasures, the server 100 and 3 unless patched. Later: 3 + 2 = 5
    // treasures, and 3 - 9 is held at 0. First: the larger of 2 and 3 is 3, and the emerald
    // counter of 4 is not added. The flag is_new survives only when both sides have it.
    const Case cases[] = {
        {"later: larger xp, server plus emerald, AND of is_new",
         Json::parse(R"({"player": {"keyGameData": {"xp": 400}}})"), true, 2, 400, 3, 5, false},
        {"later: counter cannot take treasure below 0", Json::object(), false, -9, 120, 2, 0, false},
        {"first: larger of each, both new stays new",
         Json::parse(R"({"is_new": true, "player": {"flags": null, "keyGameData": {"xp": 700}}})"), true, 4, 700, 5, 3,
         true},
    };
    for (const auto& c : cases) {
        SaveLedger l;
        l.pending.add("emerald", c.emerald);
        MergeResult r = UserBlobMerge::merge(true, localRecord(Json{{"is_new", c.localNew}}),
                                             serverCopy(c.serverPatch).dump(), l, rules());
        ASSERT_TRUE(r.server && r.local) << c.name;
        // Both returned copies must agree, or the device and the server would drift apart right
        // after a merge.
        for (Json* side : {&*r.server, &*r.local}) {
            EXPECT_EQ((*side)["player"]["keyGameData"]["xp"], c.xp) << c.name;
            EXPECT_EQ((*side)["player"]["keyGameData"]["level"], c.level) << c.name;
            EXPECT_EQ((*side)["player"]["usableGameItems"]["collectables"]["treasure1"], c.treasure) << c.name;
            EXPECT_EQ((*side)["is_new"], c.isNew) << c.name;
        }
        EXPECT_TRUE(r.hud) << c.name;
    }
}

TEST(MergeRulesTest, OptionsAchievementsEnergyAndVersion) {
    // The two sides disagree on each option, and each has an achievement that the other lacks, so
    // the result shows which side or rule decided.
    Json local = localRecord(Json::parse(R"({"player": {
        "options": {"mobile_isPayer": true, "mobile_pn_lang": "en", "musicDisabled": true},
        "achievementData": {"g&a": {"progress": 3}, "g&b": {"collected": true}}}})"));
    Json server = serverCopy(Json::parse(R"({"player": {
        "options": {"mobile_isPayer": false, "mobile_pn_lang": "de", "musicDisabled": false,
                    "mobile_pn_devices": {"k": {"type": "Android"}}},
        "achievementData": {"g&a": {"progress": 5, "collected": true}, "g&c": {"progress": 2}}}})"));
    // With energyMax gone from the server's copy, the merged one must still end with 25, which is
    // the device's value as well as the rules' starting maximum.
    server["player"].erase("energyMax");
    MergeResult r = UserBlobMerge::merge(true, local, server.dump(), SaveLedger{}, rules());
    Json so = (*r.server)["player"]["options"];
    Json lo = (*r.local)["player"]["options"];
    EXPECT_EQ(so["mobile_isPayer"], true);
    EXPECT_EQ(lo["mobile_isPayer"], true);
    // Neither a rule nor an equal value settles this "mobile" key, so the device's value goes to
    // the server.
    EXPECT_EQ(so["mobile_pn_lang"], "en");
    EXPECT_EQ(so["musicDisabled"], false);  // not a "mobile" key: each side keeps its own
    EXPECT_EQ(lo["musicDisabled"], true);
    // A "mobile" key only the server holds, without a rule, keeps its value on both sides.
    EXPECT_EQ(lo["mobile_pn_devices"], so["mobile_pn_devices"]);
    // Progress is the larger number (3 and 5 give 5) and collected is true if either side says so.
    // A field missing on both sides is filled with 0 or false.
    const Json want = Json::parse(R"({"g&a": {"progress": 5, "collected": true},
        "g&b": {"progress": 0, "collected": true}, "g&c": {"progress": 2, "collected": false}})");
    // Parsing the dump as nlohmann::json sorts object keys, so the comparison doesn't depend on
    // the order in which the merge wrote the achievements.
    EXPECT_EQ(nlohmann::json::parse((*r.server)["player"]["achievementData"].dump()),
              nlohmann::json::parse(want.dump()));
    EXPECT_EQ(nlohmann::json::parse((*r.local)["player"]["achievementData"].dump()),
              nlohmann::json::parse(want.dump()));
    EXPECT_EQ((*r.server)["player"]["energyMax"], 25);
    EXPECT_EQ((*r.server)["player"]["keyGameData"]["energy"], 25);
    EXPECT_EQ((*r.server)["player"]["flags"]["mobile_version"], "free_Android_9");
}

TEST(MergeRulesTest, AppliedDeltasAreKeptOnBothSides) {
    SaveLedger l;
    // The id d1 is on both sides and must appear once. The server's ids come first and the
    // device's new ones follow, which keeps the newest at the end.
    l.applied = {"d1", "d2"};
    MergeResult r = UserBlobMerge::merge(
        true, localRecord(), serverCopy(Json::parse(R"({"appliedDeltas": ["d0", "d1"]})")).dump(), l, rules());
    const std::vector<std::string> want = {"d0", "d1", "d2"};
    EXPECT_EQ(r.ledger.applied, want);
    EXPECT_EQ((*r.server)[UserBlobMerge::APPLIED_KEY], Json(want));
    // At the bound, the newest id stays: the service's copy holds the older ones.
    SaveLedger full;
    Json older = Json::array();
    // The device ends up with n1 to nK and the server with n0 to n(K-1), where K is APPLIED_KEPT.
    // Together that is K + 1 ids, one more than may be kept, and nK, known to the device alone,
    // must not be the one that goes.
    for (size_t i = 0; i < SaveLedger::APPLIED_KEPT; ++i) {
        full.noteApplied("n" + std::to_string(i + 1));
        older.push_back("n" + std::to_string(i));
    }
    MergeResult bounded =
        UserBlobMerge::merge(true, localRecord(), serverCopy(Json{{"appliedDeltas", older}}).dump(), full, rules());
    EXPECT_EQ(bounded.ledger.applied.size(), SaveLedger::APPLIED_KEPT);
    EXPECT_TRUE(bounded.ledger.hasApplied("n" + std::to_string(SaveLedger::APPLIED_KEPT)));
}

// Many uploads of other devices since this one's landed: its stamp must
// still show, or its changes are counted a second time.
TEST(MergeRulesTest, UploadsOfOtherDevicesNeverHideALandedOne) {
    // 800 on the server plus the 20 pending gives 820. The returned ledger keeps the 20 in flight
    // and is used again below, as if the answer had never come.
    MergeResult first = UserBlobMerge::merge(true, localRecord(), serverCopy().dump(), ledger(20), rules());
    ASSERT_TRUE(first.server);
    Json copy = *first.server;
    EXPECT_EQ(goldOf(copy), 820);
    for (int d = 0; d < 3; ++d) {
        SaveLedger other;
        other.device = "other" + std::to_string(d);
        // Each round adds 1 gold and merges against the copy left by the round before, so three
        // devices with 12 uploads each bring 820 to 856.
        for (int i = 0; i < 12; ++i) {
            other.pending.add("gold", 1);
            MergeResult r = UserBlobMerge::merge(true, localRecord(), copy.dump(), other, rules());
            ASSERT_TRUE(r.server);
            copy = *r.server;
            // The returned ledger must be carried on, because it holds the device's revision state
            // for its next upload.
            other = r.ledger;
            other.clearInFlight();  // landed
        }
    }
    EXPECT_EQ(goldOf(copy), 856);
    // Back on the first device, whose upload's answer was lost: landed, so not counted again.
    MergeResult back = UserBlobMerge::merge(true, localRecord(), copy.dump(), first.ledger, rules());
    // Had the first device's stamp been pushed out by the 36 later uploads, its 20 would be added
    // again and the gold would be 876.
    ASSERT_TRUE(back.server);
    EXPECT_EQ(goldOf(*back.server), 856);
    EXPECT_TRUE(back.ledger.inFlight.empty());
    EXPECT_EQ((*back.server)[UserBlobMerge::REVISIONS_KEY].size(), 4u) << "one stamp a device";

    // A later upload of a device holds its earlier ones: an earlier stamp
    // missing from the copy is landed all the same.
    SaveLedger late = ledger(0, 7, "dev.1");
    MergeResult after = UserBlobMerge::merge(
        true, localRecord(), serverCopy(Json::parse(R"({"uploadRevisions": ["dev.3"]})")).dump(), late, rules());
    // The stamp dev.3 is later than the dev.1 in flight, so the 7 counts as landed and gold stays
    // at 800.
    EXPECT_EQ(goldOf(*after.server), 800);
    MergeResult before = UserBlobMerge::merge(
        true, localRecord(), serverCopy(Json::parse(R"({"uploadRevisions": ["dev.0", "devx.5"]})")).dump(), late,
        rules());
    // Here dev.0 is older than dev.1, and devx is another device whose name merely starts with the
    // same letters. Neither proves an arrival, so 800 + 7 = 807.
    EXPECT_EQ(goldOf(*before.server), 807);
}

TEST(MergeRulesTest, ALedgerWithNumbersNoCounterCanHoldReadsThemAsNone) {
    // The value 1e300 is far outside a 64-bit integer, and converting such a double to one is
    // undefined behaviour in C++, so the range must be checked first. An unusable entry reads as 0
    // by itself; goldPaid beside it is kept, and nextRevision starts again at 1.
    const SaveLedger l = SaveLedger::fromJson(Json::parse(
        R"({"pending": {"gold": 1e300, "cash": -1e300, "emerald": "1e30", "goldPaid": 12}, "nextRevision": 1e300})"));
    EXPECT_EQ(l.pending.get("gold"), 0);
    EXPECT_EQ(l.pending.get("cash"), 0);
    EXPECT_EQ(l.pending.get("emerald"), 0);
    EXPECT_EQ(l.pending.get("goldPaid"), 12);
    EXPECT_EQ(l.nextRevision, 1);
}

// ---- The callback on the live record.

struct MergeTest : playertest::PlayerFixture {
    // Gives the live record the same gold and xp as localRecord() has. Listening starts last, so
    // that events from the set-up above are not recorded.
    MergeTest() {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        record().setGold(1200);
        record().setXp(120);
        listen({PlayerEvent::SYNC_SUCCESS, PlayerEvent::SYNC_RETURN, PlayerEvent::HUD_DATA_CHANGED});
    }
    /// Runs the merge; returns the uploaded copy (null when nothing is uploaded).
    Json merge(const std::string& server, bool signedIn = true) {
        // The buffer starts as an empty object, so a test can tell whether the merge wrote to it.
        // The counters that the merge applies come from the live record, not from these bytes.
        local = platform::toBytes("{}");
        Bytes srv = platform::toBytes(server);
        UserBlobMerge::compare_blob(signedIn, "user", local, srv);
        // An emptied server buffer is the sign that nothing is to be uploaded; parsing it would
        // throw.
        if (srv.empty()) return Json();
        return Json::parse(platform::toString(srv));
    }
    Bytes local;
};

TEST_F(MergeTest, TheLiveRecordTakesTheMergeWithoutASaveOfItsOwn) {
    setCounters({{"gold", -300}});
    player().collections.addCollection("treasure1", 2);  // emerald +2
    // Deferred work, change detection and saving are all run out before the merge. The dirty list
    // must start empty, or the check at the end could not tell the merge's own marks from earlier
    // ones.
    platform::Scheduler::current().drainLater();
    engine::ModelManager::getInstance().checkFrameUpdate();
    engine::ModelManager::getInstance().saveBlobsNow();
    ASSERT_TRUE(engine::ModelManager::getInstance().dirtyBlobs().empty());
    Json s = serverCopy(Json::parse(R"({"player": {"keyGameData": {"xp": 4000}}})"));
    s.erase("is_new");  // a copy without it once left the merge on a dangling reference
    const Json up = merge(s.dump());
    ASSERT_FALSE(up.is_null());
    // The server's 800 and the counter of -300 give 500, although the live record held 1200.
    EXPECT_EQ(player().gold(), 500);
    EXPECT_EQ(player().xp(), 4000);
    // The live merge uses the game's own level table, not the small one from rules().
    EXPECT_EQ(player().level(), qrx::Player::getLevelByXP(4000));
    // Three treasures on the server plus the two just collected.
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 5);
    // The success event must come last, after the record and the display have been brought up to
    // date.
    EXPECT_EQ(events.back(), PlayerEvent::SYNC_SUCCESS);
    EXPECT_NE(std::find(events.begin(), events.end(), PlayerEvent::HUD_DATA_CHANGED), events.end());
    // The counted changes travel with this upload; the device bytes say so.
    EXPECT_EQ(counter("gold"), 0);
    EXPECT_EQ(inFlight("gold"), -300);
    const Json kept = Json::parse(platform::toString(local));
    EXPECT_EQ(kept["player"]["keyGameData"]["xp"], 4000);
    EXPECT_EQ(SaveLedger::fromJson(kept["ledger"]).inFlight.get("gold"), -300);
    EXPECT_FALSE(up.contains("ledger"));
    // Change detection gets one more run, so that a change the merge left unsaved would show up in
    // the dirty list.
    engine::ModelManager::getInstance().checkFrameUpdate();
    EXPECT_TRUE(engine::ModelManager::getInstance().dirtyBlobs().empty());
}

TEST_F(MergeTest, NoCopyKeepsTheDeviceRecordAndOtherTypesEndEarly) {
    EXPECT_TRUE(merge("").is_null());
    // Still the text that merge() put in: without a server copy the device's bytes are not
    // rewritten.
    EXPECT_EQ(platform::toString(local), "{}");
    EXPECT_EQ(events, std::vector<std::string>{PlayerEvent::SYNC_RETURN});
    events.clear();
    Bytes l = platform::toBytes("a"), s = platform::toBytes("b");
    // A blob type other than "user" is not merged: the server's bytes stay as they are, and
    // listeners still get one SYNC_RETURN so that they don't wait for an answer.
    UserBlobMerge::compare_blob(true, "other", l, s);
    EXPECT_EQ(platform::toString(s), "b");
    EXPECT_EQ(events, std::vector<std::string>{PlayerEvent::SYNC_RETURN});
}

}  // namespace
