#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/PlayerConfig.h"
#include "support/PlayerOnDevice.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace playertest {

using Json = nlohmann::ordered_json;

/// A small configuration: the user blob, a level table with a gap (no
/// level 4), the game items a reward names, two recipes of the two
/// treasures and the three super power-ups.
inline const std::string CONFIG = qrxtest::playerConfig(R"(<BasicConfig name="Levels">
  <Property num="1" requiredXP="0"/>
  <Property num="2" requiredXP="100"/>
  <Property num="3" requiredXP="250"/>
  <Property num="5" requiredXP="600"/>
</BasicConfig>
<BasicConfig name="GameItems">
  <Property name="coin" type="coin" num="1"/>
  <Property name="coin_50" type="coin" num="50"/>
  <Property name="cash" type="cash" num="1"/>
  <Property name="energy_3" type="energy" num="3"/>
  <Property name="treasure1" type="treasure" num="1"/>
  <Property name="treasure2" type="treasure" num="1"/>
  <Property name="time_10" type="time" num="10"/>
</BasicConfig>
<BasicConfig name="treasures">
  <Property name="treasure1" cash="1"/>
  <Property name="treasure2" cash="1"/>
</BasicConfig>
<BasicConfig name="superPowerUps">
  <Property name="super_time_freeze" cash="10"/>
  <Property name="super_kalith_rush" cash="10"/>
  <Property name="super_big_finish" cash="10"/>
</BasicConfig>
<BasicConfig name="recipes">
  <Property name="recipe_freeze">
    <consume><item name="treasure1" num="2"/></consume>
    <produce><item name="super_time_freeze" num="1"/></produce>
  </Property>
  <Property name="recipe_mixed">
    <consume><item name="treasure2" num="3"/><item name="treasure1" num="1"/></consume>
    <produce><item name="super_big_finish" num="2"/><item name="super_kalith_rush" num="1"/></produce>
  </Property>
</BasicConfig>
)");

/// The player on real device files (the data client's device storage, no
/// service address), with the real model start-up action.
struct PlayerFixture : qrxtest::PlayerOnDevice, ::testing::Test {
    PlayerFixture() : PlayerOnDevice(CONFIG) {}
    corvane::IStorage& files() { return engine::GlobalEngine::corvane->storage(); }
    /// The blob's pending local change of one merged value.
    int64_t counter(const std::string& name) { return qrx::SaveLedger::current().pending.get(name); }
    /// The change an upload in flight carries.
    int64_t inFlight(const std::string& name) { return qrx::SaveLedger::current().inFlight.get(name); }
    /// Sets the blob's counters (a merge's input).
    void setCounters(const std::map<std::string, int64_t>& pending, const std::map<std::string, int64_t>& flight = {},
                     const std::string& revision = "") {
        qrx::SaveLedger l = qrx::SaveLedger::current();
        l.pending = {};
        l.inFlight = {};
        for (const auto& [n, v] : pending) l.pending.add(n, v);
        for (const auto& [n, v] : flight) l.inFlight.add(n, v);
        l.inFlightRevision = revision;
        qrx::SaveLedger::store(*qrx::Player::blob(), l, true);
    }
    /// Records hub events of the given types.
    std::vector<std::string> events;
    std::vector<double> values;
    void listen(std::initializer_list<const char*> types) {
        for (const char* t : types)
            conns += qrx::PlayerManager::getInstance().addEventListener(t, [this](platform::Event& e) {
                events.push_back(e.type());
                values.push_back(static_cast<qrx::PlayerEvent&>(e).value());
            });
    }

    platform::ConnectionBag conns;
};

}  // namespace playertest
