#pragma once

namespace platform {
class SymbolRegistry;
class WiringKey;
}  // namespace platform

namespace qrx {

/// The art classes of the browser's friend selectors, the wall and the
/// free-gift picker.
void registerMFSDialogArt(platform::SymbolRegistry& r);
/// Lets the selector manager's popups open the selector through the HUD
/// controller, and the browser home page's Gifts and Invite open the
/// free-gift picker and the invitation selector.
void installFriendDialogOpener(const platform::WiringKey& key);

}  // namespace qrx
