// Every name the tutorial's dialogs ask of the shipped content exists there:
// the instances their art must carry, the texts in every locale and the keys
// the shipped script hands them.
#include <pugixml.hpp>

#include <set>

#include "Game/Guide/Dialogs/GuideDialogsFixture.h"

#include "Game/Bundles/PowerupBundle.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Guide/Actions/GADisplayDialog.h"
#include "Game/Guide/Dialogs/FtueInvite.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/TipForTile.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Dialogs/TutorialTipDialog.h"
#include "config/ClassRegistry.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/lists/StackList.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/FileText.h"

namespace {

// The fixture base gives each test the shipped tutorial art on a 480 x 800 stage. The tests need
// no setup of their own, and state made through the base is built afresh for each of them.
struct ShippedNames : guidedialogs::GuideDialogsFixture {
    // Makes one symbol of the art library as the dialog class T. A null result is recorded with a
    // non-fatal EXPECT and still returned, so callers wrap the call in an if: a missing symbol
    // fails the test by name, its parts are skipped, and the symbols after it are still checked.
    template <class T>
    std::shared_ptr<T> fromArt(const std::string& symbol) {
        auto d = platform::ArtLibrary::getInstance().createAs<T>(symbol);
        EXPECT_NE(d, nullptr) << symbol << " is not in the shipped art";
        return d;
    }
};

using Bound = std::vector<std::pair<const char*, bool>>;
// The caller has already done the null checks, so a name here serves only the failure message and
// may be a path such as mcCenterImage.orderMC.item1. EXPECT keeps the loop going, so one run lists
// all the missing parts of a dialog.
void expectBound(const std::string& who, const Bound& parts) {
    for (const auto& [name, ok] : parts) EXPECT_TRUE(ok) << who << " lacks " << name;
}

/// The keys of one bundle in one locale file.
std::set<std::string> keysOf(const std::string& locale, const std::string& bundle) {
    // Stays empty when the file cannot be parsed or has no such package. Callers then see each key
    // they look up as missing, so a broken locale file shows up as a run of missing keys and not
    // as a parse error.
    std::set<std::string> out;
    const std::string xml = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return out;
    // Takes the string elements directly under a package of this name, at any depth in the file.
    // Packages that share the name are merged, and a repeated key counts once. The bundle name
    // goes into the query between single quotes, so it must not contain one.
    for (auto n : doc.select_nodes(("//pkg[@name='" + bundle + "']/string").c_str()))
        out.insert(n.node().attribute("key").as_string());
    return out;
}

// Each entry is also a file name: keysOf turns "en_US" into en_US.xml in the assets directory. A
// new locale is covered by the text check only once it is added here.
const char* const LOCALES[] = {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP",
                               "ko_KR", "nb_NO", "pt_BR", "sv_SE", "tr_TR", "zh_TW"};

/// The phone tip's texts, by the keys the script names: the list the tip action asks for.
const std::vector<std::string>& TIP_KEYS = qrx::GADisplayDialog_iOS_iPhone::tipKeys();

}  // namespace

// Each block stands alone: it makes one symbol, then hands its bound members to expectBound as
// name and non-null pairs. A member newly bound by a dialog has to be added to its list here to be
// covered.
TEST_F(ShippedNames, TheTutorialDialogsArtCarriesEveryInstanceTheyBind) {
    if (auto d = fromArt<qrx::TutorialTipDialog>("TutorialTipDialog"))
        expectBound("TutorialTipDialog", {{"tipText", d->tipText != nullptr}, {"backing", d->backing != nullptr}});
    if (auto d = fromArt<qrx::WelcomeDialog>("WelcomeDialog"))
        expectBound("WelcomeDialog", {{"btn", d->btn != nullptr},
                                      {"txt2", d->txt2 != nullptr},
                                      {"txt2_EmptyContainer", d->txt2_EmptyContainer != nullptr},
                                      {"headHCenterLayout", d->headHCenterLayout != nullptr},
                                      {"titleTxt", d->titleTxt != nullptr}});
    if (auto d = fromArt<qrx::ClearDirtToDigDownDialog>("ClearDirtToDigDownDialog"))
        expectBound("ClearDirtToDigDownDialog", {{"btn", d->btn != nullptr},
                                                 {"txt2", d->txt2 != nullptr},
                                                 {"descEmptyContainer", d->descEmptyContainer != nullptr},
                                                 {"headerHCenterLayOut", d->headerHCenterLayOut != nullptr},
                                                 {"titleTxt", d->titleTxt != nullptr}});
    if (auto d = fromArt<qrx::CollectKalithDialog>("CollectKalithDialog"))
        expectBound("CollectKalithDialog", {{"btn", d->btn != nullptr},
                                            {"descTxt", d->descTxt != nullptr},
                                            {"descLayOut", d->descLayOut != nullptr},
                                            {"headerTitleLayOut", d->headerTitleLayOut != nullptr},
                                            {"titleTxt", d->titleTxt != nullptr}});
    // This lesson needs a nested instance as well as its direct members, so the path is walked
    // before the list is built.
    if (auto d = fromArt<qrx::UnlockPowerUpDialog>("UnlockPowerUpDialog")) {
        std::shared_ptr<platform::DisplayObject> slot;
        // Each step is guarded because the one before may be missing. No mcCenterImage, no
        // orderMC, an orderMC that is not a container, or no item1 all leave slot null, and the
        // list below reports them as the one missing path.
        if (d->mcCenterImage)
            if (auto order = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                    d->mcCenterImage->getChildByName("orderMC")))
                slot = order->getChildByName("item1");
        expectBound("UnlockPowerUpDialog", {{"btn", d->btn != nullptr},
                                            {"descTxt", d->descTxt != nullptr},
                                            {"descTxt_EmptyContainer", d->descTxt_EmptyContainer != nullptr},
                                            {"textSpend", d->textSpend != nullptr},
                                            {"headerLayOut", d->headerLayOut != nullptr},
                                            {"mcCenterImage.orderMC.item1", slot != nullptr},
                                            {"titleTxt", d->titleTxt != nullptr}});
    }
    if (auto d = fromArt<qrx::TipForTile>("TipForTile"))
        expectBound("TipForTile", {{"mainTextContainer", d->mainTextContainer != nullptr},
                                   {"list", d->list != nullptr},
                                   {"arrow", d->arrow != nullptr}});
    // The tile tip's hint and intro rows are symbols of their own, so finding TipForTile with its
    // list does not prove that they exist.
    if (auto r = fromArt<qrx::TipForTileHCenterTextContainer>("TipForTileHCenterTextContainer"))
        expectBound("TipForTileHCenterTextContainer", {{"txtHint", r->txtHint != nullptr}});
    if (auto r = fromArt<qrx::TipForTileVTextContainer>("TipForTileVTextContainer"))
        expectBound("TipForTileVTextContainer", {{"txtIntro", r->txtIntro != nullptr}});
    if (auto d = fromArt<qrx::FtueInvite>("FtueInvite"))
        expectBound("FtueInvite", {{"inviteBtn", d->inviteBtn != nullptr},
                                   {"list", d->list != nullptr},
                                   {"headerLayout", d->headerLayout != nullptr},
                                   {"titleTxt", d->titleTxt != nullptr},
                                   {"closeBtn", d->closeBtn != nullptr}});
    // The friend row is made through its own make with empty data, not through fromArt. Nothing
    // has recorded a failure when it returns null, which is why this block alone has an else
    // branch.
    if (auto r = qrx::FTUEMFSFriendItemContainer::make({})) {
        expectBound("FTUEMFSFriendItemContainer", {{"txt", r->txt != nullptr},
                                                   {"userNameVCenterLayout", r->userNameVCenterLayout != nullptr},
                                                   {"checkBox", r->checkBox != nullptr}});
        // expectBound does not stop the test on a missing checkBox, so the pointer is checked
        // again before use. The check box must carry both state labels, and a frame of 0 or below
        // counts as a missing label.
        if (r->checkBox) {
            EXPECT_GT(r->checkBox->frameOfLabel("toggled"), 0);
            EXPECT_GT(r->checkBox->frameOfLabel("untoggled"), 0);
        }
    } else {
        ADD_FAILURE() << "FTUEMFSFriendItemContainer is not in the shipped art";
    }
    if (auto d = fromArt<qrx::FtueShare>("FtueShare"))
        expectBound("FtueShare", {{"shareBtn", d->shareBtn != nullptr},
                                  {"descTxt", d->descTxt != nullptr},
                                  {"descTxtContainer", d->descTxtContainer != nullptr},
                                  {"headerLayout", d->headerLayout != nullptr},
                                  {"titleTxt", d->titleTxt != nullptr},
                                  {"closeBtn", d->closeBtn != nullptr}});
    if (auto d = fromArt<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog"))
        expectBound("FtueLoginFaceBookDialog", {{"headLayout", d->headLayout != nullptr},
                                                {"introLayout", d->introLayout != nullptr},
                                                {"close_Btn", d->close_Btn != nullptr},
                                                {"fb_btn", d->fb_btn != nullptr},
                                                {"introTxt", d->introTxt != nullptr},
                                                {"titleTxt", d->titleTxt != nullptr}});
}

// The phone registry maps every tutorial dialog to the package that holds it, a package
// the phone loads, and the class table makes each of them by its name.
TEST_F(ShippedNames, ThePhoneLoadsTheTutorialDialogsArtAndTheClassTableMakesThem) {
    qrx::UIManager_iOS_iPhone reg;
    const std::set<std::string> loaded(reg.m_total_urls.begin(), reg.m_total_urls.end());
    qrx::ClassRegistry table;
    // Fills a table local to this test, so the has and get checks below depend on this
    // registration alone.
    qrx::registerGuideDialogClasses(table);
    for (const char* cls :
         {"TutorialTipDialog", "WelcomeDialog", "ClearDirtToDigDownDialog", "CollectKalithDialog",
          "UnlockPowerUpDialog", "TipForTile", "FtueInvite", "FtueShare", "FtueLoginFaceBookDialog"}) {
        SCOPED_TRACE(cls);
        auto it = reg.RAD_DIALOG_CLASSES_MAP.find(cls);
        // Must be fatal, because the next line dereferences the iterator. It ends the whole test,
        // so classes later in the list go unchecked until this one is mapped.
        ASSERT_NE(it, reg.RAD_DIALOG_CLASSES_MAP.end());
        EXPECT_TRUE(loaded.count(it->second)) << it->second;
        ASSERT_TRUE(table.has(cls));
        auto made = table.get(cls).create<norvo2::QBaseDialog>();
        ASSERT_NE(made, nullptr);
        // The first dialog is still held in made, so its address cannot be reused, and two equal
        // pointers would mean that one instance is being shared.
        EXPECT_NE(qrx::makeGuideDialog(cls), made) << "a new one each time";
    }
}

TEST_F(ShippedNames, EveryTextTheTutorialDialogsAskExistsInEveryLocale) {
    // Pairs of bundle and key. Besides the tip keys there are 22 from Dialogs, 1 from Items, 2
    // from Requests and 3 from Feeds: 28 fixed keys, which over 13 locales makes 364 lookups.
    std::vector<std::pair<std::string, std::string>> asked;
    for (const auto& k : TIP_KEYS) asked.push_back({"Dialogs", k});
    // Keys are compared letter for letter, so spellings such as "Welcom" and "Fisrt" are part of
    // the key. Changing one here means changing it in the dialogs and in all the locale files too.
    for (const char* k : {"UI_Dialog_Tutorial_Tile",
                          "UI_Dialog_Tutorial_Welcom_Btn",
                          "UI_Dialog_Tutorial_Game_Complete_Fisrt_Tile",
                          "UI_Dialog_Tutorial_Game_Complete_Fisrt_Tile_Btn",
                          "UI_Dialog_Tutorial_Tip_Collect_Kalith_Title",
                          "UI_Dialog_Tutorial_Tip_Collect_Kalith_Btn",
                          "UI_Dialog_Tutorial_Tip_Unlock_First_PowerUp_Title",
                          "UI_Dialog_Tutorial_Tip_Unlock_First_PowerUp_Btn",
                          "UI_Dialog_Tutorial_Welcome_Desc",
                          "UI_Dialog_Tutorial_Clear_Dirt_Desc",
                          "UI_Dialog_Tutorial_Unlock_First_PowerUp_Desc",
                          "UI_Dialog_Flying_Energy",
                          "UI_Hint_Close",
                          "UI_Dialog_FTUE_Invite_Title",
                          "UI_Dialog_FTUE_Invite_Btn",
                          "UI_Dialog_FTUE_Login_Title",
                          "UI_Dialog_FTUE_Login_Desc",
                          "LoginFB",
                          "UI_Dialog_Close",
                          "UI_Dialog_FTUE_Share_Title",
                          "UI_Dialog_FTUE_Share_Btn",
                          "UI_Dialog_FTUE_Share_Desc"})
        asked.push_back({"Dialogs", k});
    asked.push_back({"Items", "energy_friendlyName"});
    for (const char* k : {"NeighborRequestTitle", "NeighborRequestBody"}) asked.push_back({"Requests", k});
    for (const char* k : {"FtueOverAttachmentName", "FtueOverAttachmentCaption", "FtueOverAttachmentDesc"})
        asked.push_back({"Feeds", k});
    for (const char* locale : LOCALES) {
        // Lives inside the locale loop on purpose: kept across locales, the first one's keys would
        // answer for all the others.
        std::map<std::string, std::set<std::string>> keys;
        for (const auto& [bundle, key] : asked) {
            // Reads a bundle on its first use only. With four bundles a locale file is parsed four
            // times, not once for each key.
            if (!keys.count(bundle)) keys[bundle] = keysOf(locale, bundle);
            EXPECT_TRUE(keys[bundle].count(key)) << locale << ": " << bundle << "/" << key;
        }
    }
}

// The texts the shipped script hands the tutorial's dialogs exist: a tip's key is one of the
// phone tip's keys, every other dialog's key is in package "Dialogs".
TEST_F(ShippedNames, TheScriptsDialogTextsExist) {
    const std::string xml = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml");
    pugi::xml_document doc;
    // Fatal, unlike the parse in keysOf: without the script there is nothing to check.
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    // Only the English file is consulted, so a script key that another locale lacks is not noticed
    // here.
    const auto dialogs = keysOf("en_US", "Dialogs");
    const std::set<std::string> tips(TIP_KEYS.begin(), TIP_KEYS.end());
    int seen = 0;
    for (auto n : doc.select_nodes("//BasicConfig[@name='Guide']//action[@name='DisplayDialog']/dialog")) {
        const std::string type = n.node().attribute("type").as_string();
        const std::string text = n.node().attribute("text").as_string();
        // A dialog with no text attribute reads as empty too. Such dialogs are skipped and not
        // counted.
        if (text.empty()) continue;
        ++seen;
        // Tips are checked against the tip action's own list, not the locale file. The locale test
        // above looks those same keys up in Dialogs, so the two tests together show that a tip's
        // text exists.
        if (type == "TipDialog")
            EXPECT_TRUE(tips.count(text)) << "tip " << text;
        else
            EXPECT_TRUE(dialogs.count(text)) << type << " " << text;
    }
    // Without this the test would pass with nothing checked if the query matched no dialog, for
    // instance after the script's structure changed.
    EXPECT_GT(seen, 0) << "the script shows dialogs";
}

// The embedded pictures the older tile tip shows and the power-up picture the unlock lesson
// puts in its slot are in the phone's embedded art. (The treasure character that the tile
// tips slide in is only in the browser's embeds: on the phone they slide nothing in.)
TEST_F(ShippedNames, TheTutorialDialogsPicturesAreEmbedded) {
    // These are the pictures TipForTile picks: dirtyIcon for DirtIron, dirtyLava for
    // DirtLavaStone, and hiddenFriend when the hidden item is a Friend.
    for (const char* name : {"tileToolTip_dirtyIcon", "tileToolTip_dirtyLava", "tileToolTip_hiddenFriend"})
        EXPECT_NE(qrx::EmbeddedArt::getAssetInstance(name), nullptr) << name;
    const auto& members = qrx::PowerupBundle::MEMBERS();
    // Looks for the exact name in the bundle's member list. It does not create the picture, unlike
    // the check on the three icons above.
    EXPECT_NE(std::find(members.begin(), members.end(), "SelectOneColClass"), members.end());
}
