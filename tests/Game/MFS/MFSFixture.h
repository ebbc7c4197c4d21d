#pragma once
// The browser's friend selectors on a 760 x 600 stage with the shipped art
// and English texts: a social network of numbered friends, the friend-list
// buffer's answer set per test, and a page whose request dialog answers only
// when the test says so.
#include <gtest/gtest.h>

#include <any>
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

/// The social layer's friends: "f1" .. "fN" named "Friend 1" .. unless renamed.
class Friends : public engine::SocialNetwork {
public:
    std::vector<engine::SocialNetworkUser> users;
    std::map<std::string, size_t> byId;
    void add(const std::string& name, double snuid) {
        engine::SocialNetworkUser u(snuid);
        u.name = name;
        byId[u.uid()] = users.size();
        users.push_back(u);
    }
    std::vector<engine::SocialNetworkUser> getFriendUsers() const override { return users; }
    std::shared_ptr<engine::SocialNetworkUser> getFriendById(const std::string& id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : std::make_shared<engine::SocialNetworkUser>(users[it->second]);
    }
};

struct Fixture : playertest::PlayerFixture, qrxtest::DialogStage {
    explicit Fixture(int numFriends = 0) : DialogStage(760, 600) {
        qrx::GameConfig().loadConfigWithText(CONFIG);
        startUp();
        qrx::Player::blob()->setIsNew(false);
        qrx::UI::SIZE_NORMAL = {760, 600};
        qrxtest::loadDialogArt({"ShareButton", "MFS", "MFS_Wall", "sendGiftInGame"});
        auto back = std::make_shared<platform::Sprite>();
        back->graphics().beginFill(0x1E3A5A);
        back->graphics().drawRect(0, 0, 760, 600);
        back->graphics().endFill();
        driver.stage().addChild(back);
        dialogLayer = std::make_shared<platform::Sprite>();
        dialogLayer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(dialogLayer);
        engine::GlobalEngine::setInternalServerTime(static_cast<double>(clock->epochMs()) / 1000.0,
                                                    engine::GlobalEngine::ServerTimeSource::LaunchParameter);
        engine::GlobalEngine::updateTimers();
        engine::StatsManager::getInstance().disable();
        friends = std::make_shared<Friends>();
        for (int i = 1; i <= numFriends; ++i) friends->add("Friend " + std::to_string(i), i);
        engine::GlobalEngine::socialNetwork = friends;
        qrx::FriendListBuf::getInstance().clear();
        qrx::FriendListBuf::source() = [this](const std::string& type, qrx::FriendListBuf::Callback done) {
            asked.push_back(type);
            done(groups);
        };
        qrx::RequestBase::transport() = [this](qrx::RequestBase& r, const std::vector<std::string>& ids) {
            sentTo.push_back(ids);
            pending.push_back(std::static_pointer_cast<qrx::RequestBase>(r.shared_from_this()));
        };
    }
    ~Fixture() override {
        qrx::FriendListBuf::source() = nullptr;
        engine::GlobalEngine::socialNetwork = nullptr;
    }

    static std::vector<std::string> ids(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
        return v;
    }
    /// A selector opened as the HUD controller opens one, shown at once.
    template <class T = qrx::MFSDialog>
    std::shared_ptr<T> openSelector(const std::string& type, std::any data, const std::string& source = "hud",
                                    std::vector<std::string> defaults = {}, std::vector<std::string> preferred = {}) {
        qrx::UI ui;
        ui.showFriendDialog(type, data, source, defaults, preferred, false);
        run(600);
        auto top = shown();
        return std::dynamic_pointer_cast<T>(top);
    }
    static std::shared_ptr<platform::DisplayObject> shown() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return d ? d->getDisplayObject() : nullptr;
    }
    void run(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 16) {
            frame(std::min<int64_t>(16, ms - t));
            driver.step();
        }
    }
    void type(const std::string& text) {
        for (unsigned char c : text) driver.key(0, c);
    }
    double flag(const std::string& name) {
        auto f = player().getFlag(name);
        return f.is_number() ? f.get<double>() : 0;
    }

    std::shared_ptr<platform::Sprite> dialogLayer;
    std::shared_ptr<Friends> friends;
    qrx::FriendListBuf::Answer groups;
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> sentTo;
    std::vector<std::shared_ptr<qrx::RequestBase>> pending;
};

}  // namespace mfstest
