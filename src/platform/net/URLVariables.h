#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace platform {

/// Form variables (application/x-www-form-urlencoded) in the order they were set.
class URLVariables {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    URLVariables() = default;
    /// Parses `encoded`; an undecodable text leaves the set empty (use decode() to see why).
    explicit URLVariables(std::string_view encoded) { (void)decode(encoded); }

    /// Replaces the first value of `name`, or appends it.
    void set(const std::string& name, std::string value);
    /// Appends a further value of `name` (a repeated field).
    void append(std::string name, std::string value) { m_pairs.emplace_back(std::move(name), std::move(value)); }
    std::optional<std::string> get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }
    const Pairs& pairs() const { return m_pairs; }
    bool empty() const { return m_pairs.empty(); }

    /// Adds the pairs of `encoded`; fails on a broken %-escape and adds nothing then.
    Status decode(std::string_view encoded);
    /// The encoded form: name=value pairs joined by '&'.
    std::string toString() const;

private:
    Pairs m_pairs;
};

}  // namespace platform
