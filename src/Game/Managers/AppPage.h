#pragma once
#include <string>

#include "platform/core/Hook.h"

namespace qrx {

/// Where the browser edition's redirects go. The application's own page
/// (the launch parameter "sn_app_url") is this game: going there restarts it
/// in-process. Any other address opens through ExternalLink, never a shell.
class AppPage {
public:
    /// The application's address followed by `path`; an empty path is the
    /// application's own page.
    static void redirect(const std::string& path);
    /// The in-process restart; the wiring pass installs the shell's.
    static platform::Hook<void()>& restart();
};

}  // namespace qrx
