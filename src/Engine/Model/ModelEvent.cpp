/*
 * Searches one user's recorded locations for a regular expression, which is compiled once per call
 * and only after the user is found to have entries.
 */
#include "Engine/Model/ModelEvent.h"

#include <regex>

namespace engine {

bool ModelEvent::contains(const std::string& userId, const std::string& pattern) const {
    auto it = m_changes.find(userId);
    if (it == m_changes.end()) return false;
    try {
        const std::regex re(pattern);
        for (const auto& loc : it->second)
            if (std::regex_search(loc, re)) return true;
    } catch (const std::regex_error&) {
        return false;
    }
    return false;
}

}  // namespace engine
