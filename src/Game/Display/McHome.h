#pragma once
#include "Game/Display/BaseSprite.h"

namespace qrx {

/// The home page as the rest of the game reaches it (`homePage` of the HUD
/// controller). Every operation defaults to doing nothing, so callers never
/// need to know which home page is installed.
class McHome : public BaseSprite {
public:
    virtual bool isShown() const { return false; }
    virtual platform::DisplayObjectContainer* flyingObjContainer() const { return nullptr; }
    virtual void init() {}
    virtual void hideSocialFIDBar() {}
    virtual void show(bool /*refresh*/ = true) {}
    virtual void showPlayButton() {}
    virtual bool isPlayButtonShown() const { return false; }
    virtual void hide() {}
    virtual void initLeaderBoard() {}
    virtual void resetLeaderboard() {}
    virtual void resetCallToActionDialog() {}
    /// Write-only: the next showing of the resource bar re-reads every figure.
    virtual void refreshHUDAutomatically(bool /*flag*/) {}
    virtual void tryToCloseCallToActionDialogOnGameStart() {}
};

}  // namespace qrx
