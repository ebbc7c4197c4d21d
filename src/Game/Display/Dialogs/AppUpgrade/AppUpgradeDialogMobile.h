#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class WiringKey;
class Bitmap;
}  // namespace platform

namespace qrx {

class AppUpgradeBase;
class AppUpgradeBtnOK;
class AppUpgradeBtnLater;

/// The app-update prompt: a translucent full-screen backdrop, a snapshot
/// of the board art with the texts, Update and Later. The update check
/// (AppUpgradeManager) shows and removes it and listens for its events.
class AppUpgradeDialogMobile : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xC0000000u;
    static constexpr double DIALOG_Y = 60;
    static constexpr double DIALOG_Y_OFFSET = 0;
    static constexpr double BTN_Y = 250;
    static constexpr double BTN_Y_OFFSET = DIALOG_Y_OFFSET;
    static constexpr double BTN_LATER_X = 27.5;
    static constexpr double BTN_OK_X = 129.5;

    AppUpgradeDialogMobile();
    /// The prompt, built on the first call (null while the art is not loaded).
    static std::shared_ptr<AppUpgradeDialogMobile> getSharedInstance();
    /// Gives the board the texts and takes a new snapshot.
    void setTxt(const std::string& title, const std::string& body);

    /// Makes the update check show this prompt on the dialog layer and take it away again.
    static void installPrompt(const platform::WiringKey& key);

    const std::shared_ptr<platform::Sprite>& panel() const { return m_panel; }
    /// The board drawn with its texts: taken by setTxt and when the prompt
    /// goes on the stage, so null until the prompt is first shown.
    const std::shared_ptr<platform::Bitmap>& snapshot() const { return m_snapshot; }
    const std::shared_ptr<AppUpgradeBtnOK>& okButton() const { return m_ok; }
    const std::shared_ptr<AppUpgradeBtnLater>& laterButton() const { return m_later; }

private:
    void build();
    void takeSnapshot();
    void placePanel();
    /// The translucent full-screen backdrop under the panel, added once.
    void addBackdrop();
    void applyLocaleFonts();
    std::shared_ptr<platform::Sprite> m_panel;
    std::shared_ptr<platform::Bitmap> m_snapshot;
    std::shared_ptr<AppUpgradeBase> m_board;
    std::shared_ptr<AppUpgradeBtnOK> m_ok;
    std::shared_ptr<AppUpgradeBtnLater> m_later;
    bool m_managerHooked = false;
    /// The board changed since the last snapshot (or none was taken).
    bool m_snapshotDue = true;
    bool m_backdropAdded = false;
    platform::ScopedConnection m_okConn, m_laterConn, m_shownConn;
};

}  // namespace qrx
