// Every name the browser round asks of the shipped content exists there: its
// art packages and their classes, the particle types, the sounds and the texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "Game/Display/Dialogs/hud/HUDTreasure.h"
#include "Game/Display/UIManager.h"
#include "Game/Sounds/SoundIds.h"
#include "Game/Sounds/Sounds.h"
#include "WebRoundFixture.h"
#include "support/ShippedTexts.h"

namespace {

using webroundtest::webArt;

// Its tests build symbols without loading any package themselves, so they depend on the base
// fixture having put the browser art into the library.
class WebRoundNames : public webroundtest::WebRoundTest {};

}  // namespace

TEST_F(WebRoundNames, ThePackagesCarryTheirClassesAndBuild) {
    // Package to the classes it must carry. These are class names as the art description spells
    // them, not symbol names.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"PowerUpSelectionDialog",
         {"PowerUpSelectionDialog", "PowerItem", "PowerUpSelectedOnDialogTop", "PowerUpItemHeader",
          "PowerUpItemKalithLockContainer", "PowerUpSoldContainer"}},
        {"powerUpTip", {"TipContainer", "TipVLayout"}},
        {"ScoreDialog", {"ScoreDialog"}},
        {"HUD", {"HUD", "HUDTreasureEmptyContainer", "HUDTreasureItem"}}};
    for (const auto& [package, classes] : wanted) {
        auto j = nlohmann::json::parse(webArt(package));
        // Translates a class into the symbol name the library builds by. Symbols without a class
        // are passed over, as nothing here asks for them.
        std::map<std::string, std::string> symbolOf;
        for (auto& s : j["symbols"])
            if (s.contains("class")) symbolOf[s["class"].get<std::string>()] = s["name"].get<std::string>();
        for (const auto& cls : classes) {
            // Ends the test at the first missing class, because indexing the map below would add
            // an empty symbol name and hide the real cause.
            ASSERT_TRUE(symbolOf.count(cls)) << package << " lacks a symbol of class " << cls;
            EXPECT_TRUE(platform::ArtLibrary::getInstance().create(symbolOf[cls])) << cls << " does not build";
        }
    }
}

// Each browser registry row names a shipped package under the browser's
// folder that holds its classes, maps them to it and joins a load list; the
// browser bar built from its package holds the treasure drop-down.
TEST_F(WebRoundNames, TheRegistryRowsNameShippedPackagesHoldingTheirClasses) {
    qrx::UIManager reg;
    // The three load lists are merged, since a row may join any one of them; what matters is that
    // its path is loaded at some point.
    std::set<std::string> listed(reg.m_urls.begin(), reg.m_urls.end());
    listed.insert(reg.m_urls_ftue.begin(), reg.m_urls_ftue.end());
    listed.insert(reg.m_urls_postLoad.begin(), reg.m_urls_postLoad.end());
    // With no rows the loop below would check nothing and the test would pass.
    ASSERT_FALSE(qrx::UIManager::webPackages().empty());
    for (const auto& row : qrx::UIManager::webPackages()) {
        SCOPED_TRACE(row.name);
        const std::string path = row.path();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the path begins with the browser's folder.
        EXPECT_EQ(path.rfind(qrx::UIManager::WEB_DIALOG_DIR, 0), 0u);
        EXPECT_TRUE(qrx::UIManager::isAllowedPackagePath(path));
        EXPECT_TRUE(listed.count(path)) << "in no load list";
        // The phone's package of the same name is never loaded in its place.
        EXPECT_FALSE(listed.count(qrx::UIManager::DIALOG_DIR + std::string(row.name)));
        const std::string text = webArt(row.name);
        // Stops before the parse, which throws on an empty text.
        ASSERT_FALSE(text.empty()) << "no such package";
        std::set<std::string> classes;
        // Kept in a variable of its own so that the loop's references point into a document that
        // outlives the loop.
        const auto art = nlohmann::json::parse(text);
        for (auto& sym : art["symbols"])
            if (sym.contains("class")) classes.insert(sym["class"].get<std::string>());
        for (const char* cls : row.classes) {
            EXPECT_TRUE(classes.count(cls)) << cls;
            // The map holds one path per class, so a class named by two rows with different paths
            // would fail for one of them. A class the map lacks fails as well.
            EXPECT_EQ(reg.RAD_DIALOG_CLASSES_MAP[cls], path) << cls;
        }
    }
    auto hud = platform::ArtLibrary::getInstance().createAs<qrx::HUD>("HUD");
    ASSERT_TRUE(hud);
    // The cast checks the built type: a plain display object in that place would give null, even
    // though the part exists.
    EXPECT_TRUE(dynamic_cast<qrx::HUDTreasureEmptyContainer*>(hud->hud_treasure.get()));
    EXPECT_TRUE(hud->goldTxt && hud->energyTxt && hud->energyIcon);
}

TEST_F(WebRoundNames, TheParticlesSoundsAndTextsExist) {
    pugi::xml_document particles;
    // Asserted, as the searches below would find nothing in a document that failed to load.
    ASSERT_TRUE(particles.load_file(QRX_ASSETS_DIR "/configs/ParticleConfig.xml"));
    // These strings are lookup keys and must match the configuration letter for letter,
    // "ScoreMultipler" included; a respelling has to be made on both sides.
    for (const char* type : {"PowerUpSpawn", "ScoreMultipler"})
        EXPECT_TRUE(particles.select_node((std::string("//Property[@type='") + type + "']").c_str())) << type;
    // Built from the shipped list of ids, so a constant that names a sound outside that list fails
    // below.
    std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    for (const char* s : {qrx::Sounds::NAME_UI_SELECT_POWER_UP_SOUND, qrx::Sounds::NAME_UI_DESELECT_POWER_UP_SOUND,
                          qrx::Sounds::NAME_BUTTON_CLICK, qrx::Sounds::NAME_LETS_GO_B,
                          qrx::Sounds::NAME_QRX_SFX_Score_Tally_Loop, qrx::Sounds::NAME_QRX_SFX_Score_Tally_End,
                          qrx::Sounds::NAME_UI_DIALOG_IN_SOUND, qrx::Sounds::NAME_UI_DIALOG_OUT_SOUND})
        EXPECT_TRUE(sounds.count(s)) << s;
    std::vector<qrxtest::ShippedText> keys;
    for (const char* k :
         {"UI_Dialog_PUSelect_Title", "UI_Dialog_PUSelect_Info", "UI_Dialog_PUSelect_AdditionalPU",
          "UI_Dialog_PUSelect_PlayNow", "UI_Dialog_Flying_Energy", "UI_Dialog_PUSelect_Sold", "Level", "AFH_AskCoin",
          "AFH_ToolTip", "UI_PowerUpSelection_UnSelectPowerUp_Message", "PlayWithout", "PlayWith", "PowerUpItem_tip",
          "comingSoon", "UI_Dialog_Score_Title", "SD_Bonus_Text", "HUD_EMERALD_tip", "HUD_SAPPHIRE_tip"})
        keys.emplace_back("Dialogs", k);
    for (const char* k : {"energy_friendlyName", "treasure1_friendlyName", "treasure2_friendlyName"})
        keys.emplace_back("Items", k);
    keys.emplace_back("PowerUpTips", "PowerUpName");
    // Each type needs two texts, its name and its tip: "FireBall" asks for FireBall and
    // FireBall_Tip, so the five types add ten keys.
    for (const char* t : {"StarFallBomb", "FireBall", "SplatterBomb", "Super", "ScrambleBomb"}) {
        keys.emplace_back("PowerUpTips", t);
        keys.emplace_back("PowerUpTips", std::string(t) + "_Tip");
    }
    // Runs once all keys are gathered, so a key added after this call would go unchecked.
    qrxtest::expectTextsInEveryLocale(keys, QRX_ASSETS_DIR);
}
