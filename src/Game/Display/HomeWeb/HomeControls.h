#pragma once
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}
namespace norvo2 {
class QButton;
class QToggleButton;
}  // namespace norvo2

namespace qrx {

/// The browser home's Play control: its button's nested animations run
/// between the page's open and close and stand still otherwise.
class PlayComponent : public norvo2::EmptyContainer {
public:
    PlayComponent();
    bool isOpen() const override { return true; }
    std::shared_ptr<norvo2::QButton> btn;
    /// Whether it still follows open and close (until it first leaves the stage).
    bool listening() const { return m_conns.size() > 0; }

private:
    platform::ConnectionBag m_conns;
};

/// Music and sound-effect toggles stored as the player's options "musicDisabled"
/// and "sfxDisabled"; a toggled button means that sound is off.
class SettingsMenu : public norvo2::QBaseDialog {
public:
    SettingsMenu();
    std::shared_ptr<norvo2::QToggleButton> btnMusic, btnSFX;
    void initDisplay() override;
    /// Brings the toggles up to date, fades in over 0.5 s and takes input at once.
    void show() override;
    /// Fades out over 0.5 s and stops taking input at once.
    void hide() override;
    /// Flip the option, then apply it to the sound manager.
    void toggleMusic();
    void toggleSFX();

private:
    void syncToggles();
    platform::ConnectionBag m_conns;
};

/// The coin that flies to the resource bar showing "+" and its bonus.
class FlyingCoin : public norvo2::EmptyContainer {
public:
    FlyingCoin();
    bool isOpen() const override { return true; }
    std::shared_ptr<platform::TextField> txt;
    int bonus() const { return m_bonus; }
    void setBonus(int v);

private:
    int m_bonus = 5;
};

/// The layer above the home page where coin rewards fly to the resource bar;
/// each coin's bonus is given to the player when its flight ends.
class FlyingObjContainer : public platform::Sprite {
public:
    static constexpr double FLIGHT_SECONDS = 1;
    /// Where the bar shows the coin figure, in the layer's coordinates.
    static constexpr double TARGET_X = 100, TARGET_Y = 10;
    /// A coin with `bonus` from the stage point (x, y).
    void flyCoin(int bonus, double x, double y);
    const std::vector<std::shared_ptr<FlyingCoin>>& inFlight() const { return m_flying_coin_obj_arr; }

private:
    void onFlightEnd();
    std::vector<std::shared_ptr<FlyingCoin>> m_flying_coin_obj_arr;
};

}  // namespace qrx
