#pragma once
#include <memory>
#include <string>

#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}

namespace qrx {

/// The share popups after a round (new high score, passed friend, new
/// rank): Share posts a feed story through the share manager, which closes
/// the popup; a new player sees OK, which only closes, and nothing of the
/// popup is counted for a new player.
class PopupShareDialog : public PopupDialog {
public:
    /// The three feed texts and the picture's file name.
    struct Feed {
        std::string name, caption, description, image;
    };

    PopupShareDialog();
    ~PopupShareDialog() override;

    void initDisplay() override;
    void show() override;
    /// A decline: counted unless the player is new.
    void onCloseDialog(platform::Event& e) override;
    bool isNew() const { return m_isNew; }

    std::shared_ptr<norvo2::QButton> shareButton;

protected:
    /// The popup's telemetry counter.
    virtual const char* counter() const = 0;
    /// The story of this popup for the player named `playerName`.
    virtual Feed feed(const std::string& playerName) const = 0;

private:
    void onShare();
    bool m_isNew = false;
    platform::ScopedConnection m_shareConn;
};

}  // namespace qrx
