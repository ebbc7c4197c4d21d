#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// Settings read from a file, held to the shape of their defaults before a
/// reader's unchecked value() or [] meets them. In `shape`: null takes
/// anything; an empty object or array takes any object or array; a filled
/// object is checked key by key; a filled array takes elements of the kind
/// of its first; numbers take any number; the rest take their own type.
/// A null in `over` is always taken (a merge patch's "remove": the reader's
/// fallback). A key of `over` that does not fit is removed, so its default
/// stays, and named (dotted) in the result. Keys the shape does not know
/// are kept.
template <class J>
std::vector<std::string> dropMistyped(J& over, const J& shape, const std::string& prefix = "") {
    std::vector<std::string> dropped;
    if (!over.is_object() || !shape.is_object()) return dropped;
    auto fits = [](const J& value, const J& want, const auto& self) -> bool {
        if (want.is_null() || value.is_null()) return true;
        if (want.is_number()) return value.is_number();
        if (value.type() != want.type()) return false;
        if (want.is_array() && !want.empty()) {
            // Elements by their kind only: a record's members are its reader's.
            for (const auto& e : value)
                if (want.front().is_number() ? !e.is_number() : e.type() != want.front().type()) return false;
        }
        if (want.is_object() && !want.empty()) {
            for (auto it = value.begin(); it != value.end(); ++it)
                if (want.contains(it.key()) && !self(*it, want[it.key()], self)) return false;
        }
        return true;
    };
    for (auto it = shape.begin(); it != shape.end(); ++it) {
        if (!over.contains(it.key())) continue;
        J& value = over[it.key()];
        const J& want = *it;
        if (want.is_object() && !want.empty() && value.is_object()) {
            for (auto& name : dropMistyped(value, want, prefix + it.key() + ".")) dropped.push_back(std::move(name));
        } else if (!fits(value, want, fits)) {
            over.erase(it.key());
            dropped.push_back(prefix + it.key());
        }
    }
    return dropped;
}

}  // namespace platform
