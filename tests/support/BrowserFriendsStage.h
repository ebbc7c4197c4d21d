#pragma once
// The browser edition's friend-facing screens on a 760 x 600 stage (header
// only): the player on real device files, the dialog toolkit with English
// texts, a backing and the dialog layer, the server clock, a social network
// of numbered friends, the friend-list buffer answering with the groups the
// test sets, and requests held for the test to answer. Make it inside a test.
#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Models/UserData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/DialogScreen.h"
#include "support/DialogStage.h"
#include "support/PlayerOnDevice.h"
#include "support/TestWiring.h"

namespace qrxtest {

/// The social layer's friends, added by name and number.
class NumberedFriends : public engine::SocialNetwork {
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

struct BrowserFriendsStage : PlayerOnDevice, DialogStage {
    /// A returning player of `config`, the dialog packages `art` loaded, and
    /// `network` (numbered friends by default) as the social network.
    BrowserFriendsStage(const std::string& config, const std::vector<std::string>& art,
                        std::shared_ptr<NumberedFriends> network = std::make_shared<NumberedFriends>())
        : PlayerOnDevice(config), DialogStage(760, 600), friends(std::move(network)) {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        qrx::UI::SIZE_NORMAL = {760, 600};
        loadDialogArt(art);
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
        engine::GlobalEngine::socialNetwork = friends;
        qrx::FriendListBuf::getInstance().clear();
        qrx::FriendListBuf::source().install(qrxtest::wiringKey(),
                                             [this](const std::string& type, qrx::FriendListBuf::Callback done) {
                                                 asked.push_back(type);
                                                 done(groups);
                                             });
        qrx::RequestBase::transport().install(
            qrxtest::wiringKey(), [this](qrx::RequestBase& r, const std::vector<std::string>& ids) {
                sentTo.push_back(ids);
                pending.push_back(std::static_pointer_cast<qrx::RequestBase>(r.shared_from_this()));
            });
    }
    ~BrowserFriendsStage() override {
        qrx::FriendListBuf::source().install(qrxtest::wiringKey(), nullptr);
        engine::GlobalEngine::socialNetwork = nullptr;
    }

    static std::vector<std::string> ids(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
        return v;
    }
    /// The dialog the popup queue shows now.
    static std::shared_ptr<platform::DisplayObject> shown() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return d ? d->getDisplayObject() : nullptr;
    }
    /// Frames of 16 ms until `ms` have passed.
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
    std::shared_ptr<NumberedFriends> friends;
    qrx::FriendListBuf::Answer groups;
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> sentTo;
    std::vector<std::shared_ptr<qrx::RequestBase>> pending;
};

}  // namespace qrxtest
