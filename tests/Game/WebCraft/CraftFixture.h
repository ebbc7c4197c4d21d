#pragma once
// The crafting dialog on the browser's 760 x 600 stage: the shipped
// configuration with one more recipe that lists a treasure twice, so the
// table holds four recipes ("recipe_double" sorts first and
// "recipe_sapphire" last, on no page), its art package and a HUD controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/WebRewards/RewardsFixture.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"

namespace crafttest {

inline std::string configWithDoubledRecipe() {
    std::string text = rewardstest::shippedConfig();
    const std::string anchor = "<BasicConfig name=\"recipes\">";
    const auto at = text.find(anchor);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.insert(at + anchor.size(),
                    "<Property name=\"recipe_double\"><consume><item name=\"treasure1\" num=\"3\"/>"
                    "<item name=\"treasure1\" num=\"3\"/></consume>"
                    "<produce><item name=\"super_kalith_rush\" num=\"2\"/></produce></Property>");
    return text;
}

struct CraftFixture : rewardstest::RewardsFixture {
    CraftFixture() {
        // Only these recipes: the player set-up's own test tables go.
        qrx::GameConfig::reset();
        qrx::GameConfig().loadConfigWithText(configWithDoubledRecipe());
        loadWebArt({"Craft"});
        qrx::Global::ui = std::make_shared<qrx::UI>();
        setLevel(10);
    }
    ~CraftFixture() override { qrx::Global::ui = nullptr; }

    void setLevel(int level) { data().setKeyValue("level", level); }
    void hold(int treasure1, int treasure2) {
        player().setUsableGameItems(
            nlohmann::ordered_json{{"collectables", {{"treasure1", treasure1}, {"treasure2", treasure2}}}});
    }
    int held(const std::string& name) { return player().collections.getCollectableCount(name); }
    int owned(const std::string& name) { return player().collections.getSuperPowerUpCount(name); }

    /// The dialog, shown and slid into place.
    std::shared_ptr<qrx::CraftDialog> open() {
        auto& d = qrx::UI::current()->craftDialog();
        EXPECT_TRUE(d);
        if (!d) return nullptr;
        d->show();
        run(800);
        return d;
    }
    std::shared_ptr<qrx::CraftRowItem> row(const std::string& recipe) {
        for (auto& r : qrx::UI::current()->craftDialog()->builtRows())
            if (r->recipe() == recipe) return r;
        ADD_FAILURE() << "no row for " << recipe;
        return nullptr;
    }
    static std::vector<std::shared_ptr<qrx::CraftItem>> cells(const qrx::CraftRowItem& r) {
        std::vector<std::shared_ptr<qrx::CraftItem>> out;
        for (auto& o : r.consumeList->items())
            if (auto c = std::dynamic_pointer_cast<qrx::CraftItem>(o)) out.push_back(c);
        return out;
    }
    static std::vector<std::string> cellTexts(const qrx::CraftRowItem& r) {
        std::vector<std::string> out;
        for (auto& c : cells(r)) out.push_back(c->txt->text());
        return out;
    }
};

}  // namespace crafttest
