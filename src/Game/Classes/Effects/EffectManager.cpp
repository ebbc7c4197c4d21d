#include "Game/Classes/Effects/EffectManager.h"

#include "GameConfig.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
struct State {
    std::map<std::string, std::shared_ptr<IEffect>> effects;
    std::vector<std::shared_ptr<IEffect>> deferred;
    int64_t lastTick = 0;
};
State& state() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { state() = State(); });
    return s;
}
}  // namespace

void EffectManager::playEffect(const std::shared_ptr<IEffect>& effect) {
    if (!effect) return;
    const std::string type = effect->effectType();
    if (!type.empty()) state().effects[type] = effect;
    effect->play();
}

std::shared_ptr<IEffect> EffectManager::getEffect(const std::string& type) {
    auto it = state().effects.find(type);
    return it == state().effects.end() ? nullptr : it->second;
}

void EffectManager::removeEffect(const std::string& type) {
    if (type.empty()) return;
    auto it = state().effects.find(type);
    if (it != state().effects.end() && it->second) {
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
