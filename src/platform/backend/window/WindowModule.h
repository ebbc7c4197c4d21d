#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/RunLoop.h"

namespace platform {

class Stage;

/// The window backend lives in a module of its own, loaded only when a
/// window is asked for: a headless launch never maps SDL and the sixty-odd
/// libraries behind it, whose symbol lookups were most of its start-up.
struct WindowRequest {
    std::shared_ptr<Stage> stage;
    /// Installs the window's sound backend too (a headless run keeps the null one).
    bool sound = true;
};

struct OpenedWindow {
    std::shared_ptr<Backend> backend;  ///< null when no window could be opened
    std::string error;                 ///< why, when none
};

/// The module's one entry point, looked up by kWindowModuleEntry.
using WindowModuleEntry = void (*)(const WindowRequest& request, OpenedWindow& out);
inline constexpr const char* kWindowModuleEntry = "qrx_open_window";
/// The module's file name, beside the executable.
inline constexpr const char* kWindowModuleName = "quarrix-window.so";

/// Loads the module at `module` (once a process; it stays loaded, since the
/// backend's code lives there) and opens a window through it. A module that
/// cannot be loaded, or has no entry, is an error like a display that
/// refuses the window.
OpenedWindow openWindowModule(const std::filesystem::path& module, const WindowRequest& request);

/// The module beside the running executable.
std::filesystem::path windowModuleBesideExecutable();

}  // namespace platform
