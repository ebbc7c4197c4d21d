#pragma once
#include "shell/Quarrix_mobile.h"

namespace qrx {

/// The Android root, top of the root chain: a built-in launch set replaces
/// whatever the platform hands over; the locale comes from the device
/// language and the screen class from the screen's shape; the back, menu
/// and search keys are taken, with a quit dialog behind the back key.
class Quarrix_Android : public Quarrix_mobile {
public:
    explicit Quarrix_Android(std::optional<Json> params = std::nullopt);

    /// The built-in launch set (development addresses from the settings).
    static Json builtInParameters();
    bool pausedByNativeDialog() const { return m_pauseGameByNativeDialog; }
    bool isActive() const { return m_isActive; }

protected:
    void onAddedToStage() override;
    void onAppActive() override;
    void onAppDeactive() override;

private:
    void onKeyBoardDown(platform::Event& e);
    void onQuitGame();
    void onQuitGameCancel();
    static bool roundRunning();
    bool m_pauseGameByNativeDialog = false;
    bool m_isActive = false;
    /// The quit dialog on screen (0: none shown).
    int32_t m_quitDialog = 0;
    platform::ScopedConnection m_keyConn;
};

}  // namespace qrx
