#pragma once
#include <string>

namespace platform {
class Stage;
}

namespace norvo2 {

/// The stage and locale code the toolkit uses, process wide.
struct RadStage {
    /// Set by the dialog registry before any button or list exists (non-owning).
    static platform::Stage* stage;
    /// The locale code ("en_US"); "" until the shell sets it from "preferredLocale".
    static std::string local;
};

}  // namespace norvo2
