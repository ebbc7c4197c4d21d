#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "Engine/CrossPromo/CrossPromo.h"

namespace engine {

/// The player's cross-promotion offers in five lists, each sorted by
/// priority and start date: sending side viewable, accepted and rewarded;
/// receiving side needing a reward and completed. Absent until the first
/// setData (the session start).
class CrossPromoManager {
public:
    using Json = nlohmann::ordered_json;
    using List = std::vector<CrossPromo>;
    using Comparison = std::function<int(const CrossPromo&, const CrossPromo&)>;
    virtual ~CrossPromoManager() = default;

    /// The one manager, made on first use from the engine option `crossPromo`.
    static CrossPromoManager& instance();
    static void resetInstance();

    /// Replaces all five lists from {"sending": {...}, "receiving": {...}}.
    void setData(const Json& data);

    const std::optional<List>& viewable() const { return m_viewable; }
    const std::optional<List>& accepted() const { return m_accepted; }
    const std::optional<List>& rewarded() const { return m_rewarded; }
    const std::optional<List>& returnForReward() const { return m_returnForReward; }
    const std::optional<List>& completed() const { return m_completed; }

    void sortViewable(const Comparison& c) { sort(m_viewable, c); }
    void sortAccepted(const Comparison& c) { sort(m_accepted, c); }
    void sortRewarded(const Comparison& c) { sort(m_rewarded, c); }
    void sortReturnForReward(const Comparison& c) { sort(m_returnForReward, c); }
    void sortCompleted(const Comparison& c) { sort(m_completed, c); }

private:
    static void sort(std::optional<List>& list, const Comparison& c);
    std::optional<List> m_viewable, m_accepted, m_rewarded, m_returnForReward, m_completed;
};

}  // namespace engine
