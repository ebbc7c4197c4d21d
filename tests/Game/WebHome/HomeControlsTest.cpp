// The browser home's sound menu, flying coins and Play control.
#include "Game/Classes/Player.h"
#include "Game/Display/HomeWeb/HomeControls.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "WebHomeFixture.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/sound/Sound.h"
#include "support/SilentWav.h"
#include "support/TestWiring.h"

using qrx::SoundManager;
using qrx::Sounds;

namespace {

using qrxtest::silence;

class HomeControls : public webhometest::WebHomeFixture {
protected:
    HomeControls() {
        Sounds::initSoundAssets({{Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND, silence(1000)}});
        // The switches are the player's options, as the wiring pass has them.
        Sounds::optionSource().install(qrxtest::wiringKey(), [](const std::string& name) {
            return qrx::Global::player && qrx::Global::player->getOption(name);
        });
    }
    static bool musicPlaying() {
        return SoundManager::getSoundObjectById(Sounds::NAME_UI_HOMEPAGE_BACKGROUND_SOUND) != nullptr;
    }
};

}  // namespace

// Each press flips its option and applies it; two presses restore both; a
// later showing follows options changed elsewhere, not the buttons' last look.
TEST_F(HomeControls, TheSoundMenuStoresEachToggleAndDrivesTheSoundManager) {
    openHome();
    auto menu = shared<qrx::SettingsMenu>("SettingsMenu");
    ASSERT_TRUE(menu && menu->btnMusic && menu->btnSFX);
    EXPECT_EQ(menu->parent(), page.get());
    EXPECT_DOUBLE_EQ(menu->alpha(), 1);
    EXPECT_TRUE(musicPlaying()) << "the page starts the home music";

    tapOn(*menu->btnMusic);
    EXPECT_TRUE(player().musicDisabled());
    EXPECT_TRUE(menu->btnMusic->isToggled());
    EXPECT_FALSE(musicPlaying());
    tapOn(*menu->btnMusic);
    EXPECT_FALSE(player().musicDisabled());
    EXPECT_TRUE(musicPlaying());

    tapOn(*menu->btnSFX);
    EXPECT_TRUE(player().sfxDisabled());
    EXPECT_TRUE(SoundManager::isMuted());

    menu->hide();
    run(600);
    EXPECT_DOUBLE_EQ(menu->alpha(), 0);
    tapOn(*menu->btnSFX);
    EXPECT_TRUE(player().sfxDisabled()) << "a hidden menu takes no press";
    player().setSfxDisabled(false);
    player().setMusicDisabled(true);
    menu->show();
    EXPECT_TRUE(menu->btnMusic->isToggled());
    EXPECT_FALSE(menu->btnSFX->isToggled());
}

// Two flights half a second apart are each credited a second after their own
// start, in order, and the bar shows each sum; a coin never given a bonus
// carries 5, and one without its text keeps what it was given.
TEST_F(HomeControls, EachCoinIsCreditedWhenItsFlightEndsAndTheBarFollows) {
    openHome();
    auto hud = qrx::HUD::current();
    ASSERT_TRUE(hud && hud->goldTxt);
    auto* layer = dynamic_cast<qrx::FlyingObjContainer*>(page->flyingObjContainer());
    ASSERT_TRUE(layer);
    EXPECT_EQ(page->getChildIndex(layer), page->numChildren() - 1) << "the layer is above every part";
    const double gold = player().gold();
    layer->flyCoin(10, 600, 300);
    ASSERT_EQ(layer->inFlight().size(), 1u);
    EXPECT_EQ(layer->inFlight()[0]->txt->text(), "+10");
    run(500);
    layer->flyCoin(3, 600, 340);
    run(450);
    EXPECT_DOUBLE_EQ(player().gold(), gold);
    run(100);
    EXPECT_DOUBLE_EQ(player().gold(), gold + 10);
    EXPECT_EQ(hud->goldTxt->text(), qrx::MathUtil::number_format(static_cast<int32_t>(gold + 10)));
    run(500);
    EXPECT_DOUBLE_EQ(player().gold(), gold + 13);
    EXPECT_TRUE(layer->inFlight().empty());
    EXPECT_EQ(layer->numChildren(), 0);

    auto plain = platform::ArtLibrary::getInstance().createAs<qrx::FlyingCoin>("FlyingCoin");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bonus(), 5);
    auto bare = std::make_shared<qrx::FlyingCoin>();
    bare->setBonus(12);
    EXPECT_EQ(bare->bonus(), 12);
}

// The button's nested clips run between open and close only; a close before
// any open leaves them still; off the stage the control stops listening.
TEST_F(HomeControls, ThePlayControlAnimatesBetweenOpenAndClose) {
    auto play = platform::ArtLibrary::getInstance().createAs<qrx::PlayComponent>("PlayComponent");
    ASSERT_TRUE(play && play->btn);
    driver.stage().addChild(play);
    auto shine = play->btn->up->findChild<platform::MovieClip>("shine");
    ASSERT_TRUE(shine);
    auto send = [&](const char* type) {
        platform::Event e(type);
        play->dispatchEvent(e);
        run(100);
    };
    send("close");
    EXPECT_FALSE(shine->isPlaying());
    send("open");
    EXPECT_TRUE(shine->isPlaying());
    send("close");
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_TRUE(play->buttonMode());
    driver.stage().removeChild(play.get());
    EXPECT_FALSE(play->listening());
    send("open");
    EXPECT_FALSE(shine->isPlaying());
}
