/*
 * Loads a shared library at run time and opens a window through the one function looked up in it.
 * Each failure, from loading to an entry that gives no backend, comes back as text in the result's
 * error.
 */
#include "platform/backend/window/WindowModule.h"

#include <dlfcn.h>

namespace platform {

OpenedWindow openWindowModule(const std::filesystem::path& module, const WindowRequest& request) {
    OpenedWindow out;
    // Never closed: the backend's code and SDL's own hooks stay mapped to the end.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        out.error = "cannot load the window module: " + std::string(why ? why : module.string());
        return out;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(handle, kWindowModuleEntry));
    if (!entry) {
        out.error = "the window module " + module.string() + " has no " + kWindowModuleEntry;
        return out;
    }
    entry(request, out);
    // Makes sure a result without a backend carries a reason.
    if (!out.backend && out.error.empty()) out.error = "the window module opened no window";
    return out;
}

std::filesystem::path windowModuleBesideExecutable() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the result is the bare file name.
    return (ec ? std::filesystem::path() : self.parent_path()) / kWindowModuleName;
}

}  // namespace platform
