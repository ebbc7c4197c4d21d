// Every name the registry, the helpers, the overlay and the scheduler ask of
// the shipped content exists there: package descriptions, the classes their
// arrival builds, the popup dialogs, the sounds and the locale keys.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Sounds/SoundIds.h"
#include "Game/Sounds/Sounds.h"
#include "platform/art/ArtPackage.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"

using qrx::UIManager_iOS_iPhone;

namespace {

using qrxtest::readFile;

// Without a slash rfind returns npos, and npos + 1 wraps to 0, so a bare name comes back whole;
// "a/b/MFS" gives "MFS". An extension would be kept, so callers that append ".json" need paths
// that carry none.
std::string packageName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/// The linkage classes a package's description builds.
std::set<std::string> classesOf(const std::string& package) {
    std::set<std::string> out;
    // The third argument turns parse exceptions off, so text that is not JSON yields a discarded
    // value instead of throwing. The caller then gets an empty set, and the problem surfaces as
    // class lookups that fail by name rather than as an aborted test.
    auto j = nlohmann::json::parse(
        readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + package + ".json"), nullptr, false);
    if (j.is_discarded()) return out;
    // Only symbols with a linkage class count. A symbol without one is skipped, so its name cannot
    // satisfy a request for a class. A description with no "symbols" key reads as null here and
    // contributes nothing.
    for (auto& s : j["symbols"])
        if (s.contains("class")) out.insert(s["class"].get<std::string>());
    return out;
}

}  // namespace

// GoogleTest builds a new fixture object for each test, so the constructor and destructor of
// ProcessReset run around each test body. A test that needs that base must be declared with TEST_F
// on this class.
class ShippedNames : public ::testing::Test, public qrxtest::ProcessReset {};

// Works in three passes: each description must parse, each class an arrival builds must be in that
// arrival's own package, and each phone popup must be in at least one loaded package. The first
// pass stops at the first broken description, while the other two report every absent class.
TEST_F(ShippedNames, EveryPackageIsDescribedAndBuildsTheClassesItsArrivalAsksFor) {
    qrx::UIManager_iOS_iPhone reg;
    // A copy, because the shared button package is appended for the first pass only. The popup
    // pass at the end goes back to reg.m_total_urls and must see the registry's own list.
    std::vector<std::string> packages = reg.m_total_urls;
    packages.push_back(qrx::UIManager::SHARED_ASSETS_BUTTON);
    for (const auto& path : packages) {
        const std::string name = packageName(path);
        auto p = platform::ArtPackage::fromDescription(
            readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + name + ".json"));
        // This has to be an assertion that ends the test: the next line dereferences p, which is
        // only valid when the result is ok.
        ASSERT_TRUE(p.ok()) << name << ": " << p.error().message;
        // A package with no imports passes, since the loop has nothing to check. One import of any
        // other url fails, so a new shared package has to be allowed here as well.
        for (const auto& imp : p->imports) EXPECT_EQ(imp.url, "ShareButton.qxa") << name << " imports only shared art";
    }
    // Classes the art itself must carry (the rest are made by their own code:
    // the social leaderboard's parts and the update prompt's panel).
    const std::set<std::string> madeElsewhere = {"LeaderBoardMobileBaseBoard", "LeaderBoardMobileTile",
                                                 "LeaderBoardDialogMobile", "ResultPageDialogMobile",
                                                 "AppUpgradeDialogMobile"};
    // Each row pairs a package path with the things built when it arrives. Each entry has an asked
    // name and a second name for tall screens, and both are looked up in that row's package alone,
    // not in the union of all packages.
    for (const auto& [path, builds] : UIManager_iOS_iPhone::arrivalTable()) {
        if (path == UIManager_iOS_iPhone::RAD_PAIDAWARD_DIALOG_URL) continue;  // not on Android
        const auto classes = classesOf(packageName(path));
        for (const auto& b : builds) {
            for (const std::string& asked : {b.asked, b.tall}) {
                // An entry may leave one of its two names empty, which means there is nothing to
                // look up. The exemption list is compared with the name as asked, before the class
                // map is applied, so additions to it must use the asked name and not the mapped
                // class.
                if (asked.empty() || madeElsewhere.count(asked)) continue;
                // The registry may translate an asked name into a different linkage class. Looking
                // up the asked name directly would report a false failure for a mapped entry; a
                // name without a mapping is used unchanged.
                auto it = reg._classMap.find(asked);
                const std::string cls = it == reg._classMap.end() ? asked : it->second;
                EXPECT_TRUE(classes.count(cls)) << packageName(path) << " lacks a symbol of class " << cls;
            }
        }
    }
    // The phone popups come from the packages the registry loads.
    std::set<std::string> all;
    // Builds the union of classes over the registry's packages, so a popup may move from one
    // package to another without failing. The shared button package is left out, because this loop
    // reads the registry's list and not the extended copy.
    for (const auto& path : reg.m_total_urls)
        for (auto& c : classesOf(packageName(path))) all.insert(c);
    // Popup types are not class names: dialogFor turns each type into the class to build, and that
    // result is what must exist. The failure message prints the type, which tells which popup is
    // affected.
    for (const char* type :
         {qrx::PopupManager::NEW_HIGH_SCORE, qrx::PopupManager::EXCEED_FRIEND, qrx::PopupManager::GOOD_POSITION,
          qrx::PopupManager::LEVEL_UP, qrx::PopupManager_iOS_iPhone::INVITE_FRIENDS,
          qrx::PopupManager_iOS_iPhone::RATE_PROMPT, qrx::PopupManager_iOS_iPhone::FB_LOGIN_SUCCESS})
        EXPECT_TRUE(all.count(qrx::PopupManager_iOS_iPhone::dialogFor(type))) << type;
}

TEST_F(ShippedNames, TheDialogSoundsAndTextsExist) {
    // Copying the ids into a set of strings makes the lookups compare text. Comparing C string
    // pointers could miss two equal names stored at different addresses.
    std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    EXPECT_TRUE(sounds.count(qrx::Sounds::NAME_UI_DIALOG_IN_SOUND));
    EXPECT_TRUE(sounds.count(qrx::Sounds::NAME_UI_DIALOG_OUT_SOUND));
    // This test reads the en_US table alone; the tests further down repeat their lookups for each
    // of thirteen locales.
    const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/en_US.xml");
    pugi::xml_document doc;
    // The parse result converts to false for malformed markup and also for an empty buffer, which
    // pugixml reports as having no document element. Stopping here avoids a long run of key
    // failures that all share one cause.
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    // For "OkButton" the query becomes //pkg[@name='Dialogs']/string[@key='OkButton'], and a query
    // without a match returns a null node. Only existence is tested, so a string with empty text
    // passes. Keys sit inside single quotes in the XPath, so a key containing an apostrophe would
    // break the expression.
    for (const char* key :
         {"UI_Dialog_LoadFailed_Title", "UI_Dialog_LoadFailed_Content", "OkButton", "UI_Dialog_Waiting_Info",
          "OOS_Title", "OOS_Content", "RestartButton", "inviteFriend_1",
          // The social session's invites.
          "ViralInvite", "ViralInviteDesc", "Pop_Native_No_More_Friends_Title",
          "Pop_Native_No_More_Friends_Description",
          // The store's prompts and the ad removal.
          "CancelButton", "PopNativeCashDialogTitle", "PopNativeCashDialogMessage", "PopNativeCashDialogWarning",
          "PopNativeCoinDialogTitle", "PopNativeCoinDialogMessage", "PopNativeCoinDialogWarning", "Congratulations",
          "PopNativeRemoveAdSuccessMessage",
          // The store panel, its cells and its strip.
          "ShopTitle", "ConnectingServer", "CannotConnectServer", "PopNativePurchaseEnergySuccessMessage",
          "PopNativePurchaseEmeraldSuccessMessage", "PopNativeNoNetworkTitle", "PopNativeNoNetworkMessage", "LoginFB",
          "LoginFBGetEnergy", "BuyToGetMoreEnergy", "BuyToGetMoreEmerald", "LoginFBSuccessOnShop_1",
          "LoginFBSuccessOnShop_2", "Logging", "UI_Dialog_RemoveAd_Tip_Ad", "UI_Dialog_RemoveAd_Tip_Only",
          "UI_Dialog_RemoveAd_Tip_Cost", "UI_Dialog_RemoveAd_Btn_RemoveNow"})
        EXPECT_NE(doc.select_node((std::string("//pkg[@name='Dialogs']/string[@key='") + key + "']").c_str()), nullptr)
            << key;
}

// The result page's parts, their named children and its texts, in every locale.
TEST_F(ShippedNames, TheResultPageFindsItsPartsChildrenAndTexts) {
    // Exceptions are left on here, unlike in classesOf: a description that is not valid JSON
    // throws, and GoogleTest records that as a failure of this test.
    auto j =
        nlohmann::json::parse(readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/LeaderBoard_mobile.json"));
    // Maps a linkage class to the names of its direct children. Nothing nested is followed, so a
    // part that moves one level down into a placed symbol stops being found. Two symbols with the
    // same class would have their names merged.
    std::map<std::string, std::set<std::string>> children;
    for (auto& s : j["symbols"])
        if (s.contains("class"))
            for (auto& c : s.value("children", nlohmann::json::array()))
                if (c.contains("name")) children[s["class"].get<std::string>()].insert(c["name"].get<std::string>());
    // The keys are linkage classes, not symbol names, because the map above is filled by class. A
    // name listed under one class does not help another, which is why "title" and "rank1" appear
    // more than once.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"ResultPageBaseBoardMobile",
         {"title", "prompt_top3", "prompt", "prompt_arrow", "rank1", "rank2", "rank3", "my_name", "my_score", "my_rank",
          "my_rank_bg", "my_icon_blank", "bg"}},
        {"ResultPageTileTop3", {"rank1", "rank2", "rank3", "player_name", "player_score", "photo_blank"}},
        {"ResultPageBtnLater", {"up", "down", "title"}},
        {"ResultPageBtnShare", {"up", "down", "title"}},
    };
    for (const auto& [cls, names] : wanted) {
        // An entry exists only once a named child has been recorded, so this fails both for a
        // class that is absent and for a class whose children all lack names.
        ASSERT_TRUE(children.count(cls)) << cls;
        for (const auto& n : names) EXPECT_TRUE(children[cls].count(n)) << cls << "." << n;
    }
    // Each pair is a string package and a key. The same key in another package does not count: the
    // attachment texts must be in Feeds, the labels in Dialogs.
    const std::vector<std::pair<const char*, const char*>> keys = {{"Dialogs", "UI_Dialog_ResultPage_IPhone_Title"},
                                                                   {"Dialogs", "UI_Dialog_ResultPage_IPhone_You_Win"},
                                                                   {"Dialogs", "UI_Dialog_ResultPage_IPhone_You"},
                                                                   {"Dialogs", "UI_Dialog_ResultPage_IPhone_Rank"},
                                                                   {"Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Rank1"},
                                                                   {"Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Rank2"},
                                                                   {"Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Rank3"},
                                                                   {"Dialogs", "later"},
                                                                   {"Dialogs", "UI_Dialog_FTUE_Share_Btn"},
                                                                   {"Feeds", "ResultPageWinAttachmentName"},
                                                                   {"Feeds", "ResultPageWinAttachmentCaption"},
                                                                   {"Feeds", "ResultPageWinAttachmentDesc"},
                                                                   {"Feeds", "ResultPageResultAttachmentName"},
                                                                   {"Feeds", "ResultPageResultAttachmentCaption"},
                                                                   {"Feeds", "ResultPageResultAttachmentDesc"}};
    // Thirteen locales times fifteen pairs gives 195 lookups. An absent key is reported and the
    // loop goes on, but a locale that does not parse ends the test, so the locales after it are
    // not examined in that run.
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << locale;
        for (const auto& [pkg, key] : keys)
            EXPECT_NE(doc.select_node((std::string("//pkg[@name='") + pkg + "']/string[@key='" + key + "']").c_str()),
                      nullptr)
                << locale << " " << pkg << "." << key;
    }
}

// The extra-time offers: every part each one binds, inside the symbols it
// places, and every text it asks, in every locale.
TEST_F(ShippedNames, TheExtraTimeOffersFindTheirPartsAndTexts) {
    auto j = nlohmann::json::parse(readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/PopupDialog.json"));
    std::map<std::string, nlohmann::json> symbols;
    // Indexed by symbol name, not by class, because a child refers to what it places by symbol
    // name. Each symbol must have a name, or the conversion throws; if two share a name, the later
    // one replaces the earlier.
    for (auto& s : j["symbols"]) symbols[s["name"].get<std::string>()] = s;
    // Held in a std::function because the body calls itself through this variable, which a lambda
    // stored in auto could not do. It gathers a flat set: if titleContainer places a symbol
    // holding titleTxt, both names land in the set without any record of nesting.
    std::function<void(const nlohmann::json&, std::set<std::string>&)> collect = [&](const nlohmann::json& s,
                                                                                     std::set<std::string>& out) {
        for (auto& c : s.value("children", nlohmann::json::array())) {
            if (c.contains("name")) out.insert(c["name"].get<std::string>());
            // This runs for unnamed children too, so names below an unnamed wrapper are still
            // found. A symbol not defined in this description, such as an imported one, is not
            // entered. The recursion ends only because symbols do not place themselves, directly
            // or through others.
            if (c.contains("symbol") && symbols.count(c["symbol"].get<std::string>()))
                collect(symbols[c["symbol"].get<std::string>()], out);
        }
    };
    // These ten parts are demanded of each offer in addition to its own list, so a part added here
    // becomes a requirement for all three dialogs.
    const std::vector<std::string> common = {"titleContainer", "titleTxt", "tipContainer", "tipTxt",  "close_Btn",
                                             "buyButton",      "label_L",  "myselfItem",   "timeTxt", "unitTxt"};
    // Only the parts that set one offer apart from the others are listed. The keys serve as symbol
    // name and linkage class at once, and the loop below checks that the two agree.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"BuyTimeToPassLast_iOS_iPhone",
         {"myScoreTxt", "lastScoreTxt", "lastScoreTipTxt", "myNameTxt", "myScoreContainer", "lastScoreContainer",
          "myNameContainer"}},
        {"BuyTimeToPassFriend_iOS_iPhone",
         {"friendItem", "myScoreTxt", "friendScoreTxt", "myNameTxt", "friendNameTxt", "myScoreContainer",
          "friendScoreContainer", "myNameContainer", "friendNameContainer"}},
        {"BuyTimeToCollectSuperKalith_iOS_iPhone",
         {"kalithDepth", "myDepth", "kalithDepthContainer", "myDepthContainer"}}};
    for (const auto& [cls, names] : wanted) {
        ASSERT_TRUE(symbols.count(cls)) << cls;
        // An absent class falls back to an empty string and so fails the comparison. Art that has
        // the right symbol name but no class, or a different one, is therefore caught.
        EXPECT_EQ(symbols[cls].value("class", ""), cls);
        // The set is new for each dialog. Sharing it would let a part found in the first offer
        // satisfy the same name in the next one.
        std::set<std::string> found;
        collect(symbols[cls], found);
        for (const auto* list : {&common, &names})
            for (const auto& n : *list) EXPECT_TRUE(found.count(n)) << cls << "." << n;
    }
    const std::vector<std::string> keys = {"BuyFor",
                                           "UI_Dialog_Close",
                                           "UI_Dialog_LeaderBoard_Anonymous_Displayed_Name",
                                           "UI_Dialog_BuyTimeToPassLast_Title",
                                           "UI_Dialog_BuyTimeToPassLast_Desc",
                                           "UI_Dialog_BuyTimeToPassFriend_Title",
                                           "UI_Dialog_BuyTimeToPassFriend_Desc",
                                           "UI_Dialog_BuyTimeToPassFriend_Score",
                                           "UI_Dialog_BuyTimeToCollectSuperKalith_Title",
                                           "UI_Dialog_BuyTimeToCollectSuperKalith_Desc",
                                           "UI_Dialog_BuyTimeToCollectSuperKalith_Depth"};
    // All eleven keys are looked up in the Dialogs package of each locale, and the message names
    // both locale and key, so one run lists every absent translation among the tables that parse.
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << locale;
        for (const auto& key : keys)
            EXPECT_NE(doc.select_node(("//pkg[@name='Dialogs']/string[@key='" + key + "']").c_str()), nullptr)
                << locale << " " << key;
    }
}

// The browser's friend selectors, wall and free-gift picker: every part each
// one binds, the icon of every shipped prize tier, the configured free gifts
// and every text they ask, in every locale.
TEST_F(ShippedNames, TheFriendSelectorsFindTheirPartsPrizeIconsAndTexts) {
    // One map for all three packages, so a symbol placed by one package resolves even when another
    // defines it. The price is that a name defined twice keeps only the version from the package
    // loaded last, in the order MFS, MFS_Wall, sendGiftInGame.
    std::map<std::string, nlohmann::json> symbols;
    for (const char* pkg : {"MFS", "MFS_Wall", "sendGiftInGame"}) {
        auto j =
            nlohmann::json::parse(readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + pkg + ".json"));
        for (auto& s : j["symbols"]) symbols[s["name"].get<std::string>()] = s;
        // The package loader is given the parsed JSON written out again, so the same content is
        // checked twice: as plain data for the name lookups and as a description the loader
        // accepts. A refusal is reported and the remaining packages are still read.
        EXPECT_TRUE(platform::ArtPackage::fromDescription(j.dump()).ok()) << pkg;
    }
    // Differs from the collector of the extra-time test by also reading animated symbols. Names
    // are again flat, and children without a name are still followed into the symbol they place.
    std::function<void(const nlohmann::json&, std::set<std::string>&)> collect = [&](const nlohmann::json& s,
                                                                                     std::set<std::string>& out) {
        // A child list has the same shape whether it is the symbol's own or that of one frame, so
        // a single helper serves both. It captures by reference and recurses through collect, not
        // through itself.
        auto walk = [&](const nlohmann::json& children) {
            for (auto& c : children) {
                if (c.contains("name")) out.insert(c["name"].get<std::string>());
                if (c.contains("symbol") && symbols.count(c["symbol"].get<std::string>()))
                    collect(symbols[c["symbol"].get<std::string>()], out);
            }
        };
        walk(s.value("children", nlohmann::json::array()));
        // Each frame is itself an array of children. A part that appears in only one frame counts
        // as found, so this proves that a part exists somewhere in the symbol, not that it is
        // present in each frame.
        for (auto& f : s.value("frames", nlohmann::json::array())) walk(f);
    };
    // These strings must equal the instance names in the art letter for letter, including the
    // spelling of selectDescTxt_EmptyCoatainer. Correcting a spelling here alone would make the
    // lookup fail.
    const std::vector<std::string> selector = {"btn_all_friend",
                                               "btn_likeGame_friend",
                                               "btn_kalith_friend",
                                               "list",
                                               "resultlist",
                                               "scrollGroup1",
                                               "scrollGroup2",
                                               "selectAllContainer",
                                               "box",
                                               "selectAllTxt",
                                               "selectAllEmptyContainer",
                                               "light",
                                               "searchText",
                                               "btn_ok",
                                               "titleTxt",
                                               "closeBtn",
                                               "addition_text",
                                               "mcMFSDescLayOut",
                                               "headerTitleLayOut",
                                               "imageContainer",
                                               "progressBar",
                                               "progressMask",
                                               "selectDescTxt",
                                               "selectDescTxt_EmptyCoatainer"};
    // The prize variant must have everything the plain selector has plus nine names of its own, 24
    // + 9 = 33. Extending the copy keeps the two in step: a part added to the selector list is
    // required of both dialogs.
    std::vector<std::string> prize = selector;
    for (const char* n :
         {"mcIncentiveProgressBar", "incentiveIconEnergy", "incentiveIconCoin", "incentiveIconTreasure",
          "incentiveIconCash", "incentive_text", "mcMFSIncentiveDescLayOut", "incentiveSunrays", "tfSend"})
        prize.push_back(n);
    // The container and item symbols have rows of their own because the flat sets do not tell
    // which symbol a name came from. For example, "checkBox" must be found under MFSListItem and
    // separately under MFSCheckButtonContainer.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"MFSDialog", selector},
        {"MFSWithPrizeDialog", prize},
        {"MFSListItem", {"checkBox", "txt", "highlight"}},
        {"MFSWallDialog",
         {"friendList0", "friendList1", "friendList2", "friendList3", "friendList4", "titleTxt", "closeBtn", "descTxt",
          "descHCenterLayout", "headerHCenterLayout", "mcKalith", "okBtn"}},
        {"MFSCheckButtonContainer", {"checkBox"}},
        {"MFSFriendNameEMContainer", {"txt", "userNameVCenterLayout"}},
        {"SendGiftDialog",
         {"titleTxt", "titleTxt1", "headerLayOut1", "titleTxt2", "headerLayOut2", "descTxt", "descLayOut", "closeBtn",
          "gift1", "gift2", "gift3", "gift4"}},
        {"SendGiftItem",
         {"nameTxt", "sendBtn", "itemImage", "priceEmptyContainer", "limitEmptyContainer", "limitTxt"}}};
    for (const auto& [cls, names] : wanted) {
        ASSERT_TRUE(symbols.count(cls)) << cls;
        EXPECT_EQ(symbols[cls].value("class", ""), cls);
        std::set<std::string> found;
        collect(symbols[cls], found);
        for (const auto& n : names) EXPECT_TRUE(found.count(n)) << cls << "." << n;
    }
    // The box's frames carry the labels the selectors read.
    std::set<std::string> labels;
    // If the symbol is absent, operator[] inserts a null value and value() then throws, since null
    // is not an object. That fails the test here instead of comparing an empty label set.
    for (auto& l : symbols["MFS_CheckBox"].value("labels", nlohmann::json::array()))
        labels.insert(l["name"].get<std::string>());
    // The sets must be equal, so an additional label fails just as an absent one does. Order and
    // repetition do not matter.
    EXPECT_EQ(labels, (std::set<std::string>{"toggled", "untoggled"}));

    // Shipped prize tiers name icons of the prize bar; the free gifts are game items.
    pugi::xml_document config;
    const std::string configXml = readFile(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml");
    ASSERT_TRUE(config.load_buffer(configXml.data(), configXml.size()));
    std::set<std::string> prizeParts;
    // Collected from the prize dialog alone. An icon name that exists only in the plain selector,
    // the wall or the gift dialog does not satisfy a prize tier.
    collect(symbols["MFSWithPrizeDialog"], prizeParts);
    auto tiers = config.select_nodes("//BasicConfig[@name='SendGiftPrizes']/Property/Item");
    // Guards the loop that follows: with no tiers selected it would run zero times and the test
    // would pass without having checked an icon.
    EXPECT_FALSE(tiers.empty());
    for (auto& t : tiers)
        EXPECT_TRUE(prizeParts.count(t.node().attribute("mcName").value())) << t.node().attribute("mcName").value();
    std::vector<std::string> itemStems;
    // If the FreeGift entry is absent this is a null node, and pugixml returns empty text for its
    // attributes. The item lookup below then finds no match and reports the failure, so no
    // separate null check is needed.
    auto freeGift = config.select_node("//BasicConfig[@name='FreeGift']/Property").node();
    // The four attributes hold names of game items. Each name is followed to its GameItems entry,
    // because the text key is usually built from the item's type and not from its name.
    for (const char* a : {"item", "mystery", "coin", "energy"}) {
        const std::string name = freeGift.attribute(a).value();
        auto item =
            config.select_node(("//BasicConfig[@name='GameItems']/Property[@name='" + name + "']").c_str()).node();
        // Must stop the test, since the type is read from this node next. An empty type would give
        // the stem "_friendlyName" and a confusing failure in each locale.
        ASSERT_TRUE(item) << name;
        const std::string type = item.attribute("type").value();
        // The two treasures have a text each, so their own name is the stem: "treasure1" gives
        // "treasure1_friendlyName". Any other item uses its type, so an item of type "coin" gives
        // "coin_friendlyName". The parentheses matter, because without them the suffix would be
        // added only to the type.
        itemStems.push_back((name == "treasure1" || name == "treasure2" ? name : type) + "_friendlyName");
    }

    const std::vector<std::string> keys = {"UI_Dialog_MFS_addFriend_Title",
                                           "UI_Dialog_MFS_addFriend_Desc",
                                           "UI_Dialog_MFS_sendGift_Title",
                                           "UI_Dialog_MFS_sendGift_Desc",
                                           "MFS_AllFriends",
                                           "MFS_LikeGame",
                                           "MFS_KalithFriends",
                                           "MFS_SelectAll",
                                           "MFS_Send",
                                           "MFS_Search",
                                           "MFS_SelectionTip",
                                           "Friend",
                                           "UI_Dialog_MFS_Incentive_ClaimAllRewards",
                                           "UI_Dialog_MFS_Incentive_ClaimRewards",
                                           "PrizeObject",
                                           "UI_Dialog_MFS_Incentive_NextReward",
                                           "UI_Dialog_MFS_Incentive_NumOfReward",
                                           "MFSWall_InviteFriend_title",
                                           "MFSWall_Invite_Btn",
                                           "MFSWall_SendGift_DescReward",
                                           "MFSWall_SendGift_Desc",
                                           "MFSWall_SendGift_title",
                                           "MFSWall_SendGift_Btn",
                                           "UI_Dialog_SendGift_Title",
                                           "UI_Dialog_SendGift_Desc",
                                           "UI_Dialog_SendGift_Title_1",
                                           "UI_Dialog_SendGift_Title_2",
                                           "SGD_Send_Text",
                                           "UI_Dialog_SendGift_Limit"};
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << locale;
        for (const auto& key : keys)
            EXPECT_NE(doc.select_node(("//pkg[@name='Dialogs']/string[@key='" + key + "']").c_str()), nullptr)
                << locale << " " << key;
        // The stems come from the configuration, so a free gift swapped in Config.xml is checked
        // for its text without an edit here. They are looked up in the Items package, unlike the
        // dialog keys above.
        for (const auto& key : itemStems)
            EXPECT_NE(doc.select_node(("//pkg[@name='Items']/string[@key='" + key + "']").c_str()), nullptr)
                << locale << " " << key;
    }
}

// The browser side-panel leaderboard: its package's classes and the named
// parts the code binds (nested parts by path), the flip cards' frames, its
// sounds and its texts in every locale.
TEST_F(ShippedNames, TheSidePanelLeaderboardFindsItsPartsSoundsAndTexts) {
    auto j = nlohmann::json::parse(readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/LeaderBoard3.json"));
    // Keyed by symbol name so that the walker can follow a child's "symbol" reference. The checks
    // below also use these names to reach the frame counts.
    std::map<std::string, nlohmann::json> byName;
    for (auto& s : j["symbols"]) byName[s["name"].get<std::string>()] = s;
    // The names reachable from a symbol: "a", "a.b", ... through every frame.
    std::function<void(const std::string&, const std::string&, std::set<std::string>&)> walk =
        [&](const std::string& symbol, const std::string& prefix, std::set<std::string>& out) {
            // A reference to a symbol this description does not define ends the branch quietly.
            // The child that places it has already been recorded; only names below it are lost,
            // and a wanted path through it then fails.
            const auto it = byName.find(symbol);
            if (it == byName.end()) return;
            // Brings both kinds of symbol to one shape: a list of frames, each an array of
            // children. A symbol with "frames" uses those and its "children" are ignored; one
            // without them is treated as a single frame. The selector test's collector reads both
            // instead.
            std::vector<nlohmann::json> frames;
            if (it->second.contains("frames"))
                for (auto& f : it->second["frames"]) frames.push_back(f);
            else
                frames.push_back(it->second.value("children", nlohmann::json::array()));
            for (auto& f : frames)
                for (auto& c : f) {
                    // Skips the child together with everything below it, since an unnamed step
                    // cannot be written in a dotted path. A part wrapped in an unnamed clip is
                    // therefore not reachable here, though the flat collectors would find it.
                    if (!c.contains("name")) continue;
                    const std::string path = prefix + c["name"].get<std::string>();
                    out.insert(path);
                    // The path so far becomes the prefix for the next level: child "numMc" placing
                    // a symbol with child "rank" yields "numMc" and then "numMc.rank". A part
                    // repeated over several frames is stored once, because out is a set.
                    if (c.contains("symbol")) walk(c["symbol"].get<std::string>(), path + ".", out);
                }
        };
    // Dotted paths keep equal names apart. A button needs "up.label", "down.label" and
    // "disabled.label"; as flat names the three would collapse into one "label" that any single
    // state could satisfy.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"LeaderBoard3ItemA",
         {"numMc.rank", "numMc.mcRank", "mcFrame", "mcFriendPic.head", "mcFriendPic.circleFriend",
          "mcFriendPic.circleSelf", "mcFriendInfo.friendName", "mcFriendInfo.score", "mcFriendInfo.no_score",
          "viral_cover"}},
        {"LeaderBoard3ItemB",
         {"numMc.rank", "numMc.mcRank", "mcFrame", "mcFriendPic.head", "mcFriendInfo.fname", "mcFriendInfo.num",
          "mcFriendInfo.goal_hint", "mcLevel.tfNumber", "mcGoal.icon", "mcGoal.num", "arrow", "goalCover"}},
        {"LeaderBoard3FlipItemRight", {"tileA", "tileB"}},
        {"LeaderBoard3FlipItemLeft", {"tileA", "tileB"}},
        {"LeaderBoard3BoardBase",
         {"tf_title_1", "tf_title_2", "mcTabs", "tabScore", "tabKalith", "mcClockDays.tf_days", "mcClockDays.tf_clock",
          "mcClock.tf_clock", "btnUp", "btnDown", "inviteGiftBar_1", "inviteGiftBar_2"}},
        {"LB3ViralCover", {"btn_send", "btn_send.up.label", "btn_collect", "btn_collect.up.label"}},
        {"LeaderBoard3BtnSendEnergy", {"up.label", "down.label", "disabled.label"}},
        {"LeaderBoard3BtnSendMyst", {"up.label", "down.label", "disabled.label"}},
        {"InviteGiftBar",
         {"mcInviteBg", "mcGiftBg", "mcInviteDefaultIcon", "mcInviteIconBg", "mcIconHolder", "mcGiftIcon",
          "mcGiftIconBg", "inviteBtn", "giftBtn", "txt"}},
    };
    for (const auto& [symbol, names] : wanted) {
        ASSERT_TRUE(byName.count(symbol)) << symbol;
        EXPECT_EQ(byName[symbol].value("class", ""), symbol);
        std::set<std::string> have;
        walk(symbol, "", have);
        for (const auto& n : names) EXPECT_TRUE(have.count(n)) << symbol << "." << n;
    }
    // A minimum, so longer flips pass. If the symbol or its frames are absent, operator[] yields
    // null, whose size is 0, and the comparison fails without throwing.
    for (const char* flip : {"LeaderBoard3FlipItemRight", "LeaderBoard3FlipItemLeft"})
        EXPECT_GE(byName[flip]["frames"].size(), 24u) << flip;
    // An exact count, unlike the flips above: adding a frame to this symbol fails as surely as
    // removing one.
    EXPECT_EQ(byName["LB3_medal"]["frames"].size(), 3u);
    // The cover's own coin clips, made by name.
    EXPECT_GE(byName["LB3ViralCoverSendingCoin"]["frames"].size(), 2u);
    EXPECT_TRUE(byName.count("LB3ViralCoverFlyingCoin"));
    // Position counts here, not just presence: the cover has to be the last child of the tile, so
    // a child appended after it fails this check. The children array must not be empty, because
    // back() needs an element.
    EXPECT_EQ(byName["LeaderBoard3ItemA"]["children"].back()["symbol"], "LB3ViralCover");
    EXPECT_EQ(byName["LB3_goalIcon"]["frames"].size(), 10u);
    std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    // The ids are compared as text, so the spelling BORARD has to stay the same here and in
    // SOUND_IDS.
    for (const char* s : {"UI_LEADER_BORARD_UP_SOUND", "UI_LEADER_BORARD_DOWN_SOUND"})
        EXPECT_TRUE(sounds.count(s)) << s;
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << locale;
        for (const char* key :
             {"UI_Dialog_LeaderBoard_WeeklyTournament", "UI_Dialog_LeaderBoard_Kalith_Leader_Board",
              "UI_Dialog_LeaderBoard_Time_Remain", "UI_Dialog_LeaderBoard_Time_Day", "UI_Dialog_LeaderBoard_Time_Hour",
              "UI_Dialog_LeaderBoard_Time_Min", "UI_Dialog_LeaderBoard_Time_Sec",
              "UI_Dialog_LeaderBoard_Kalith_Title_2", "UI_Dialog_LeaderBoard_No_Score_Hint",
              "UI_Dialog_LeaderBoard_Goal_Hint", "UI_Dialog_LeaderBoard_Viral_Cover_Send",
              "UI_Dialog_LeaderBoard_Viral_Cover_Collect", "UI_Dialog_Home_SendEnergy", "UI_Dialog_Home_SendGift",
              "UI_Dialog_LeaderBoard_Invite", "UI_Dialog_LeaderBoard_SendGift"})
            EXPECT_NE(doc.select_node((std::string("//pkg[@name='Dialogs']/string[@key='") + key + "']").c_str()),
                      nullptr)
                << locale << " " << key;
    }
}

// The browser home page's texts, in every locale.
TEST_F(ShippedNames, BrowserHomeTextsExistInEveryLocale) {
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << locale;
        // The keys come from the page's own list, so a key added to LOCALE_KEYS is checked in all
        // thirteen locales without touching this test.
        for (const char* key : qrx::McHome_Web::LOCALE_KEYS)
            EXPECT_NE(doc.select_node((std::string("//pkg[@name='Dialogs']/string[@key='") + key + "']").c_str()),
                      nullptr)
                << locale << " Dialogs." << key;
    }
}

namespace {
/// The symbols of a browser package, by name.
std::map<std::string, nlohmann::json> webSymbols(const std::string& package) {
    std::map<std::string, nlohmann::json> out;
    // Reads from the web folder, while the earlier tests read src; a package of the same name in
    // the other folder is not considered. Invalid JSON throws and fails the calling test.
    auto j =
        nlohmann::json::parse(readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/web/" + package + ".json"));
    for (auto& s : j["symbols"]) out[s["name"].get<std::string>()] = s;
    return out;
}
/// The names reachable from a symbol ("a", "a.b", ...) through every frame.
void webNames(const std::map<std::string, nlohmann::json>& byName, const std::string& symbol, const std::string& prefix,
              std::set<std::string>& out) {
    // The map is const, so find is used and nothing is inserted by a lookup. A symbol this package
    // does not define adds no names, which also ends the recursion at leaf references.
    const auto it = byName.find(symbol);
    if (it == byName.end()) return;
    std::vector<nlohmann::json> frames;
    // The contains test must come before the index: on a const JSON object, operator[] with an
    // absent key is undefined and does not insert null. As in the side-panel walker, frames take
    // the place of children when both exist.
    if (it->second.contains("frames"))
        for (auto& f : it->second["frames"]) frames.push_back(f);
    else
        frames.push_back(it->second.value("children", nlohmann::json::array()));
    for (auto& f : frames)
        for (auto& c : f) {
            // An unnamed child hides everything below it, because the result is a set of dotted
            // paths. Each step of a wanted path must therefore be a named instance.
            if (!c.contains("name")) continue;
            const std::string path = prefix + c["name"].get<std::string>();
            out.insert(path);
            // Recursion depth follows the nesting of the art, and it ends only if no symbol places
            // itself, directly or through others.
            if (c.contains("symbol")) webNames(byName, c["symbol"].get<std::string>(), path + ".", out);
        }
}
}  // namespace

// The browser home's packages: the registry's rows, each class's symbol with
// the named parts its code binds, the toggles' frames, the page's sounds and
// particles, and every text its parts show, in every locale.
TEST_F(ShippedNames, TheBrowserHomePartsFindTheirPartsSoundsParticlesAndTexts) {
    // Three levels: package, then symbol, then dotted paths relative to that symbol.
    // "btn.up.shine" under PlayComponent means that btn places a symbol with a child up, whose own
    // symbol has a child shine.
    const std::map<std::string, std::map<std::string, std::vector<std::string>>> wanted = {
        {"play", {{"PlayComponent", {"btn", "btn.up.label", "btn.up.shine"}}, {"FlyingCoin", {"txt"}}}},
        {"SettingsMenu", {{"SettingsMenu", {"btnMusic", "btnSFX"}}}},
        {"SocialFriendsInDirtBar",
         {{"SocialFIDBar", {"descLayout.descTxt1", "desc2Layout.descTxt2", "btn", "btnUp", "btnDown", "list"}},
          {"SocialFIDItem", {"txtName", "userPic", "btnAsk", "getItMc", "back"}}}},
        {"AspirationDialog",
         {{"AspirationDialog",
           {"firstEmptyContainer.rankFirstTxt", "firstEmptyContainer.prizeNumFirstTxt",
            "firstEmptyContainer.firstIconHolder", "secondEmptyContainer.rankSecondTxt",
            "secondEmptyContainer.prizeNumSecondTxt", "secondEmptyContainer.secondIconHolder",
            "thirdEmptyContainer.rankThirdTxt", "thirdEmptyContainer.prizeNumThirdTxt",
            "thirdEmptyContainer.thirdIconHolder", "MiddleTextHlayout.middleText",
            "winPrizeHeadHcenterLayout.winPrizeHeadText", "playButton", "days5TrypassScore_Emptycontainer",
            "TryToCollectSuperKalith_Emptycontainer", "TryToLevelUp_EmptyContainer"}},
          {"AspirationScoreEmptycontainer",
           {"mcFriendPic.head", "friendName", "friendScore_Num", "trypassScoreText_EmptyContainer.trypassScoreText",
            "text_backing"}},
          {"AspirationTryToCollectSuperKalithAllEmptycontainer",
           {"TryToCollectSuperKalithText_Emptycontainer.TryToCollectSuperKalith_Text", "descLayOut", "mcSuperKalith",
            "mcLightAnimation"}},
          {"AspirationTryToLevelUpEmptyContainer",
           {"descVlayout.descTxt", "bonusNumTxt", "mcBonusHolder", "mcLightAnimation"}}}},
        {"TryToPassFriend",
         {{"TryToPassFriend",
           {"headerLayOut1.titleTxt1", "headerLayOut2.titleTxt2", "userNameLayOut.userNameTxt", "scoreLayOut.scoreTxt",
            "userPicture.image"}}}},
        {"TryToWinWeeklyPrize",
         {{"TryToWinWeeklyPrize",
           {"headerLayout1.titleTxt1", "headerLayout2.titleTxt2", "rankLayout.rankTxt",
            "firstEmptyContainer.rankFirstTxt", "firstEmptyContainer.prizeNumFirstTxt",
            "firstEmptyContainer.firstIconHolder", "secondEmptyContainer.secondIconHolder",
            "thirdEmptyContainer.thirdIconHolder"}}}},
        {"TryToLevelUp",
         {{"TryToLevelUp",
           {"headerLayOut1.titleTxt1", "headerLayOut2.titleTxt2", "descEmptyContainer.descTxt", "bonusNumTxt",
            "mcBonusHolder", "mcLightAnimation"}}}},
        {"TryToCollectSuperKalith",
         {{"TryToCollectSuperKalith",
           {"headerLayOut1.titleTxt1", "headerLayOut2.titleTxt2", "descLayOut.descTxt", "mcSuperKalith",
            "mcLightAnimation"}}}},
    };
    std::set<std::string> rows;
    // Rows are reduced to their names, so this test shows that a row exists for each wanted
    // package but compares nothing else in the row. Registry rows not listed above are not
    // reported.
    for (const auto& pkg : qrx::UIManager::webPackages()) rows.insert(pkg.name);
    for (const auto& [package, symbols] : wanted) {
        // An absent row is reported without stopping, so the art of that package is still
        // examined. The two checks after it do stop the test, because what follows depends on
        // their result.
        EXPECT_TRUE(rows.count(package)) << "no registry row for " << package;
        auto p = platform::ArtPackage::fromDescription(
            readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/web/" + package + ".json"));
        ASSERT_TRUE(p.ok()) << package << ": " << p.error().message;
        const auto byName = webSymbols(package);
        for (const auto& [symbol, names] : symbols) {
            // byName is const, so at() on the next line would throw for an absent symbol.
            // Asserting first gives a message with the package and the symbol instead.
            ASSERT_TRUE(byName.count(symbol)) << package << " " << symbol;
            EXPECT_EQ(byName.at(symbol).value("class", ""), symbol);
            std::set<std::string> have;
            // The empty prefix makes the paths start at the symbol itself, matching how the wanted
            // names are written.
            webNames(byName, symbol, "", have);
            for (const auto& n : names) EXPECT_TRUE(have.count(n)) << symbol << "." << n;
        }
    }
    const auto menu = webSymbols("SettingsMenu");
    // Both toggles must carry exactly these two labels, the same pair the friend selectors' check
    // box needs. at() throws if a toggle's symbol is absent from the menu package.
    for (const char* toggle : {"WSM_BtnMusic", "WSM_BtnSFX"}) {
        std::set<std::string> labels;
        for (auto& l : menu.at(toggle)["labels"]) labels.insert(l["name"].get<std::string>());
        EXPECT_EQ(labels, (std::set<std::string>{"toggled", "untoggled"})) << toggle;
    }
    // Exactly three frames are expected. The map returned by webSymbols is a temporary that lives
    // until the end of this statement, so a reference into it must not be kept beyond that.
    EXPECT_EQ(webSymbols("SocialFriendsInDirtBar").at("WFID_Back")["frames"].size(), 3u);

    std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    for (const char* s : {qrx::Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND, qrx::Sounds::NAME_UI_PLAY_BUTTON_SOUND,
                          qrx::Sounds::NAME_UI_RED_KALITH_PLAY_SOUND})
        EXPECT_TRUE(sounds.count(s)) << s;
    // The configuration is searched as plain text, not parsed. A match needs the form type="name"
    // with double quotes and no spaces around the equals sign, so reformatting the XML can fail
    // this test though the particle is still there. The closing quote keeps a longer name with the
    // same beginning from matching.
    const std::string particles = readFile(std::string(QRX_ASSETS_DIR) + "/configs/ParticleConfig.xml");
    for (const char* type : {qrx::McHome_Web::HOME_PARTICLE, qrx::McHome_Web::PLAY_PARTICLE})
        EXPECT_NE(particles.find(std::string("type=\"") + type + "\""), std::string::npos) << type;

    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size())) << locale;
        // DayObj and DayObject are two separate keys and both must exist. With 28 keys here and
        // two more below, each locale gets 30 lookups, or 390 over the thirteen locales.
        for (const char* key : {"UI_Dialog_Aspiration_Play",
                                "UI_Dialog_TryToWinWeeklyPrize_Rank1",
                                "UI_Dialog_TryToWinWeeklyPrize_Rank2",
                                "UI_Dialog_TryToWinWeeklyPrize_Rank3",
                                "UI_Dialog_TryToWinWeeklyPrize_ItemNum",
                                "UI_Dialog_WeeklyPrizeIntroduction_Desc",
                                "UI_Dialog_TryToWinWeeklyPrize_Desc",
                                "UI_Dialog_TryToWinWeeklyPrize_DayObj",
                                "UI_Dialog_TryToWinWeeklyPrize_DayObject",
                                "UI_Dialog_TryToPass_Desc",
                                "UI_Dialog_TryToCollectSuperKalith_Desc",
                                "UI_Dialog_TryToLevelUp_BonusNum",
                                "UI_Dialog_TryToLevelUp_Title_1",
                                "UI_Dialog_TryToLevelUp_Title_2_PowerUp",
                                "UI_Dialog_TryToLevelUp_Title_2_Bonus",
                                "UI_Dialog_TryToPass_Title_1",
                                "UI_Dialog_TryToPass_Title_2",
                                "UI_Dialog_TryToWinWeeklyPrize_YourRank",
                                "UI_Dialog_TryToWinWeeklyPrize_Title_1_First",
                                "UI_Dialog_TryToWinWeeklyPrize_Title_2_First",
                                "UI_Dialog_TryToWinWeeklyPrize_Title_1_NotFirst",
                                "UI_Dialog_TryToWinWeeklyPrize_Title_2_NotFirst",
                                "UI_Dialog_TryToCollectSuperKalith_Title_1",
                                "UI_Dialog_TryToCollectSuperKalith_Title_2",
                                "UI_Dialog_SocialFIDBar_Desc1",
                                "UI_Dialog_SocialFIDBar_Desc2",
                                "UI_Dialog_SocialFIDBar_Btn",
                                "UI_Dialog_SocialFIDItem_BtnAsk"})
            EXPECT_NE(doc.select_node((std::string("//pkg[@name='Dialogs']/string[@key='") + key + "']").c_str()),
                      nullptr)
                << locale << " " << key;
        // The level card's descriptions live with the nouns they name.
        for (const auto& [pkg, key] : {std::pair{"PowerUpTips", "UI_Dialog_TryToLevelUp_Desc_PowerUp"},
                                       std::pair{"Items", "UI_Dialog_TryToLevelUp_Desc_Bonus"}})
            EXPECT_NE(doc.select_node((std::string("//pkg[@name='") + pkg + "']/string[@key='" + key + "']").c_str()),
                      nullptr)
                << locale << " " << pkg << "." << key;
    }
}
