// Every name the achievements ask of the shipped content exists there: the
// configuration's 57 slots and award texts, the texts of the panel, rows
// and toast in every locale, the embedded art, the pictures the art tool
// draws for each group and tier, and the fanfare.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "Game/Achievement/AchievementConfig.h"
#include "Game/Achievement/View/AchievementItemRenderer.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Sounds/SoundIds.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "support/FileText.h"
#include "support/GeneratedArt.h"
#include "support/ProcessReset.h"

namespace {

struct ShippedNames : qrxtest::ProcessReset, ::testing::Test {};

// The configuration is read once and the names it uses are gathered into sets; the later loops
// then look up each gathered name in the locale files and the art folder. A new group or tier is
// therefore covered without a change here, apart from the total of 57.
TEST_F(ShippedNames, TheAchievementConfigurationTextsArtAndPicturesExist) {
    qrx::Defines::deviceType = "Android";
    const std::string xml = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/configs/AchievementConfig.xml");
    // An ASSERT, because the loops below read the static tables this load fills, and with empty
    // tables most of them would pass without checking anything.
    ASSERT_TRUE(qrx::AchievementConfig().loadConfigWithText(xml).ok());
    size_t entries = 0;
    // Starts with the fixed texts that no configuration entry names; the titles and descriptions
    // of the tiers join them below. As a set it looks up a shared key once per locale.
    std::set<std::string> keys = {"Title",      "Tip_Total",    "Button_Collect", "Button_Close",
                                  "Unit_Score", "Tip_Progress", "Tip_Unlock"};
    std::set<std::string> pictures;
    for (const auto& gid : qrx::AchievementConfig::sGids) {
        EXPECT_EQ(qrx::AchievementConfig::sMappingContents[gid].size(), 3u) << gid;
        pictures.insert(qrx::AchievementConfig::sMappingNode[gid].icon);
        for (const auto& t : qrx::AchievementConfig::sMappingContents[gid]) {
            ++entries;
            EXPECT_TRUE(qrx::AchievementConfig::isValidAward(t.award)) << gid << "&" << t.uid;
            keys.insert(t.title);
            keys.insert(t.description);
        }
    }
    // Three tiers in each group make 57 slots for 19 groups, so adding a group means raising this
    // by 3.
    EXPECT_EQ(entries, 57u);
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        const std::string text = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml");
        pugi::xml_document doc;
        // An unreadable locale ends the test, while a missing key is an EXPECT, so one run lists
        // the missing keys of the locales it reads. The key is placed between single quotes in the
        // XPath query and so must not contain an apostrophe.
        ASSERT_TRUE(doc.load_buffer(text.data(), text.size())) << locale;
        for (const auto& key : keys)
            EXPECT_NE(doc.select_node(("//pkg[@name='Achievements']/string[@key='" + key + "']").c_str()), nullptr)
                << locale << " " << key;
    }
    // Both screen sizes need the full list. The names are looked up as spelt here, unusual
    // spellings included, so a renaming has to be made in the table and in this list together.
    for (const auto& embeds : {qrx::AssetEmbeds::phone800x480(), qrx::AssetEmbeds::phone1280x720()})
        for (const char* name :
             {"AchievementBackground", "AchievementBackgroundIPhone5", "AchievementListBackground",
              "AchievementListBackgroundIPhone5", "AchievementProgressBackground", "AchievementProgressBar",
              "AchievementValueMedal", "AchievementValueBackground", "AchievementGroupFinished", "AchievementCollectUp",
              "AchievementCollectDown", "AchievementCloseUp", "AchievementCloseDown", "AchievementDevideLine",
              "AchievementAwardCash", "AchievementAwardCoin", "AchievementAwardEmerald",
              "AchievementNotificationBackground", "AchivementFlare"})
            EXPECT_TRUE(embeds->has(name)) << name;
    using S = qrx::AchievementSymbolicIcon;
    using A = qrx::AchievementAdditionIcon;
    // The icon constants are already paths below the art folder, whereas the configuration gives
    // bare file names, which get ICON_FOLDER in front in the next step.
    std::set<std::string> paths = {S::LOCK_ICON_URL, S::BRONZE_ICON_URL, S::SILVER_ICON_URL, S::GOLD_ICON_URL,
                                   A::LOCK_ICON_URL, A::BRONZE_ICON_URL, A::SILVER_ICON_URL, A::GOLD_ICON_URL};
    for (const auto& p : pictures) paths.insert(std::string(S::ICON_FOLDER) + p);
    const auto root = qrxtest::generatedAssetsDir();
    for (const auto& p : paths) {
        const std::filesystem::path file = root / p;
        // A picture needs three files: group_0.png asks for group_0.png, group_0-800x480.png and
        // group_0-1280x720.png. The empty suffix stands for the plain name.
        for (const char* suffix : {"", "-800x480", "-1280x720"}) {
            const auto f = file.parent_path() / (file.stem().string() + suffix + file.extension().string());
            EXPECT_TRUE(std::filesystem::exists(f)) << f;
        }
    }
    const std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    EXPECT_TRUE(sounds.count(qrx::Sounds::NAME_QRX_SFX_Celebration_Achievement));
}

}  // namespace
