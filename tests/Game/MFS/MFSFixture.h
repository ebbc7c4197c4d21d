#pragma once
// The browser's friend selectors on the browser friends' stage with their
// shipped art: numbered friends, the friend-list buffer's answer set per
// test, and requests answered only when the test says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Player/PlayerFixture.h"
#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/BrowserFriendsStage.h"
#include "support/DialogScreen.h"
#include "support/DialogStage.h"
#include "support/PlayerConfig.h"
#include "support/StageDriver.h"

namespace mfstest {

/// Prize tiers at 1, 3 and 5 accepted gifts; the game items the selectors name.
inline const std::string CONFIG = qrxtest::playerConfig(R"(<BasicConfig name="GameSettings">
  <Property key="StartingGold" value="1000"/>
  <Property key="StartingCash" value="15"/>
  <Property key="StartingEnergy" value="25"/>
  <Property key="StartingEnergyMax" value="25"/>
</BasicConfig>
<BasicConfig name="GameItems">
  <Property name="coin" type="coin" num="1"/>
  <Property name="cash" type="cash" num="1"/>
  <Property name="energy" type="energy" num="1"/>
  <Property name="treasure1" type="treasure" num="1" icon="images/items/treasure1.png"/>
  <Property name="energy_3" type="energy" num="3" textGiftMFSTitle="GiftMFSTitle_energy_3" textGiftMFSDesc=""/>
  <Property name="coin_50" type="coin" num="50"/>
  <Property name="coin_10" type="coin" num="10"/>
  <Property name="mystery_gift" type="mystery_gift" num="1"/>
  <Property name="friend_in_dirt" type="friend_in_dirt" num="1" textAskMFSTitle="AskMFSTitle_friend_in_dirt" textAskMFSDesc="AskMFSDesc_friend_in_dirt"/>
</BasicConfig>
<BasicConfig name="SendGiftPrizes">
  <Property name="default"><Item name="energy" num="5" acceptNeeded="3" mcName="incentiveIconEnergy"/><Item name="coin" num="200" acceptNeeded="1" mcName="incentiveIconCoin"/><Item name="cash" num="2" acceptNeeded="5" mcName="incentiveIconCash"/></Property>
</BasicConfig>
)");

/// The social layer's friends: "1" .. "N" named "Friend 1" .. unless renamed.
using Friends = qrxtest::NumberedFriends;

struct Fixture : ::testing::Test, qrxtest::BrowserFriendsStage {
    explicit Fixture(int numFriends = 0)
        : BrowserFriendsStage(CONFIG, {"ShareButton", "MFS", "MFS_Wall", "sendGiftInGame"}) {
        for (int i = 1; i <= numFriends; ++i) friends->add("Friend " + std::to_string(i), i);
    }
    /// A selector opened as the HUD controller opens one, shown at once.
    template <class T = qrx::MFSDialog>
    std::shared_ptr<T> openSelector(const std::string& type, const std::string& item, const std::string& source = "hud",
                                    std::vector<std::string> defaults = {}, std::vector<std::string> preferred = {}) {
        qrx::UI ui;
        ui.showFriendDialog(type, item, source, defaults, preferred, false);
        run(600);
        auto top = shown();
        return std::dynamic_pointer_cast<T>(top);
    }
};

}  // namespace mfstest
