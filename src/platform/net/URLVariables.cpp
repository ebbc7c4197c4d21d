/*
 * Keeps form fields as an ordered list searched from the front, so a name may repeat and get()
 * returns its first value.
 */
#include "platform/net/URLVariables.h"

#include "platform/codec/Uri.h"

namespace platform {

void URLVariables::set(const std::string& name, std::string value) {
    for (auto& p : m_pairs) {
        if (p.first == name) {
            p.second = std::move(value);
            return;
        }
    }
    m_pairs.emplace_back(name, std::move(value));
}

std::optional<std::string> URLVariables::get(std::string_view name) const {
    for (const auto& p : m_pairs) {
        if (p.first == name) return p.second;
    }
    return std::nullopt;
}

Status URLVariables::decode(std::string_view encoded) {
    auto r = QueryString::decode(encoded);
    if (!r) return Status(r.error());
    // Reached only once the whole text has decoded; decoding "a=2" onto a=1 keeps both pairs.
    for (auto& p : r.value()) m_pairs.push_back(std::move(p));
    return {};
}

std::string URLVariables::toString() const { return QueryString::encode(m_pairs); }

}  // namespace platform
