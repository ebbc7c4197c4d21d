#pragma once
#include <functional>
#include <string>

#include "platform/core/Connection.h"

namespace qrx {

/// Developer hot keys on the stage, read on key release while Ctrl is held:
/// Ctrl+"1" starts the remote debugger client (developer builds only: the
/// setting QRX_REMOTE_DEBUGGER, off by default; no client is bundled, so the
/// request is only logged), Ctrl+"=" asks the page for the leaderboards
/// (there is no page here), Ctrl+"/" switches the GPU layer's statistics.
/// Errors inside a command are swallowed.
class PlugIn {
public:
    static PlugIn& getInstance();
    /// Installs the listener on the stage `Global` holds (once).
    void addEventListener();
    /// Whether Ctrl+"1" may start the remote debugger.
    static bool remoteDebuggerAllowed();
    /// The remote debugger's start, rooted at the registry; a seam for a
    /// developer build that bundles a client.
    static std::function<void()>& startRemoteDebugger();

private:
    void onKeyUp(uint32_t charCode, bool ctrl);
    platform::ScopedConnection m_keys;
};

}  // namespace qrx
