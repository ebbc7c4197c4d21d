// Every name the browser's level-up, combo and daily bonus ask of the shipped
// content exists there: the registry's rows, the art packages and their
// classes, the sounds and the texts in every locale.
#include <set>

#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Display/UIManager.h"
#include "Game/Sounds/SoundIds.h"
#include "RewardsFixture.h"
#include "support/ShippedTexts.h"

namespace {

// Adds nothing to the fixture beyond a suite name. Its tests lean on the base constructor, which
// has loaded the shipped configuration, and on loadWebArt for the art.
struct RewardNames : rewardstest::RewardsFixture {};

// Package name to the classes that must build from it. An empty list marks a package without
// listed classes, which must instead hold a symbol named like itself. The keys double as the
// permitted last path segments of the slot icons, so a new slot picture needs a row here too.
// ItemUnLockComponent stands in two rows because each package is examined on its own.
const std::map<std::string, std::vector<std::string>> PACKAGES = {
    {"levelUp", {"LevelUpDialog", "LevelComponent", "ItemUnLockComponent"}},
    {"LevelUpsFireworks", {}},
    {"Viral_Combo",
     {"ViralComboDialog", "ViralComboSlotsEven", "ViralComboSlotsOdd", "ThankFriendsPictureItem",
      "ItemUnLockComponent"}},
    {"Viral_Combo_Slot_Thank", {}},
    {"Viral_Combo_Slot_Level", {}},
    {"Viral_Combo_Slot_Cup", {}},
    {"Viral_Combo_Slot_Exceed", {}},
    {"Viral_Combo_Slot_High", {}},
    {"DailyBonus",
     {"DailyBonusDailog", "DailyRewardDays", "DailyRewardDay5", "RewardDay5GoldAndNum", "DailyYouGotGoldIcon"}}};

}  // namespace

TEST_F(RewardNames, TheRegistryLoadsEveryPackageAndItsClassesBuild) {
    // Indexing creates the key before any class is added, so a registry row with no classes still
    // counts as present below.
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto& p : qrx::UIManager::webPackages()) {
        auto& classes = rows[p.name];
        for (const char* c : p.classes) classes.push_back(c);
    }
    for (const auto& [package, classes] : PACKAGES) {
        SCOPED_TRACE(package);
        EXPECT_TRUE(rows.count(package)) << "no registry row";
        // The library can build only what has been loaded, so this precedes the create calls. An
        // ASSERT failing inside loadWebArt leaves that function alone; this test then carries on
        // with the next statement.
        loadWebArt({package});
        auto j = nlohmann::json::parse(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/web/" + package + ".json"));
        // Class to symbol name, needed because the library is asked by symbol name while the table
        // lists classes. If two symbols share a class, the later one is kept.
        std::map<std::string, std::string> symbolOf;
        // Holds every symbol's name, including those without a class, for the own-name check at
        // the end of the loop.
        std::set<std::string> symbols;
        for (auto& s : j["symbols"]) {
            symbols.insert(s["name"].get<std::string>());
            if (s.contains("class")) symbolOf[s["class"].get<std::string>()] = s["name"].get<std::string>();
        }
        for (const auto& cls : classes) {
            // Stops the whole test, since the lookup on the next line would otherwise insert an
            // empty symbol name and try to build that.
            ASSERT_TRUE(symbolOf.count(cls)) << "no symbol of class " << cls;
            EXPECT_TRUE(platform::ArtLibrary::getInstance().create(symbolOf[cls])) << cls << " does not build";
        }
        // A package the code loads by path holds a symbol of its own name.
        if (classes.empty()) {
            // For example, Viral_Combo_Slot_Cup must contain a symbol called Viral_Combo_Slot_Cup.
            EXPECT_TRUE(symbols.count(package));
        }
    }
    for (const char* type :
         {"THANK_FRIEND", "LEVEL_UP", "SPECIAL_POSITION", "EXCEED_FRIEND", "NEW_HIGH_SCORE", "WEEKLY_PRIZE"}) {
        const std::string path = qrx::ViralComboDialog::getUrlForSlotIcon(type);
        // Takes what follows the last slash: "a/b/X" gives "X". Without a slash, rfind returns
        // npos, and npos + 1 wraps to 0, so the whole string is compared. A match means the loop
        // above has already examined that package.
        EXPECT_TRUE(PACKAGES.count(path.substr(path.rfind('/') + 1))) << type;
    }
}

TEST_F(RewardNames, TheSoundsAndTextsExist) {
    // Copied into strings so that the lookup compares the text of the names.
    std::set<std::string> sounds(std::begin(qrx::SOUND_IDS), std::end(qrx::SOUND_IDS));
    for (const char* s : {qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Fanfare,
                          qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Applause})
        EXPECT_TRUE(sounds.count(s)) << s;
    // Pairs of text package and key, collected first so that a single call checks them all against
    // the locales.
    std::vector<qrxtest::ShippedText> keys;
    for (const char* k : {"UI_Dialog_LevelUp_Title",
                          "LUD_Button_Text_Share",
                          "UI_Dialog_LevelUp_Info",
                          "UI_Dialog_LevelUp_Info_Unlock",
                          "UI_Dialog_LevelUp_Info_Award",
                          "UI_Dialog_LevelUp_POWER_UP_UNLOCK_Title",
                          "UI_Dialog_ViralCombo_Skip",
                          "UI_Dialog_ViralCombo_Share",
                          "UI_Dialog_WeeklyPrize_Share",
                          "UI_Dialog_ThanksFriend_Title",
                          "ThankFriends_OnePeople",
                          "ThankFriends_TwoOrMorePeople",
                          "ThankFriends_FriendObject",
                          "UI_Dialog_GoodPosition_Title",
                          "UI_Dialog_GoodPosition",
                          "UI_Dialog_ExceedFriend_Title",
                          "UI_Dialog_ExceedFriend",
                          "UI_Dialog_NewHighScore_Title",
                          "UI_Dialog_NewHighScore",
                          "UI_Dialog_TryToWinWeeklyPrize_Rank",
                          "UI_Dialog_WeeklyPrize_Title",
                          "UI_Dialog_WeeklyPrize_Desc",
                          "UI_Dialog_DailyBonus_Title",
                          "UI_Dialog_DailyBonus_Reward_Title",
                          "UI_Dialog_DailyBonus_Share_Rewards",
                          "OkButton",
                          "UI_Dialog_DailyBonus_Day_Title",
                          "UI_Dialog_DailyBonus_Reward_Chance",
                          "UI_Dialog_DailyBonus_Reward_Context_Treasure",
                          "UI_Dialog_DailyBonus_Coin",
                          "UI_Dialog_DailyBonus_Cash",
                          "UI_Dialog_DailyBonus_Reward_Context_Multi",
                          "UI_Dialog_DailyBonus_Reward_Context_Single"})
        keys.emplace_back("Dialogs", k);
    // The award and item names the level steps and the reward views count.
    for (const auto& item : {"coin", "cash", "energy", "treasure1", "treasure2"})
        keys.emplace_back("Items", std::string(item) + "_friendlyName");
    // Read from the loaded configuration rather than listed here, so a power-up added to it needs
    // a text under its type before this test passes again.
    for (const auto& p : qrx::GameConfig::powerUpItems()) keys.emplace_back("PowerUpTips", p.type);
    qrxtest::expectTextsInEveryLocale(keys, QRX_ASSETS_DIR);
}
