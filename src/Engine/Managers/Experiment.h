#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// A named A/B test and the player's variant in it.
class Experiment {
public:
    Experiment(std::string name_, int32_t variant_) : m_name(std::move(name_)), m_variant(variant_) {}
    const std::string& name() const { return m_name; }
    int32_t variant() const { return m_variant; }
    /// From a record {"name", "variant"}; the variant may be a number or a
    /// text, a fraction is cut toward zero, anything else gives 0.
    static Experiment loadObject(const nlohmann::ordered_json& record);

private:
    std::string m_name;
    int32_t m_variant;
};

}  // namespace engine
