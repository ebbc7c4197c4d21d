// After the phone's wiring pass the settings panel's sound and music
// switches act on what plays: the sounds read the player's options (once
// only the browser's home page told them where those are, so on the phone
// a switch turned off still played).
#include <gtest/gtest.h>

#include <memory>

#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "Game/Settings/SettingsFixture.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "platform/art/ArtLibrary.h"
#include "platform/sound/Sound.h"
#include "shell/WireGame.h"
#include "support/SilentWav.h"

namespace {

using qrx::SoundManager;
using qrx::Sounds;

struct WiredSoundSwitches : settingstest::SettingsFixture {
    WiredSoundSwitches() : SettingsFixture({"Panel_Settings"}) {
        Sounds::initSoundAssets({{Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND,
                                  platform::Sound::fromBytes(qrxtest::silentWav(1000)).value()}});
        qrx::wireGame(nullptr, qrx::WireEdition::Phone);
    }
    static bool musicPlaying() {
        return SoundManager::getSoundObjectById(Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND) != nullptr;
    }
    void press(const qrx::QCommonToggleButton& toggle) {
        const auto c = toggle.localToGlobal({30, 16});
        driver.press(c.x, c.y);
        driver.release(c.x, c.y);
    }
};

}  // namespace

TEST_F(WiredSoundSwitches, ThePhonePanelsSwitchesStopTheMusicAndMuteTheEffects) {
    auto panel =
        std::dynamic_pointer_cast<qrx::SettingsPanel>(platform::ArtLibrary::getInstance().create("SettingsPanel"));
    ASSERT_TRUE(panel && panel->checkboxMusic && panel->checkboxSound);
    driver.stage().addChild(panel);
    panel->show();
    Sounds::setSoundManagerMusic();  // as the phone's home page does
    ASSERT_TRUE(musicPlaying());

    press(*panel->checkboxMusic);
    EXPECT_TRUE(player().musicDisabled());
    EXPECT_FALSE(musicPlaying()) << "music off stops the home music";
    press(*panel->checkboxMusic);
    EXPECT_FALSE(player().musicDisabled());
    EXPECT_TRUE(musicPlaying());

    EXPECT_FALSE(SoundManager::isMuted());
    press(*panel->checkboxSound);
    EXPECT_TRUE(player().sfxDisabled());
    EXPECT_TRUE(SoundManager::isMuted()) << "effects off mutes them";
}
