/*
 * Works out the figures, texts and pictures that goal cards and prize columns show, keeping no
 * state between calls. The calculations return their result, while the fill and load functions
 * write into display parts handed to them and skip null ones. Pictures arrive through callbacks,
 * so a holder can still be empty when a fill returns. A configuration lookup that finds nothing
 * leaves its text or icon empty, or its amount 0.
 */
#include "Game/Display/Dialogs/Aspiration/GoalMath.h"
#include "Game/Display/Dialogs/Aspiration/PrizeBlock.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Goal.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/containers/ILayout.h"
#include "platform/display/TextField.h"

namespace qrx::goalcard {

using QLocalization::QLoc;

int daysLeft() {
    // Dividing the server clock by 1000 brings it to the seconds of the reset time. With 200000 s
    // left the quotient is 2.31 and gives 2; with 50000 s left, or a reset already past, the
    // result is raised to 1.
    const double seconds = DAPI::getLeaderboardResetTime() - std::round(engine::GlobalEngine::serverTime() / 1000);
    const int days = static_cast<int>(std::trunc(seconds / 86400));
    return days < 1 ? 1 : days;
}

int prizeAmount(const std::string& item, int count) {
    auto node = GameConfig::getGameItemInfoByName(item);
    // An unknown item or a missing num attribute makes the whole amount 0. A count of 3 for an
    // item whose num is 500 gives 1500.
    const int own = node ? std::atoi(node.attribute("num").as_string("0")) : 0;
    return count * own;
}

int superKalithMeters(int depth) {
    int d = depth;
    // Depths 7 and 8 both end at row 10: 7 first goes up to 8, then two rows are added.
    // BuyTimeToCollectSuperKalith_iOS_iPhone::targetDepth repeats this step, so a change to one
    // needs the other.
    if (d % 2 == 1) d += 1;
    d += 2;
    return UI_iOS_iPhone::depthToMeter(d);
}

bool levelGoalHalfWay(const nlohmann::ordered_json& goal, int currentLevelXP) {
    // The keys are tested first because operator[] on a const json must not be given a missing
    // key.
    if (!goal.is_object() || !goal.contains("kalith") || !goal.contains("kalithLeft")) return false;
    if (!goal["kalith"].is_number() || !goal["kalithLeft"].is_number()) return false;
    const double span = goal["kalith"].get<double>() - currentLevelXP;
    // At the top level the goal is where the level began: no span, no card.
    if (!(span > 0)) return false;
    // With kalith 1000 and a level start of 600 the span is 400, so 200 left gives 0.5 and passes
    // while 201 left does not.
    return goal["kalithLeft"].get<double>() / span <= 0.5;
}

void layOut(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}

void loadIcon(const std::string& address, const std::shared_ptr<platform::DisplayObjectContainer>& holder,
              std::function<bool()> stillWanted, double size) {
    if (address.empty() || !holder) return;
    std::weak_ptr<platform::DisplayObjectContainer> weak = holder;
    auto loader = std::make_shared<std::shared_ptr<engine::Loader>>();
    *loader = engine::LoadingManager::getInstance().load(
        Global::getURL(address), [weak, loader, stillWanted = std::move(stillWanted), size](platform::Event&) {
            auto h = weak.lock();
            auto l = *loader;
            // The callback owns the shared slot and the slot owns the loader, so the slot is
            // emptied to let go of it; l keeps the loader alive for the rest of the call.
            loader->reset();
            // These checks come before the holder is emptied, so an unwanted arrival leaves the
            // present icon in place.
            if (!h || !l || (stillWanted && !stillWanted())) return;
            while (h->numChildren() > 0) h->removeChildAt(0);
            // A size of 45 puts the icon at -22.5, -22.5, centred on the holder's origin. Size 0
            // keeps the picture's own size and position.
            if (size > 0) {
                l->setWidth(size);
                l->setHeight(size);
                l->setX(-size / 2);
                l->setY(-size / 2);
            }
            h->addChild(l);
        });
}

void fillPrizeColumn(int rank, platform::TextField* rankTxt, platform::TextField* numTxt,
                     const std::shared_ptr<platform::DisplayObjectContainer>& holder) {
    // Amount and icon are cleared first, so a rank without prizes keeps nothing from an earlier
    // fill.
    if (numTxt) numTxt->setText("");
    if (rankTxt) rankTxt->setText(QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Rank" + std::to_string(rank)));
    if (holder)
        while (holder->numChildren() > 0) holder->removeChildAt(0);
    const auto prizes = GameConfig::getWeeklyPrizesByRank(rank);
    if (prizes.empty()) return;
    const auto& first = prizes.front();
    if (numTxt)
        numTxt->setText(QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_ItemNum",
                                {{"num", MathUtil::number_format(prizeAmount(first.name, first.num))}}));
    if (auto node = GameConfig::getGameItemInfoByName(first.name))
        loadIcon(node.attribute("icon").as_string(""), holder, nullptr, 45);
}

void PrizeBlock::fill() const {
    fillPrizeColumn(1, rankFirstTxt.get(), prizeNumFirstTxt.get(), firstIconHolder);
    fillPrizeColumn(2, rankSecondTxt.get(), prizeNumSecondTxt.get(), secondIconHolder);
    fillPrizeColumn(3, rankThirdTxt.get(), prizeNumThirdTxt.get(), thirdIconHolder);
    layOut(firstEmptyContainer);
    layOut(secondEmptyContainer);
    layOut(thirdEmptyContainer);
}

LevelGoalTexts levelGoalTexts(const nlohmann::ordered_json& goal) {
    LevelGoalTexts out;
    if (!goal.is_object()) return out;
    auto integer = [&](const char* key) {
        // Numbers lose their fraction and strings go through atoi, so 12.7 and "12" both give 12;
        // a missing key or another type gives 0.
        if (!goal.contains(key)) return 0;
        const auto& v = goal[key];
        if (v.is_number()) return static_cast<int>(v.get<double>());
        if (v.is_string()) return std::atoi(v.get<std::string>().c_str());
        return 0;
    };
    auto text = [&](const char* key) {
        return goal.contains(key) && goal[key].is_string() ? goal[key].get<std::string>() : std::string();
    };
    const int left = integer("kalithLeft");
    const std::string type = text("type");
    if (type == Goal::POWER_UP) {
        if (const auto* p = GameConfig::getPowerUpItemByType(text("subType"))) {
            out.desc = QLoc::t("PowerUpTips", "UI_Dialog_TryToLevelUp_Desc_PowerUp",
                               {{"num", left}, {"powerUpName", QLoc::tk("PowerUpTips", p->type, "", 1)}});
            out.icon = p->icon80;
        }
        return out;
    }
    const int n = integer("num");
    if (n > 0) out.bonusNum = QLoc::t("Dialogs", "UI_Dialog_TryToLevelUp_BonusNum", {{"num", n}});
    if (auto node = GameConfig::getGameItemInfoByName(type)) {
        // This count goes to the name lookup alone; the num in the sentence is the experience
        // left, not the size of the reward.
        const int count = type == GameConfig::GAME_ITEM_CASH_NAME || type == GameConfig::GAME_ITEM_ENERGY_NAME ? 1 : n;
        out.desc = QLoc::t("Items", "UI_Dialog_TryToLevelUp_Desc_Bonus",
                           {{"num", left}, {"bonusName", QLoc::tk("Items", type + "_friendlyName", "", count)}});
        out.icon = node.attribute("icon_80").as_string("");
    }
    return out;
}

void nameAndPicture(const DAPI::Entry& entry, const std::function<void(const std::string&)>& name,
                    std::function<void(std::shared_ptr<platform::DisplayObject>, const std::string&)> picture) {
    if (!entry.isNPC) {
        auto& sn = engine::GlobalEngine::socialNetwork;
        auto friendUser = sn ? sn->getFriendById(entry.qid) : nullptr;
        // An unknown friend ends the call with neither callback run, while a friend without a name
        // still has the picture requested.
        if (!friendUser) return;
        if (!friendUser->name.empty()) name(friendUser->name);
        EmbeddedArt::loadUserPicture(friendUser->uid(), std::move(picture), friendUser->picture);
        return;
    }
    const auto* npc = GameConfig::getNPC(entry.qid);
    if (!npc) return;
    if (!npc->name.empty()) name(npc->name);
    // The configured url stands as it is when test mode is off and there is no asset index.
    std::string address = npc->url;
    if (Global::testMode)
        address = Global::assetPrefix + npc->url;
    else if (auto* index = engine::AssetUrlManager::instance())
        address = index->lookUpUrl(npc->url);
    EmbeddedArt::loadUserPicture(npc->qid, std::move(picture), address);
}

}  // namespace qrx::goalcard
