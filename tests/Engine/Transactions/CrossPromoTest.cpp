/*
 * Feeds hand-made offers to the cross-promotion code and checks which ones are kept, in what
 * order, and which of their redirects are opened. The manager is a process-wide singleton, so the
 * fixture's reset keeps one test's lists out of the next.
 */
#include "Engine/CrossPromo/CrossPromoManager.h"

#include <gtest/gtest.h>

#include "Engine/CrossPromo/TCrossPromoAction.h"
#include "Engine/Utils/Utilities.h"
#include "support/ProcessReset.h"

using engine::CrossPromo;
using engine::CrossPromoManager;
using Json = nlohmann::ordered_json;

namespace {

Json offer(const std::string& id, int priority, const std::string& start) {
    return Json{
        {"id", id},       {"state", "NEW"},  {"priority", priority}, {"start_date", start},  {"end_date", "2030"},
        {"ui_text", "t"}, {"ui_title", "T"}, {"ui_image_url", "i"},  {"ui_button_text", "b"}};
}

class CrossPromoTest : public ::testing::Test, public qrxtest::ProcessReset {};

// An offer without its button text is dropped, while one without a priority is kept and sorts
// ahead of priority 1. Equal priorities fall back to the start date, so 2019 comes before 2021.
TEST_F(CrossPromoTest, ListsAreFilledFromTheirGroupsValidatedAndSorted) {
    Json bad = offer("bad", 0, "2020");
    bad.erase("ui_button_text");
    Json noPriority = offer("p0", 0, "2029");
    noPriority.erase("priority");
    Json data{
        {"receiving",
         {{"need_reward",
           {offer("two", 2, "2020"), offer("oneLate", 1, "2021"), offer("oneEarly", 1, "2019"), bad, noPriority}}}}};
    auto& m = CrossPromoManager::instance();
    // Lists are unset until data arrives. Afterwards the groups absent from the data are set but
    // empty, so callers can tell "not loaded" from "no offers".
    EXPECT_FALSE(m.viewable());
    m.setData(data);
    ASSERT_TRUE(m.returnForReward());
    std::vector<std::string> ids;
    for (const auto& p : *m.returnForReward()) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"p0", "oneEarly", "oneLate", "two"}));
    for (const auto* l : {&m.viewable(), &m.accepted(), &m.rewarded(), &m.completed()}) {
        ASSERT_TRUE(*l);
        EXPECT_TRUE((*l)->empty());
    }
    EXPECT_TRUE((*m.returnForReward())[0].isNew());
}

TEST_F(CrossPromoTest, RedirectsOpenOnlyWebAddressesFromTheirStart) {
    std::vector<std::string> opened;
    engine::Utilities::navigateHandler = [&](const std::string& url, const std::string&) { opened.push_back(url); };
    Json raw = offer("a", 1, "2020");
    raw["ui_redirect_play_url"] = "javascript:alert(1)//http://x";
    raw["ui_redirect_install_url"] = "https://store.example/app";
    raw["ui_redirect_completed_url"] = "file:///etc/passwd";
    CrossPromo p(raw);
    p.launchRedirectPlayURL();
    p.launchRedirectInstallURL();
    p.launchRedirectCompletedURL();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
    // The handler captures the local list by reference and would outlive it if it stayed
    // installed.
    engine::Utilities::navigateHandler = nullptr;
}

TEST_F(CrossPromoTest, UnknownActionCannotPerform) {
    EXPECT_FALSE(engine::TCrossPromoAction("dance", "a").canPerform());
    EXPECT_TRUE(engine::TCrossPromoAction(engine::TCrossPromoAction::VIEW, "a").canPerform());
}

}  // namespace
