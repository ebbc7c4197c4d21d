#pragma once
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"

namespace norvo2 {
class QBaseDialog;
}
namespace platform {
class DisplayObjectContainer;
}

namespace qrx::askdialogs {

/// In through the scheduler's display guard, with the dialog sound and the
/// backdrop: a slide from above the UI area to `to` (none: centred in it) in
/// 0.5 s, easing out.
void slideIn(norvo2::QBaseDialog& dialog, std::optional<platform::Point> to = std::nullopt);
/// Out: the scheduler's mark cleared, the sound and the backdrop's fade, a
/// slide up to minus the UI height in 0.5 s, then off its parent.
void slideOut(norvo2::QBaseDialog& dialog);

/// Adds the picture at the asset path (through Global::getURL and the
/// loading manager) to `into`; nothing when either is missing.
void addPicture(platform::DisplayObjectContainer* into, const std::string& path);

/// The text at `i` of a dialog's data (a string or a C string), else "".
std::string textAt(const std::vector<std::any>& values, size_t i);
/// The whole number at `i` (int, or a double that is one), else `otherwise`.
int intAt(const std::vector<std::any>& values, size_t i, int otherwise = 0);
/// The value at `i` as T when it holds one, else T().
template <class T>
T valueAt(const std::vector<std::any>& values, size_t i) {
    if (i < values.size())
        if (auto* v = std::any_cast<T>(&values[i])) return *v;
    return T();
}

}  // namespace qrx::askdialogs
