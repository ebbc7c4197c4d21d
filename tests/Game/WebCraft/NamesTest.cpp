// Every name the crafting dialog asks of the shipped content exists there:
// its registry row, the parts its classes bind, the recipes' treasures and
// products with their pictures, and its texts in every locale.
#include <pugixml.hpp>
#include <set>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/UIManager.h"
#include "Game/WebRewards/RewardsFixture.h"

namespace {

// Runs on the configuration that ships with the game, so a failure here points at shipped content
// and not at rows another fixture added.
struct CraftNames : rewardstest::RewardsFixture {
    CraftNames() {
        // The shipped tables alone, without the player set-up's test rows.
        qrx::GameConfig::reset();
        // The load is called on a temporary object, yet the tests below read the tables through
        // static getters, so the tables are shared state that outlives it. That is why the reset
        // has to come first.
        qrx::GameConfig().loadConfigWithText(rewardstest::shippedConfig());
    }
};

/// The names reachable from a symbol ("a", "a.b", ...).
void namesOf(const std::map<std::string, nlohmann::json>& byName, const std::string& symbol, const std::string& prefix,
             std::set<std::string>& out) {
    // A child may name a symbol that is not in the map. The walk then ends on that branch, and the
    // child's own path, inserted by the caller, still counts.
    const auto it = byName.find(symbol);
    if (it == byName.end()) return;
    for (auto& c : it->second.value("children", nlohmann::json::array())) {
        // An unnamed child is skipped with everything beneath it, since no dotted path can pass
        // through it.
        if (!c.contains("name")) continue;
        const std::string path = prefix + c["name"].get<std::string>();
        out.insert(path);
        // For a button child "craftBtn" whose symbol holds "up", which in turn holds "label", the
        // set receives "craftBtn", "craftBtn.up" and "craftBtn.up.label". The walk ends only if no
        // symbol contains itself, directly or through others.
        if (c.contains("symbol")) namesOf(byName, c["symbol"].get<std::string>(), path + ".", out);
    }
}

}  // namespace

TEST_F(CraftNames, TheRegistryRowAndThePartsItsClassesBind) {
    // Without this flag a missing row would leave the loop body unentered and the test would pass.
    bool row = false;
    for (const auto& p : qrx::UIManager::webPackages())
        if (std::string(p.name) == "Craft") {
            row = true;
            ASSERT_EQ(p.classes.size(), 1u);
            EXPECT_STREQ(p.classes[0], "CraftDialog");
            // The field is a set of bits, so this holds whatever other lists the package is also
            // in.
            EXPECT_TRUE(p.lists & qrx::UIManager::LATER) << "the running game loads it";
        }
    EXPECT_TRUE(row);
    loadWebArt({"Craft"});
    auto j = nlohmann::json::parse(qrxtest::readFile(QRX_ASSETS_DIR "/rad_kalith_dialog/web/Craft.json"));
    std::map<std::string, nlohmann::json> byName;
    // Indexed by name so that nested symbols can be looked up during the walk; of two symbols with
    // one name, the later wins.
    for (auto& s : j["symbols"]) byName[s["name"].get<std::string>()] = s;
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"CraftDialog", {"collectionlist", "collectionlist.backing", "closeBtn", "closeBtn.up.label"}},
        {"CraftRowItem",
         {"craftBtn", "craftBtn.up.label", "numTxt", "powerUpTxt", "powerUpIconHolder", "mcLocked",
          "mcLocked.lockedTxt", "consumeList", "consumeList.backing"}},
        {"CraftItem", {"txt", "btn", "btn.up.label", "iconHolder"}}};
    for (const auto& [symbol, names] : wanted) {
        SCOPED_TRACE(symbol);
        // This must stop the test before the index below, which would insert a null entry for a
        // missing name, and asking a null value for "class" throws.
        ASSERT_TRUE(byName.count(symbol));
        EXPECT_EQ(byName[symbol].value("class", ""), symbol);
        // Collected afresh for each symbol, so a "btn" found under one cannot satisfy another.
        std::set<std::string> have;
        namesOf(byName, symbol, "", have);
        for (const auto& n : names) EXPECT_TRUE(have.count(n)) << n;
        EXPECT_TRUE(platform::ArtLibrary::getInstance().create(symbol)) << "does not build";
    }
}

TEST_F(CraftNames, TheRecipesTreasuresProductsAndTextsExist) {
    std::vector<std::string> keys = {"CRAFT_Button_Text", "CraftingItemName", "Dialog_Unlock_Text"};
    // With no recipes the loop below would check nothing and still pass.
    ASSERT_FALSE(qrx::GameConfig::getAllRecipes().empty());
    for (const auto& [name, recipe] : qrx::GameConfig::getAllRecipes()) {
        SCOPED_TRACE(name);
        for (pugi::xml_node item : recipe.child("consume").children("item")) {
            pugi::xml_node t = qrx::GameConfig::getTreasureInfoByName(item.attribute("name").as_string());
            ASSERT_TRUE(t) << item.attribute("name").as_string();
            EXPECT_GT(t.attribute("cash").as_int(), 0);
            EXPECT_TRUE(qrx::EmbeddedArt::getAssetInstance(t.attribute("textureLarge").as_string()));
        }
        const std::string product = recipe.child("produce").child("item").attribute("name").as_string();
        pugi::xml_node s = qrx::GameConfig::getSuperPowerUpInfoByName(product);
        ASSERT_TRUE(s) << product;
        EXPECT_TRUE(qrx::EmbeddedArt::getAssetInstance(s.attribute("textureSmall").as_string())) << product;
        // The product's name is also the stem of its text key: "super_time_freeze" would add
        // "super_time_freeze_friendlyName". The list has to be complete before the locale loop
        // starts.
        keys.push_back(product + "_friendlyName");
    }
    for (const char* locale : {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                               "sv_SE", "tr_TR", "zh_TW"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml").c_str())) << locale;
        // The key is placed between single quotes in the XPath query, so it must not contain one
        // itself. A match proves that the entry is there, not that its text is filled in.
        for (const auto& key : keys)
            EXPECT_TRUE(doc.select_node(("//pkg[@name='Dialogs']/string[@key='" + key + "']").c_str()))
                << locale << " Dialogs." << key;
    }
}
