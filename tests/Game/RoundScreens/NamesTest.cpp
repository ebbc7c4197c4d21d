/*
 * Compares the names that the round screens look up by string with the content that has to supply
 * them. textsUsed() lists the localisation keys, which the first test looks for in each locale
 * file. For the second test collect() gathers the names from two art descriptions into one set,
 * and the hand-written part list is checked against it, followed by the icon classes, pictures and
 * sounds. Missing names are reported with EXPECT, so one run lists them all, while an unreadable
 * locale or art description ends its test at once. A part or fixed text newly used by a screen has
 * to be added to the lists here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Bundles/PowerupBundle.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Sounds/Sounds.h"
#include "ScreensFixture.h"
#include "config/GameConfig.h"
#include "platform/art/ArtPackage.h"
#include "shell/GameEmbedsFactory.h"

namespace fs = std::filesystem;

namespace {

/// Every text the selection and the pause panel ask of the localiser.
std::vector<std::pair<std::string, std::string>> textsUsed() {
    // Each pair is the package name and the key within it, the same shape the locale files are
    // read into below.
    std::vector<std::pair<std::string, std::string>> keys = {{"Dialogs", "UI_Dialog_PUSelect_Title"},
                                                             {"Dialogs", "UI_Dialog_Home_Play"},
                                                             {"Dialogs", "UI_Dialog_PUSelect_Info"},
                                                             {"Dialogs", "UI_Dialog_PUSelect_AdditionalPU"},
                                                             {"Dialogs", "UI_Dialog_PUSelect_Unlock"},
                                                             {"Dialogs", "UI_Dialog_PUSelect_BuyTip"},
                                                             {"Dialogs", "UI_Dialog_PUSelect_Sold"},
                                                             {"Dialogs", "Level"},
                                                             {"Dialogs", "PauseGameTitle"},
                                                             {"Dialogs", "ResumeGame"},
                                                             {"Dialogs", "RestartGame"},
                                                             {"Dialogs", "QuitGame"},
                                                             {"Dialogs", "Logging"},
                                                             {"Dialogs", "LoginFB"},
                                                             {"Dialogs", "EncourageToLoginFBTip"},
                                                             {"Dialogs", "Tips"},
                                                             {"PowerUpTips", "PowerUpName"}};
    // Nine numbered tips, PauseGame_Tip_0 to PauseGame_Tip_8, the same number the pause panel's
    // strip is expected to hold.
    for (int i = 0; i < 9; ++i) keys.emplace_back("Dialogs", "PauseGame_Tip_" + std::to_string(i));
    // These keys come from the dialog's own icon table, so a new power-up is covered without a
    // change here. Each type adds two keys, its name and its name with "_Tip"; three types, for
    // example, would add six keys to the 17 fixed ones and the nine tips.
    for (const auto& [type, icon] : qrx::PowerUpSelectionDialog_iOS_iPhone::iconClasses()) {
        keys.emplace_back("PowerUpTips", type);
        keys.emplace_back("PowerUpTips", type + "_Tip");
    }
    return keys;
}

/// Names of the symbols and of every named part a package's description holds.
void collect(const nlohmann::json& node, std::set<std::string>& names) {
    // Instance names and class names land in the same set, so a later lookup cannot tell which of
    // the two it matched. Anything that is neither an object nor an array ends the recursion.
    if (node.is_object()) {
        // Both guards are needed: operator[] on a const object must not be used with a missing
        // key, and get<std::string>() throws on a value of another type.
        if (node.contains("name") && node["name"].is_string()) names.insert(node["name"].get<std::string>());
        if (node.contains("class") && node["class"].is_string()) names.insert(node["class"].get<std::string>());
        // Descends into each value whatever its key, so parts nested at any depth are found
        // without knowing the layout of the description.
        for (const auto& [k, v] : node.items()) collect(v, names);
    } else if (node.is_array()) {
        for (const auto& v : node) collect(v, names);
    }
}

}  // namespace

// Every locale file holds every text the two screens show.
TEST(RoundScreenNames, EveryLocaleHoldsTheScreensTexts) {
    // Counting the files keeps the test from passing on an empty directory, where the loop would
    // check nothing.
    int files = 0;
    // The iterator does not enter subdirectories, so configs/Config.xml is not taken for a locale
    // file.
    for (const auto& e : fs::directory_iterator(QRX_ASSETS_DIR)) {
        if (e.path().extension() != ".xml") continue;
        ++files;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
        // Built anew for each file, so that a key present in one locale cannot cover for its
        // absence in another.
        std::set<std::pair<std::string, std::string>> have;
        // pugixml reads a missing attribute as an empty string, so an entry without a key never
        // matches one of the wanted pairs.
        for (auto pkg : doc.child("strings").children("pkg"))
            for (auto s : pkg.children("string"))
                have.emplace(pkg.attribute("name").value(), s.attribute("key").value());
        for (const auto& k : textsUsed())
            EXPECT_TRUE(have.count(k)) << e.path().filename() << ": " << k.first << "/" << k.second;
    }
    // The number is exact: adding or removing a locale file means changing it here too.
    EXPECT_EQ(files, 13);
}

// The art classes, parts, icons, pictures and sounds the screens name exist
// in the shipped content.
TEST(RoundScreenNames, TheArtIconsAndSoundsExist) {
    qrxtest::ProcessReset reset;
    // One set serves both packages, so a part counts as present if either of them holds it.
    std::set<std::string> names;
    for (const char* pkg : {"PowerUpSelectionDialog", "PauseGamePanel"}) {
        const auto text = screenstest::readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/src/") + pkg + ".json");
        // The art loader has to accept the description first; the names are then taken from the
        // raw JSON, not from the loaded package.
        ASSERT_TRUE(platform::ArtPackage::fromDescription(text).ok()) << pkg;
        collect(nlohmann::json::parse(text), names);
    }
    // The list mixes symbol classes and part names. Of the numbered rows it names only the two
    // ends, powerUpItem1 and 5, selectedItem1 and 3.
    for (const char* n : {"PowerUpSelectionDialog_iOS_iPhone",
                          "PauseGameDialog",
                          "PauseGameDialog_IPhone5",
                          "titleContainer",
                          "powerUpItem1",
                          "powerUpItem5",
                          "selectedItem1",
                          "selectedItem3",
                          "unlockTipContainer",
                          "tipContainer",
                          "powerUpSelectedLock",
                          "selectedMark",
                          "playBtn",
                          "label2",
                          "close_Btn",
                          "powerUpItemImage",
                          "powerUpItemDisabled",
                          "powerUpItemLock",
                          "powerUpItemPickedContainer",
                          "powerUpItemPickedTxt",
                          "powerUpItemExplain",
                          "expenseEmptyContainer",
                          "expenseTextContainer",
                          "expenseTxt",
                          "expenseImage",
                          "levelEmptyContainer",
                          "levelTxt",
                          "powerUpSelectedItemImage",
                          "defaultTextContainer",
                          "tipDefault",
                          "titleTextContainer",
                          "tipTitle",
                          "detailEmptyContainer",
                          "tipDetail",
                          "loginButton",
                          "buyButton",
                          "selectTextContainer",
                          "selectTxt",
                          "titleTxt",
                          "resumeBtn",
                          "restartBtn",
                          "quitBtn",
                          "tip",
                          "loginedFBContainer",
                          "loginFBContainer",
                          "loginFBTipContainer",
                          "loginFBBtn",
                          "loginFBTip"})
        EXPECT_TRUE(names.count(n)) << n;

    // Each entry of the icon table is checked on both sides: its class must be a member of the
    // bundle, and its type must appear among the configured power-ups.
    for (const auto& [type, cls] : qrx::PowerUpSelectionDialog_iOS_iPhone::iconClasses()) {
        const auto& members = qrx::PowerupBundle::MEMBERS();
        EXPECT_NE(std::find(members.begin(), members.end(), cls), members.end()) << type << " -> " << cls;
        bool configured = false;
        // The configuration is loaded through a temporary, yet powerUpItems() is read from the
        // class afterwards: the items live in static state that outlasts the object.
        qrx::GameConfig().loadConfigWithText(screenstest::readFile(QRX_ASSETS_DIR "/configs/Config.xml"));
        for (const auto& r : qrx::GameConfig::powerUpItems()) configured = configured || r.type == type;
        EXPECT_TRUE(configured) << type;
    }
    // The factory for this screen size has to be set before getInstance() is asked for its embeds.
    // The checks in between use EXPECT, which does not return early, so resetInstance() is still
    // reached when a picture is missing.
    qrx::GameEmbedsFactory::setInstance<qrx::GameEmbedsFactory_800x480>();
    auto embeds = qrx::GameEmbedsFactory::getInstance().assetEmbeds();
    for (const char* picture : {"CoinIcon_36", "EmeraldIcon_36"}) EXPECT_TRUE(embeds->has(picture)) << picture;
    qrx::GameEmbedsFactory::resetInstance();
    const auto& ids = qrx::Sounds::allIds();
    // The ids are taken through the constants of Sounds: a renamed constant stops the build, while
    // a constant whose id is not in allIds() fails here.
    for (const char* s : {qrx::Sounds::NAME_UI_SELECT_POWER_UP_SOUND, qrx::Sounds::NAME_UI_DESELECT_POWER_UP_SOUND,
                          qrx::Sounds::NAME_BUTTON_CLICK, qrx::Sounds::NAME_LETS_GO_B,
                          qrx::Sounds::NAME_UI_DIALOG_IN_SOUND, qrx::Sounds::NAME_UI_PLAY_BUTTON_SOUND})
        EXPECT_NE(std::find(ids.begin(), ids.end(), s), ids.end()) << s;
}
