// What the browser player sees of friends, in a 760 x 600 window through the
// real start-up: the friend selector's tab labels whole inside their tabs in
// every shipped locale, and the side panel's rows drawing each friend's
// picture once the loopback picture service has answered (QRX_KEEP_SHOT_DIR
// keeps the pictures for a person to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3BoardBase.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/ShippedTexts.h"
#include "support/WebChain.h"
#include "support/WebGameServerDouble.h"
#include "support/WebPlayServices.h"
#include "support/WebSteps.h"
#include "support/WebWindowTest.h"
#include "support/WindowShot.h"

namespace {

using Json = nlohmann::ordered_json;
using qrxtest::WebChain;

/// How far apart two drawn colours are (the sum of the channel gaps).
int gap(uint32_t a, uint32_t b) {
    int d = 0;
    // Only the low three bytes count, so an alpha byte above them makes no difference. 0x102030
    // against 0x0F2233 gives 3 + 2 + 1 = 6; black against white gives the largest value, 765.
    for (int s = 0; s < 24; s += 8)
        d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
    return d;
}

// The order of arguments matters: the inner box comes first. Each edge may overshoot by half a
// pixel, so an outer box from x 10 to 110 accepts an inner one from 9.5 to 110.5.
bool inside(const platform::Rectangle& in, const platform::Rectangle& out) {
    return in.x >= out.x - 0.5 && in.y >= out.y - 0.5 && in.x + in.width <= out.x + out.width + 0.5 &&
           in.y + in.height <= out.y + out.height + 0.5;
}

std::string str(const platform::Rectangle& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Runs once per locale name given as the parameter. The chain and the window it fills in come from
// the base fixture; the server double is its own.
class WebSelectorTabs : public qrxtest::WebWindowTest<::testing::TestWithParam<const char*>> {
protected:
    qrxtest::WebGameServerDouble server;
};

}  // namespace

// Every tab's caption, in each of its states, is laid out whole in its field
// and drawn on the tab's backing, at whatever size its words need.
TEST_P(WebSelectorTabs, EachLabelLiesInsideItsTab) {
    const std::string locale = GetParam();
    Json p = {{"sn_callback_url", server.snCallbackUrl()}, {"app_url", server.appUrl()}, {"skipFtue", true}};
    // The seed's signed parameters go in last, so where a key is in both sets the seed's value
    // wins.
    for (auto& [k, v] : server.routes().seed().signedParams.items()) p[k] = v;
    // Set before the chain is built, so draws made during start-up already get the fixed value.
    qrx::MathUtil::setRuntimeRandomSource([] { return 0.05; });  // the landing rolls nothing
    chain = std::make_unique<WebChain>(Json{{"launchParameters", p}}, true, std::filesystem::path{}, locale);
    chain->pollNetwork = true;
    ASSERT_TRUE(chain->app) << chain->error;
    window = qrxtest::hiddenWindow(chain->stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain->runUntil([] { return WebChain::homeShown(); }, 3000));
    chain->settleLanding();
    // A home page that is missing or is no container leaves the pointer null, and the assertion
    // below then fails instead of the lookup crashing.
    auto* home = dynamic_cast<platform::DisplayObjectContainer*>(qrx::Global::ui->homePage().get());
    auto gifts = home ? home->getChildByName(qrx::McHome_Web::GIFTS) : nullptr;
    ASSERT_TRUE(gifts && gifts->visible());
    webwalk::tap(*chain, *gifts);
    auto picker = webwalk::whenUp<qrx::SendGiftDialog>(*chain);
    ASSERT_TRUE(picker && picker->gift1 && picker->gift1->sendBtn);
    webwalk::tap(*chain, *picker->gift1->sendBtn);
    auto selector = webwalk::whenUp<qrx::MFSDialog>(*chain);
    ASSERT_TRUE(selector);
    ASSERT_TRUE(chain->runUntil([&] { return selector->friendListLoaded(); }, 900));
    for (int i = 0; i < 30; ++i) chain->frame();
    ASSERT_TRUE(qrxtest::takeShot(*window, "web-selector-tabs-" + locale + ".png"));

    const auto* stage = chain->stage.get();
    int checked = 0;
    for (const auto& tab : {selector->btn_all_friend, selector->btn_likeGame_friend, selector->btn_kalith_friend}) {
        ASSERT_TRUE(tab && tab->stage());
        ASSERT_FALSE(tab->text().empty());
        // Each state holds its own label and backing, so a caption that fits in one state proves
        // nothing for the others. A state the tab lacks is null and is skipped.
        for (const auto& state : {tab->up, tab->over, tab->down, tab->disabled, tab->selected}) {
            if (!state) continue;
            auto label = state->findChild<platform::TextField>("label");
            auto backing = state->getChildByName("backing");
            ASSERT_TRUE(label && backing);
            ASSERT_EQ(label->text(), tab->text());
            const auto back = backing->getBounds(stage);
            const auto& lines = label->lines();
            ASSERT_FALSE(lines.empty()) << tab->text();
            for (const auto& l : lines) {
                // These three checks work in the field's own coordinates and catch words cut by
                // the field itself. In a box 120 wide, a line at x 2 that is 119 wide ends at 121,
                // past the 120.5 allowed, and fails. The left edge has no slack.
                EXPECT_GE(l.x, 0) << locale << " '" << tab->text() << "' leaves its field on the left";
                EXPECT_LE(l.x + l.width, label->boxWidth() + 0.5) << locale << " '" << tab->text() << "' is cut";
                EXPECT_LE(l.y + l.ascent + l.descent, label->boxHeight() + 0.5)
                    << locale << " '" << tab->text() << "' is cut below";
                // The line's two opposite corners are taken to stage coordinates, where the
                // backing was measured, so any scaling between field and stage is counted. Two
                // corners are enough as long as the tabs are not rotated.
                const auto a = label->localToGlobal(platform::Point{l.x, l.y});
                const auto b = label->localToGlobal(platform::Point{l.x + l.width, l.y + l.ascent + l.descent});
                const platform::Rectangle box{a.x, a.y, b.x - a.x, b.y - a.y};
                EXPECT_TRUE(inside(box, back))
                    << locale << " '" << tab->text() << "': the text " << str(box) << ", the tab " << str(back);
            }
            ++checked;
        }
    }
    // Counts states rather than lines or tabs, at most 3 x 5 = 15. The floor keeps the test from
    // passing when nearly all states were skipped as null.
    EXPECT_GE(checked, 6);
}

// The locale becomes the end of the test's name, where googletest takes only letters, digits and
// underscores: a name like en_US works, one with a hyphen would not.
INSTANTIATE_TEST_SUITE_P(Locales, WebSelectorTabs, ::testing::ValuesIn(qrxtest::SHIPPED_LOCALES),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

namespace {

class WebSidePanelPictures : public qrxtest::WebWindowTest<>, protected qrxtest::WebPlayServices {
protected:
    void SetUp() override {
        WebWindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before the services are started.
        if (!IsSkipped()) startServices();
    }
};

/// The colour the picture service paints a uid's picture in (0xRRGGBB).
uint32_t pictureColourOf(const std::string& qid) {
    // An FNV-1a hash, each byte mixed in by XOR before the multiplication, which wraps at 32 bits.
    // The cast keeps bytes above 127 from being sign-extended. It must agree with the picture
    // service's own calculation, or every row's check fails. An empty id leaves the starting
    // value, giving 0x1C9DC5.
    uint32_t h = 2166136261u;
    for (char c : qid) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h & 0xFFFFFFu;
}

}  // namespace

// The pictures come over http from 127.0.0.1, as scripts/play serves them:
// each shown row draws its friend's picture over the holder's dark disc.
TEST_F(WebSidePanelPictures, EachRowDrawsItsFriendsPicture) {
    qrx::MathUtil::setRuntimeRandomSource([] { return 0.05; });  // the landing rolls nothing
    Json s = playSettings();
    s["launchParameters"]["skipFtue"] = true;
    s["dialogs"] = "window";
    chain = std::make_unique<WebChain>(s, true);
    chain->pollNetwork = true;
    ASSERT_TRUE(chain->app) << chain->error;
    window = qrxtest::hiddenWindow(chain->stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain->runUntil([] { return WebChain::homeShown(); }, 3000));
    chain->settleLanding();

    // Looks the rows up afresh on each call and hands out plain pointers it does not own, so
    // callers ask again after running frames rather than keep an old list. A missing, unstaged or
    // hidden panel gives an empty list.
    auto rows = [] {
        std::vector<qrx::LeaderBoard3ItemA*> shown;
        auto* panel = qrx::LeaderBoard3::getInstance();
        if (!panel || !panel->boardScore() || !panel->stage() || !panel->visible()) return shown;
        for (int i = 0; i < qrx::LeaderBoard3::SLOT_NUM; ++i)
            if (auto* r = panel->boardScore()->row(i); r && r->visible() && r->head && !r->coverQid.empty())
                shown.push_back(r);
        return shown;
    };
    auto& icons = qrx::LBHeadIconMgr::getInstance();
    ASSERT_TRUE(chain->runUntilAnswered(
        [&] {
            const auto r = rows();
            // Without this floor an empty panel would pass the loop below at once, with no picture
            // looked for.
            if (r.size() < 2) return false;
            for (auto* row : r)
                if (!icons.has(row->coverQid)) return false;
            return true;
        },
        20))
        << "every shown row's picture arrives";
    // A picture held by the icon manager is not yet on screen; these frames give the rows time to
    // draw it.
    for (int i = 0; i < 30; ++i) chain->frame();
    const auto shot = qrxtest::takeShot(*window, "web-side-panel-pictures.png");
    ASSERT_TRUE(shot);
    for (auto* row : rows()) {
        const auto at = row->head->getBounds(chain->stage.get());
        ASSERT_GT(at.width, 8) << row->coverQid;
        // Samples the middle of the head, away from its edges: a head at x 20 and 40 wide is read
        // at x 40. The width check above rules out a collapsed one.
        const uint32_t drawn = shot->at(at.x + at.width / 2, at.y + at.height / 2);
        // The tolerance covers all three channels together: 10 off in each makes 30 and passes, 14
        // off in each makes 42 and fails.
        EXPECT_LT(gap(drawn, pictureColourOf(row->coverQid)), 40)
            << row->coverQid << ": drawn " << std::hex << drawn << ", the picture " << pictureColourOf(row->coverQid);
    }
}
