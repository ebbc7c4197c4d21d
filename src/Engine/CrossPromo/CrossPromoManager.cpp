/*
 * Holds the current cross-promotion offers in five lists, filled from one server record and sorted
 * by priority and start text. A single shared manager is created on first use and dropped on a
 * process reset, after which the next instance call builds a new one without the earlier data.
 */
#include "Engine/CrossPromo/CrossPromoManager.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Engine/QEngineOptions.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
std::shared_ptr<CrossPromoManager>& slot() {
    static std::shared_ptr<CrossPromoManager> s;
    static const platform::ProcessResetHook reset([] { slot().reset(); });
    return s;
}

CrossPromoManager::List extract(const nlohmann::ordered_json& data, const char* group, const char* key) {
    CrossPromoManager::List out;
    if (!data.is_object()) return out;
    auto g = data.find(group);
    // A missing or malformed group or key yields an empty list, not an error.
    if (g == data.end() || !g->is_object() || g->empty()) return out;
    auto a = g->find(key);
    if (a == g->end() || !a->is_array()) return out;
    for (const auto& raw : *a) {
        CrossPromo p(raw);
        // Offers lacking a required field are left out here, so later code sees valid ones only.
        if (p.isValid()) out.push_back(std::move(p));
    }
    return out;
}
}  // namespace

CrossPromoManager& CrossPromoManager::instance() {
    auto& s = slot();
    if (!s) {
        // The options may supply their own manager; the plain one is the fallback when there is no
        // factory or it returns null. The choice is made once, so options set later have no effect
        // until a reset.
        if (GlobalEngine::engineOptions && GlobalEngine::engineOptions->crossPromo)
            s = GlobalEngine::engineOptions->crossPromo();
        if (!s) s = std::make_shared<CrossPromoManager>();
    }
    return *s;
}

void CrossPromoManager::resetInstance() { slot().reset(); }

void CrossPromoManager::setData(const Json& data) {
    // Each call replaces all five lists, so a group absent from the new data clears its old
    // offers.
    m_viewable = extract(data, "sending", "viewable");
    m_accepted = extract(data, "sending", "accepted");
    m_rewarded = extract(data, "sending", "rewarded");
    m_returnForReward = extract(data, "receiving", "need_reward");
    m_completed = extract(data, "receiving", "completed");
    const Comparison c = &CrossPromo::orderByPriorityAndStartDate;
    for (auto* l : {&m_viewable, &m_accepted, &m_rewarded, &m_returnForReward, &m_completed}) sort(*l, c);
}

void CrossPromoManager::sort(std::optional<List>& list, const Comparison& c) {
    if (!list) return;
    // The stable sort keeps offers that compare equal in the order the server sent them.
    std::stable_sort(list->begin(), list->end(), [&](const CrossPromo& a, const CrossPromo& b) { return c(a, b) < 0; });
}

}  // namespace engine
