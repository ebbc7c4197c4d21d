#include <algorithm>

#include "Engine/HostPage.h"
#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Test/WebDebug.h"
#include "norvo2/rad/lists/GridSkipList.h"

// The console hooks that open dialogs live with the display, so that the
// console itself stays below it.
namespace qrx {

void WebDebug::hookCLI() {
    // "testSocialLeaderboard" comes with the selector manager's callbacks.
    engine::HostPage::addAnsweringCallback("debugSocial", [](const Json&) { return debugSocial(); });
    engine::HostPage::addCallback("testViralCombo", [](const Json&) { testViralCombo(); });
    engine::HostPage::addCallback("testSuperPowerUp", [](const Json&) { testSuperPowerUp(); });
    engine::HostPage::addCallback("testCraft", [](const Json&) { testCraft(); });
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

}  // namespace qrx
