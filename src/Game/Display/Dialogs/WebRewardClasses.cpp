#include "Game/Display/Dialogs/WebRewardClasses.h"

#include "Game/Classes/DailyBonus.h"
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Managers/PopupManager.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerWebRewardClasses(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<LevelUpDialog>(r, "LevelUpDialog");
    r.registerClass<LevelComponent>("LevelComponent");
    r.registerClass<ItemUnLockComponent>("ItemUnLockComponent");
    norvo2::registerDialogClass<ViralComboDialog>(r, "ViralComboDialog");
    r.registerClass<ViralComboSlotsEven>("ViralComboSlotsEven");
    r.registerClass<ViralComboSlotsOdd>("ViralComboSlotsOdd");
    r.registerClass<ThankFriendsPictureItem>("ThankFriendsPictureItem");
    norvo2::registerDialogClass<DailyBonusDailog>(r, "DailyBonusDailog");
    r.registerClass<DailyRewardDays>("DailyRewardDays");
    r.registerClass<DailyRewardDay5>("DailyRewardDay5");
    r.registerClass<RewardDay5GoldAndNum>("RewardDay5GoldAndNum");
    r.registerClass<DailyYouGotGoldIcon>("DailyYouGotGoldIcon");
}

void installWebRewardHooks(const platform::WiringKey& key) {
    // The day's bonus is granted before the dialog is asked for; it waits its turn in the queue.
    DailyBonus::showDialog().install(key, [](const nlohmann::ordered_json& data) {
        PopupManager::getInstance().oldShowDialog("DailyBonusDailog", true, DailyBonusDailog::fromRecord(data));
    });
}

}  // namespace qrx
