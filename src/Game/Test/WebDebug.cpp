#include "Game/Test/WebDebug.h"

#include <algorithm>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/SocialLeaderboardManager.h"
#include "config/Global.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/core/Singleton.h"

namespace qrx {

std::string& WebDebug::CFG() {
    static std::string cfg = CFG_ON;
    static const platform::ProcessResetHook hook([] { CFG() = CFG_ON; });
    return cfg;
}

std::optional<WebDebug::Json> WebDebug::jslog(const Json& value) {
    if (CFG() != CFG_ON) return std::nullopt;
    auto r = engine::GlobalEngine::callExternal("console.log", Json::array({value}));
    if (!r) return std::nullopt;
    return r.value();
}

void WebDebug::hookCLI() {
    // "testSocialLeaderboard" comes with the selector manager's callbacks.
    engine::HostPage::addAnsweringCallback("debugSocial", [](const Json&) { return debugSocial(); });
    engine::HostPage::addCallback("testViralCombo", [](const Json&) { testViralCombo(); });
    engine::HostPage::addCallback("testSuperPowerUp", [](const Json&) { testSuperPowerUp(); });
    engine::HostPage::addCallback("testCraft", [](const Json&) { testCraft(); });
}

WebDebug::Json WebDebug::debugSocial() {
    Json out = Json::object();
    const auto& sn = engine::GlobalEngine::socialNetwork;
    if (!sn) return out;
    out["user"] = sn->getLoggedInUserId().value_or("");
    out["friends"] = sn->getFriendUsers().size();
    out["appFriends"] = sn->getAppFriendsIds().size();
    return out;
}

void WebDebug::testViralCombo() {
    auto& popups = PopupManager::getInstance();
    popups.closeAllPopups();
    // A combo without a queue: its Share and Skip close it.
    popups.oldShowDialog("ViralComboDialog", true, {});
}

bool WebDebug::testSuperPowerUp() {
    auto* ui = UI::current();
    auto entrance = ui ? ui->superPowerUpEntrance() : nullptr;
    if (!entrance || !ui->superPowerUpDialog()) return false;
    auto selection = [] {
        return UIManager::getInstance().getSingleDialogAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
    };
    auto d = selection();
    if (!d || !d->stage()) {
        if (!ui->showPowerUpSelectDialog(nullptr)) return false;
        d = selection();
    }
    if (!d) return false;
    // Centred under the slots, below the panel (the cells fill the space
    // between), and kept inside the UI area.
    double left = 0, right = 0;
    for (const auto& s : d->slots()) {
        const auto b = s->getBounds(d.get());
        left = left == right ? b.x : std::min(left, b.x);
        right = std::max(right, b.x + b.width);
    }
    const double bottom = d->backing ? d->backing->getBounds(d.get()).bottom() : d->height();
    const double lowest = d->globalToLocal({0, UI::SIZE_NORMAL.y - 2}).y - entrance->height();
    entrance->setX((left + right - entrance->width()) / 2);
    entrance->setY(std::min(bottom + 4, lowest));
    d->addChild(entrance);
    entrance->setupSuperPowerUpData();
    jslog(Json::array({"WebDebug.testSuperPowerUp", "placed"}));
    return true;
}

bool WebDebug::testCraft() {
    auto* ui = UI::current();
    auto picker = ui ? ui->superPowerUpDialog() : nullptr;
    if (!picker || !picker->list || !ui->craftDialog()) return false;
    // Through a cell of the picker, as the picker's crafting way would: the
    // picker steps aside and comes back when crafting has closed.
    if (!picker->stage()) picker->show();
    for (const auto& o : picker->list->items())
        if (auto* cell = dynamic_cast<PowerUpItem*>(o.get())) {
            cell->showCraftDialog();
            jslog(Json::array({"WebDebug.testCraft", "shown"}));
            return true;
        }
    return false;
}

void WebDebug::setConfig(double n) {
    if (n == 1) CFG() = CFG_ON;
}

std::string WebDebug::testSocialLeaderboard(const Json& args) {
    if (!Global::player) return "no player";
    std::vector<Player::LeaderBoardEntry> list;
    const Json given = args.is_array() && !args.empty() ? args[0] : Json();
    if (given.is_array()) {
        for (const auto& e : given)
            if (e.is_object() && e.contains("qid") && e.value("value", Json()).is_number())
                list.push_back(
                    {e["qid"].is_string() ? e["qid"].get<std::string>() : e["qid"].dump(), e["value"].get<double>()});
    } else if (const auto& sn = engine::GlobalEngine::socialNetwork) {
        double depth = 2;
        for (const auto& f : sn->getFriendUsers()) {
            list.push_back({f.uid(), depth});
            depth += SocialLeaderboardManager::SLB_DEPTH_INDENT;
        }
    }
    Global::player->leaderBoardListByDepth = list;
    Global::slbManager = std::make_shared<SocialLeaderboardManager>();
    std::string from = "0";
    if (args.is_array() && args.size() > 1) from = args[1].is_string() ? args[1].get<std::string>() : args[1].dump();
    Json index = Json::object();
    for (int d = 0; d <= SocialLeaderboardManager::SLB_MAX_DEPTH; ++d)
        if (auto id = Global::slbManager->getUserIDByDepthX(std::to_string(d))) index[std::to_string(d)] = *id;
    Json next = nullptr;
    if (auto n = Global::slbManager->getNextUserItemByDepthX(from)) next = Json{{"depth", n->depth}, {"uid", n->uid}};
    const Json report = Json::array({"WebDebug.testSocialLeaderboard", index, from, next});
    jslog(report);
    return report.dump();
}

}  // namespace qrx
