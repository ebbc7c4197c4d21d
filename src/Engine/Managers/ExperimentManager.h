#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Managers/Experiment.h"

namespace engine {

/// The player's experiments by name. A name it does not hold answers
/// variant 0. On the phone there is no host page, so the map stays empty.
class ExperimentManager {
public:
    virtual ~ExperimentManager() = default;
    /// Asks the host page ("getExperiments") and loads a list answer; with
    /// no page the map stays empty.
    virtual void init();
    void initWithArray(const nlohmann::ordered_json& list);
    /// The experiment of that name, or null.
    const Experiment* getExperiment(const std::string& name) const;
    int32_t getVariant(const std::string& name) const;
    const std::map<std::string, Experiment>& experiments() const { return m_experiments; }
    /// The variant from the manager in GlobalEngine; 0 while there is none.
    static int32_t currentVariant(const std::string& name);

private:
    void loadExperiments(const nlohmann::ordered_json& list);
    std::map<std::string, Experiment> m_experiments;
};

}  // namespace engine
