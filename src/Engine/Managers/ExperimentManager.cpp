/*
 * Turns a list of experiment records into a map of variants by name and answers lookups from it.
 * The list comes from the host page through init() or straight from the caller through
 * initWithArray(). Both paths merge into the same map, so a later load replaces the names it
 * repeats and keeps the others.
 */
#include "Engine/Managers/ExperimentManager.h"

#include <cmath>
#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "platform/core/Text.h"

namespace engine {

Experiment Experiment::loadObject(const nlohmann::ordered_json& r) {
    std::string name;
    if (r.is_object() && r.contains("name")) {
        const auto& n = r["name"];
        name = n.is_string() ? n.get<std::string>() : n.dump();
    }
    double v = std::nan("");
    if (r.is_object() && r.contains("variant")) {
        const auto& x = r["variant"];
        if (x.is_number()) {
            v = x.get<double>();
        } else if (x.is_string()) {
            const std::string s = x.get<std::string>();
            if (!platform::trimBlanks(s).empty()) v = platform::toNumber(s);
        }
    }
    int32_t variant = 0;
    // The range test comes before the cast because converting an out-of-range double to int32_t is
    // undefined. A missing or blank variant is still NaN here and stays 0; 2.9 gives 2, -2.9 gives
    // -2 and 3000000000 gives 0.
    if (std::isfinite(v) && std::fabs(v) < 2147483648.0) variant = static_cast<int32_t>(std::trunc(v));
    return Experiment(name, variant);
}

void ExperimentManager::init() {
    auto answer = GlobalEngine::callExternal("getExperiments");
    if (!answer.ok()) return;  // no host page: every variant is 0
    loadExperiments(answer.value());
}

void ExperimentManager::initWithArray(const nlohmann::ordered_json& list) { loadExperiments(list); }

void ExperimentManager::loadExperiments(const nlohmann::ordered_json& list) {
    if (!list.is_array()) return;
    for (const auto& rec : list) {
        Experiment e = Experiment::loadObject(rec);
        // For a name listed twice the last record wins; a record without a name is kept under the
        // empty string.
        m_experiments.insert_or_assign(e.name(), e);
    }
}

const Experiment* ExperimentManager::getExperiment(const std::string& name) const {
    auto it = m_experiments.find(name);
    return it == m_experiments.end() ? nullptr : &it->second;
}

int32_t ExperimentManager::getVariant(const std::string& name) const {
    auto it = m_experiments.find(name);
    return it == m_experiments.end() ? 0 : it->second.variant();
}

int32_t ExperimentManager::currentVariant(const std::string& name) {
    return GlobalEngine::experimentManager ? GlobalEngine::experimentManager->getVariant(name) : 0;
}

}  // namespace engine
