// Every name the registry, the helpers, the overlay and the scheduler ask of
// the shipped content exists there: package descriptions, the classes their
// arrival builds, the popup dialogs, the sounds and the locale keys.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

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

std::string packageName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/// The linkage classes a package's description builds.
std::set<std::string> classesOf(const std::string& package) {
    std::set<std::string> out;
    auto j = nlohmann::json::parse(
        readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + package + ".json"), nullptr, false);
    if (j.is_discarded()) return out;
    for (auto& s : j["symbols"])
        if (s.contains("class")) out.insert(s["class"].get<std::string>());
    return out;
}

}  // namespace

class ShippedNames : public ::testing::Test, public qrxtest::ProcessReset {};

TEST_F(ShippedNames, EveryPackageIsDescribedAndBuildsTheClassesItsArrivalAsksFor) {
    qrx::UIManager_iOS_iPhone reg;
    std::vector<std::string> packages = reg.m_total_urls;
    packages.push_back(qrx::UIManager::SHARED_ASSETS_BUTTON);
    for (const auto& path : packages) {
        const std::string name = packageName(path);
        auto p = platform::ArtPackage::fromDescription(
            readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + name + ".json"));
        ASSERT_TRUE(p.ok()) << name << ": " << p.error().message;
        for (const auto& imp : p->imports) EXPECT_EQ(imp.url, "ShareButton.qxa") << name << " imports only shared art";
    }
    // Classes the art itself must carry (the rest are made by their own code:
    // the social leaderboard's parts and the update prompt's panel).
    const std::set<std::string> madeElsewhere = {"LeaderBoardMobileBaseBoard", "LeaderBoardMobileTile",
                                                 "LeaderBoardDialogMobile", "ResultPageDialogMobile",
                                                 "AppUpgradeDialogMobile"};
    for (const auto& [path, builds] : UIManager_iOS_iPhone::arrivalTable()) {
        if (path == UIManager_iOS_iPhone::RAD_PAIDAWARD_DIALOG_URL) continue;  // not on Android
        const auto classes = classesOf(packageName(path));
        for (const auto& b : builds) {
            for (const std::string& asked : {b.asked, b.tall}) {
                if (asked.empty() || madeElsewhere.count(asked)) continue;
                auto it = reg._classMap.find(asked);
                const std::string cls = it == reg._classMap.end() ? asked : it->second;
                EXPECT_TRUE(classes.count(cls)) << packageName(path) << " lacks a symbol of class " << cls;
            }
        }
    }
    // The phone popups come from the packages the registry loads.
    std::set<std::string> all;
    for (const auto& path : reg.m_total_urls)
        for (auto& c : classesOf(packageName(path))) all.insert(c);
    for (const char* type :
         {qrx::PopupManager::NEW_HIGH_SCORE, qrx::PopupManager::EXCEED_FRIEND, qrx::PopupManager::GOOD_POSITION,
          qrx::PopupManager::LEVEL_UP, qrx::PopupManager_iOS_iPhone::INVITE_FRIENDS,
          qrx::PopupManager_iOS_iPhone::RATE_PROMPT, qrx::PopupManager_iOS_iPhone::FB_LOGIN_SUCCESS})
        EXPECT_TRUE(all.count(qrx::PopupManager_iOS_iPhone::dialogFor(type).first)) << type;
}

TEST_F(ShippedNames, TheDialogSoundsAndTextsExist) {
    std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    EXPECT_TRUE(sounds.count(qrx::Sounds::NAME_UI_DIALOG_IN_SOUND));
    EXPECT_TRUE(sounds.count(qrx::Sounds::NAME_UI_DIALOG_OUT_SOUND));
    const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/en_US.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    for (const char* key : {"UI_Dialog_LoadFailed_Title", "UI_Dialog_LoadFailed_Content", "OkButton",
                            "UI_Dialog_Waiting_Info", "OOS_Title", "OOS_Content", "RestartButton", "inviteFriend_1",
                            // The social session's invites.
                            "ViralInvite", "ViralInviteDesc", "Pop_Native_No_More_Friends_Title",
                            "Pop_Native_No_More_Friends_Description"})
        EXPECT_NE(doc.select_node((std::string("//pkg[@name='Dialogs']/string[@key='") + key + "']").c_str()), nullptr)
            << key;
}
