// Every name the browser's ask, reminder, out-of-sync and energy-offer dialogs
// ask of the shipped content exists there: their packages in the registry,
// their classes with each named part, the items they ask for, and the texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "Game/Display/UIManager.h"
#include "WebDialogsFixture.h"
#include "config/GameConfig.h"

namespace {

class WebDialogNames : public webdialogtest::WebDialogsTest {};

/// The names of a symbol's children and of its children's children, down the package.
void namesUnder(const nlohmann::json& symbols, const std::string& symbol, std::set<std::string>& out) {
    // Searches the whole symbol list again at every level, which spares the caller an index by
    // name. A symbol that is not in the package adds nothing.
    for (const auto& s : symbols) {
        if (s["name"] != symbol) continue;
        for (const auto& c : s["children"]) {
            // Names are stored bare, without the path that leads to them, so a part nested inside
            // another symbol counts the same as a direct child.
            if (c.contains("name")) out.insert(c["name"].get<std::string>());
            // The descent does not depend on the child having a name, so parts inside an unnamed
            // container are found too. It ends only if no symbol contains itself.
            if (c.contains("symbol")) namesUnder(symbols, c["symbol"].get<std::string>(), out);
        }
    }
}

}  // namespace

TEST_F(WebDialogNames, TheRegistryLoadsThePackagesAndTheyCarryEveryPart) {
    qrx::UIManager registry;
    // Package, then class, then the parts that class needs. AskForHelp carries two classes, and
    // each is checked against its own list.
    const std::map<std::string, std::map<std::string, std::vector<std::string>>> wanted = {
        {"AskForHelp",
         {{"AskForHelpDialog",
           {"askBtn", "buyBtn", "btnBuyCoin", "tip_txt", "pictureContainer", "iconContainer", "headerCenterLayOut",
            "headerTitleLayOut", "titleTxt", "closeBtn"}},
          {"AskForEnergyDialog",
           {"askBtn", "buyBtn", "tip_txt", "pictureContainer", "headerCenterLayOut", "headerTitleLayOut", "titleTxt",
            "closeBtn"}}}},
        {"CustomMessageDialog",
         {{"CustomMessageDialog", {"txt", "descEmptyContainer", "playWithOutBtn", "playWithBtn"}}}},
        {"OOSDialog", {{"OOSDialog", {"ok_btn", "descTxt", "headerLayout", "titleTxt", "closeBtn"}}}},
        {"OutOfEnergy",
         {{"OutOfEnergyDialog",
           {"titleTxt", "headerTitleLayOut", "descTxt", "descLayOut", "energy_num_Txt", "outOfEnergVCenterLayOut",
            "outOfEnergyEmptyContainer", "okBtn", "closeBtn"}}}}};
    // A package may be loaded at the start, afterwards or for the tutorial. Joining the three
    // lists lets the check ask only that it is in at least one of them.
    std::set<std::string> listed(registry.m_urls.begin(), registry.m_urls.end());
    listed.insert(registry.m_urls_postLoad.begin(), registry.m_urls_postLoad.end());
    listed.insert(registry.m_urls_ftue.begin(), registry.m_urls_ftue.end());
    for (const auto& [package, classes] : wanted) {
        // The same path is looked up in the load lists and put to the allow check, so a package
        // has to pass both under one spelling.
        const std::string path = qrx::UIManager::webPackagePath(package);
        EXPECT_TRUE(listed.count(path)) << path << " is in no load list";
        EXPECT_TRUE(qrx::UIManager::isAllowedPackagePath(path)) << path;
        const auto j = nlohmann::json::parse(webroundtest::webArt(package));
        for (const auto& [cls, parts] : classes) {
            // Started empty for each class, so that in a shared package one dialog's "buyBtn"
            // cannot stand in for another's.
            std::set<std::string> names;
            namesUnder(j["symbols"], cls, names);
            for (const auto& part : parts) EXPECT_TRUE(names.count(part)) << cls << " lacks " << part;
            // Named parts alone do not prove that the symbol can be built, so it is built as well.
            // This test loads no art itself and relies on the fixture having done so.
            EXPECT_TRUE(platform::ArtLibrary::getInstance().create(cls)) << cls << " does not build";
        }
    }
    // The map leads from a class to the package that holds it, and the two names can differ:
    // AskForHelpDialog is found in AskForHelp.
    EXPECT_EQ(registry.RAD_DIALOG_CLASSES_MAP["AskForHelpDialog"], qrx::UIManager::webPackagePath("AskForHelp"));
    EXPECT_EQ(registry.RAD_DIALOG_CLASSES_MAP["OOSDialog"], qrx::UIManager::webPackagePath("OOSDialog"));
}

TEST_F(WebDialogNames, TheAskedItemsAndTheTextsExist) {
    for (const char* item : {"coin_50", "treasure1", "treasure2", "energy_3"}) {
        const auto info = qrx::GameConfig::getGameItemInfoByName(item);
        // Stops the test on an unknown item, since the attribute checks below would only repeat
        // the same failure.
        ASSERT_TRUE(info) << item;
        // pugixml gives an empty string for an absent attribute, so this catches a missing value
        // as well as a blank one.
        EXPECT_STRNE(info.attribute("icon_80").as_string(), "") << item;
        EXPECT_STRNE(info.attribute("textAskMFSTitle").as_string(), "") << item;
    }
    // These keys are fixed; the titles that depend on the items are added below from the
    // configuration.
    std::vector<std::string> keys = {"UI_Dialog_OutOfEnergy_Title",
                                     "UI_Dialog_OutOfEnergy_Desc",
                                     "UI_Dialog_AskForHelp_Title",
                                     "UI_Dialog_AskForHelp_Title_2",
                                     "AFH_Button_Text",
                                     "AFE_Button_Text",
                                     "AFE_Button_Buy_Text",
                                     "AFE_ToolTip",
                                     "OkButton",
                                     "UI_Dialog_OOS_Title",
                                     "UI_Dialog_OOS_Desc",
                                     "UI_PowerUpSelection_UnSelectPowerUp_Message",
                                     "PlayWithout",
                                     "PlayWith"};
    // Four selector titles join the fourteen fixed keys. With thirteen locales that makes 18 * 13
    // = 234 lookups, and two items sharing a title key would merely have it checked twice.
    for (const char* item : {"coin_50", "treasure1", "treasure2", "energy_3"})
        keys.push_back(qrx::GameConfig::getGameItemInfoByName(item).attribute("textAskMFSTitle").as_string());
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        pugi::xml_document doc;
        // An unreadable file ends the test here, so it is reported once by its locale and not as a
        // missing text for every key.
        ASSERT_TRUE(doc.load_file((std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml").c_str())) << locale;
        // Missing texts do not stop the loop, so one run lists all the gaps in the files it
        // reaches. Only the presence of an entry is checked, not its wording.
        for (const auto& key : keys)
            EXPECT_TRUE(doc.select_node(("//pkg[@name='Dialogs']/string[@key='" + key + "']").c_str()))
                << locale << " Dialogs." << key;
    }
}
