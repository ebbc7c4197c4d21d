#pragma once
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace engine {

/// Batched statistics rows, as far as the engine's start-up needs them. The
/// telemetry subsystem adds sending; the phone build never posts them.
class StatsManager : public platform::Singleton<StatsManager> {
public:
    struct Row {
        std::string counter, kingdom, phylum, classis, family, genus;
        int value = 1;
    };
    virtual ~StatsManager() = default;
    virtual void count(const std::string& counter, const std::string& kingdom = "", const std::string& phylum = "",
                       const std::string& classis = "", const std::string& family = "", const std::string& genus = "",
                       int value = 1) {
        m_rows.push_back(Row{counter, kingdom, phylum, classis, family, genus, value});
    }
    const std::vector<Row>& rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

}  // namespace engine
