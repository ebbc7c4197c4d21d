#include "Game/Classes/Effects/EffectManager.h"

#include <algorithm>
#include <utility>

#include "config/GameConfig.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
/// The last effect of each type, in the order of their types (clean-up
/// goes through them in it). Every pop asks for its type, among a dozen or
/// so: a look along them, lengths first, beats a tree's string compares.
using Registry = std::vector<std::pair<std::string, std::shared_ptr<IEffect>>>;
struct State {
    Registry effects;
    std::vector<std::shared_ptr<IEffect>> deferred;
    int64_t lastTick = 0;
};
State& state() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { state() = State(); });
    return s;
}
Registry::iterator find(Registry& r, const std::string& type) {
    return std::find_if(r.begin(), r.end(), [&](const auto& e) { return e.first == type; });
}
}  // namespace

void EffectManager::playEffect(const std::shared_ptr<IEffect>& effect) {
    if (!effect) return;
    const std::string type = effect->effectType();
    if (!type.empty()) {
        auto& r = state().effects;
        auto it = find(r, type);
        if (it == r.end())
            it = r.insert(std::lower_bound(r.begin(), r.end(), type,
                                           [](const auto& e, const std::string& t) { return e.first < t; }),
                          {type, nullptr});
        // The previous one is let go once its place holds the new one.
        auto previous = std::exchange(it->second, effect);
    }
    effect->play();
}

std::shared_ptr<IEffect> EffectManager::getEffect(const std::string& type) {
    auto& r = state().effects;
    auto it = find(r, type);
    return it == r.end() ? nullptr : it->second;
}

void EffectManager::removeEffect(const std::string& type) {
    if (type.empty()) return;
    auto& r = state().effects;
    auto it = find(r, type);
    if (it != r.end() && it->second) {
        auto keep = it->second;
        keep->cleanUp();
    }
}

void EffectManager::addEffect(const std::shared_ptr<IEffect>& effect) {
    if (effect) state().deferred.push_back(effect);
}

void EffectManager::removeAllEffect() {
    std::vector<std::string> types;
    for (auto& [t, e] : state().effects) types.push_back(t);
    for (auto& t : types) removeEffect(t);
    auto deferred = state().deferred;
    for (auto& e : deferred) e->cleanUp();
}

void EffectManager::updateEffect(int64_t tickCount) {
    auto& s = state();
    const double seconds = static_cast<double>(tickCount - s.lastTick) * GameConfig::TimerTickSecs;
    auto list = s.deferred;
    std::vector<std::shared_ptr<IEffect>> kept;
    for (auto& e : list) {
        if (e->isComplete()) continue;
        e->updateTime(seconds);
        kept.push_back(e);
    }
    s.deferred = kept;
    s.lastTick = tickCount;
}

size_t EffectManager::deferredCount() { return state().deferred.size(); }

}  // namespace qrx
