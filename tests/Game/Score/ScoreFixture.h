/*
 * Builds the world that tests of the score and level-up dialogs run in: a configured player, a
 * stage with art on it, and hooks that catch what the dialogs report. The constructor works in a
 * fixed order, with the configuration first, then start-up, art, hooks and finally the resource
 * bar. After that a test creates dialogs by symbol with make(), moves time with run() and reads
 * the results. The counts and bar icons are state shared between the hooks and the test body.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Popups/PopupFixture.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Sprite.h"
#include "support/DialogScreen.h"
#include "support/DialogStage.h"
#include "support/FileText.h"
#include "support/PlayerConfig.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

namespace scoretest {

/// Four levels (the top is 4), three power-ups that open by experience and
/// the awards of levels 2 to 4, with one item that has no effect.
inline const std::string CONFIG = qrxtest::playerConfig(R"(<BasicConfig name="GameSettings">
  <Property key="StartingGold" value="1000"/>
  <Property key="StartingCash" value="15"/>
  <Property key="StartingEnergy" value="25"/>
  <Property key="StartingEnergyMax" value="25"/>
  <Property key="HighestLevel" value="4"/>
</BasicConfig>
<BasicConfig name="GameItems">
  <Property name="coin" type="coin" num="1"/>
  <Property name="cash" type="cash" num="1"/>
  <Property name="energy" type="energy" num="1"/>
  <Property name="treasure1" type="treasure" num="1"/>
  <Property name="treasure2" type="treasure" num="1"/>
  <Property name="time_10" type="time" num="10"/>
</BasicConfig>
<BasicConfig name="Levels">
  <Property num="1" requiredXP="0"/>
  <Property num="2" requiredXP="100"/>
  <Property num="3" requiredXP="250"/>
  <Property num="4" requiredXP="450"/>
</BasicConfig>
<BasicConfig name="PowerUps">
  <Property name="Super" gem="25" hp="3" costType="gold" value="300" unlockType="" unlockNumber="0"/>
  <Property name="StarFallBomb" gem="30" hp="3" costType="gold" value="400" unlockType="kalithGem" unlockNumber="60"/>
  <Property name="FireBall" gem="10" hp="3" costType="gold" value="500" unlockType="kalithGem" unlockNumber="200"/>
  <Property name="ScrambleBomb" gem="35" hp="3" costType="treasure2" value="3" unlockType="kalithGem" unlockNumber="500"/>
</BasicConfig>
<BasicConfig name="LevelAwardItems">
  <Property level="2"><Item name="coin" num="140"/></Property>
  <Property level="3"><Item name="coin" num="160"/><Item name="energy" num="5"/><Item name="time_10" num="3"/></Property>
  <Property level="4"><Item name="cash" num="2"/><Item name="treasure2" num="1"/><Item name="coin" num="10"/></Property>
</BasicConfig>
)");

using qrxtest::readFile;

/// The player on device files with the configuration above, the shipped
/// English texts, a 480 x 800 stage as the toolkit's and the game's stage,
/// the shipped art of the named packages, a finished start-up for the popup
/// queue, and a resource bar of four icons for the flights to land on.
struct ScreenFixture : playertest::PlayerFixture, qrxtest::DialogStage {
    explicit ScreenFixture(std::vector<std::string> packages) : DialogStage(480, 800) {
        // CONFIG goes in before startUp(), so what start-up reads from the game configuration
        // comes from this text.
        qrx::GameConfig().loadConfigWithText(CONFIG);
        startUp();
        qrx::Player::blob()->setIsNew(false);
        // Assigning replaces the whole list, leaving the 800x480 phone assets as its single entry.
        qrx::EmbeddedArt::assetsClass() = {qrx::AssetEmbeds::phone800x480()};
        qrxtest::loadDialogArt(packages);
        // The round-end dialogs reach the game's screens and managers, as after the wiring pass.
        qrx::ScoreDialog_iOS_iPhone::installHooks(qrxtest::wiringKey());
        qrx::LevelUpDialog_iOS_iPhone::installSocialHooks(qrxtest::wiringKey());
        // Joins the parts of a count with slashes and leaves out an empty third or fourth part
        // together with its slash: "a", "b", "", "x" is stored as "a/b/x". A value in the third or
        // in the fourth place therefore reads the same here.
        qrx::TrackHooks::get().count.install(qrxtest::wiringKey(), [this](const std::string& c, const std::string& k,
                                                                          const std::string& p, const std::string& cl) {
            counts.push_back(c + "/" + k + (p.empty() ? "" : "/" + p) + (cl.empty() ? "" : "/" + cl));
        });
        bar = std::make_shared<platform::Sprite>();
        bar->setY(4);
        driver.stage().addChild(bar);
        // Icons start at 10 and step by 90, so the five sit at 10, 100, 190, 280 and 370; the last
        // ends at 406, inside the 480 wide stage.
        double x = 10;
        for (const char* name : {"gold", "xp", "cash", "treasure1", "treasure2"}) {
            auto icon = std::make_shared<platform::Sprite>();
            // The filled square gives the sprite a size; with nothing drawn its bounds would be
            // empty.
            icon->graphics().beginFill(0xE0C040);
            icon->graphics().drawRect(0, 0, 36, 36);
            icon->setX(x);
            x += 90;
            bar->addChild(icon);
            barIcons[name] = icon;
        }
        // Looks the icon up by name in barIcons. A name that is not in the loop above, such as
        // "energy", gives null instead of adding an entry to the map.
        qrx::FlyToHUDAnimationUtil::barIcon().install(qrxtest::wiringKey(), [this](const std::string& n) {
            auto it = barIcons.find(n);
            return it == barIcons.end() ? nullptr : std::static_pointer_cast<platform::DisplayObject>(it->second);
        });
    }
    template <class T>
    std::shared_ptr<T> make(const std::string& symbol) {
        // The cast gives null when the created object is not a T, so a test has to check the
        // result before using it.
        return std::dynamic_pointer_cast<T>(platform::ArtLibrary::getInstance().create(symbol));
    }
    static engine::PopupQueueManager& popups() { return engine::PopupQueueManager::getInstance(); }
    /// Moves the clock on in steps of one frame.
    void run(int64_t ms) {
        // The last step is cut to what is left, so the steps add up to exactly ms: run(40)
        // advances 16, 16 and 8. Zero or a negative time advances nothing.
        for (int64_t t = 0; t < ms; t += 16) advance(std::min<int64_t>(16, ms - t));
    }

    std::shared_ptr<platform::Sprite> bar;
    // Shares ownership of the icons with the bar, so a test can reach by name the same objects
    // that the hook hands out.
    std::map<std::string, std::shared_ptr<platform::Sprite>> barIcons;
    // Entries stay in the order of the calls; the fixture only appends, so a test that compares
    // the whole list clears it first.
    std::vector<std::string> counts;
};

}  // namespace scoretest
