#pragma once
#include <any>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qrx::dialogargs {

/// The tutorial dialogs' setData values as the dialog action hands them:
/// texts (std::string or const char*), numbers (double or int) or flags.
inline std::string textAt(const std::vector<std::any>& v, size_t i) {
    if (i >= v.size()) return {};
    if (auto* s = std::any_cast<std::string>(&v[i])) return *s;
    if (auto* c = std::any_cast<const char*>(&v[i])) return *c ? *c : "";
    if (auto* n = std::any_cast<int>(&v[i])) return std::to_string(*n);
    return {};
}

inline double numberAt(const std::vector<std::any>& v, size_t i, double fallback) {
    if (i >= v.size()) return fallback;
    if (auto* d = std::any_cast<double>(&v[i])) return *d;
    if (auto* n = std::any_cast<int>(&v[i])) return *n;
    const std::string s = textAt(v, i);
    if (s.empty()) return fallback;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    return end && *end == 0 ? d : fallback;
}

inline bool flagAt(const std::vector<std::any>& v, size_t i) {
    if (i >= v.size()) return false;
    if (auto* b = std::any_cast<bool>(&v[i])) return *b;
    return textAt(v, i) == "true";
}

/// Takes a dialog (or its picture) off its parent at the end of its slide.
inline void detach(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}

}  // namespace qrx::dialogargs
