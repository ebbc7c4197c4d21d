#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/Effects/IEffect.h"

namespace qrx {

/// The static registry of playing effects: the last effect of each type and
/// the deferred list.
class EffectManager {
public:
    /// Stores a typed effect under its type (replacing the previous one), then plays it.
    static void playEffect(const std::shared_ptr<IEffect>& effect);
    static std::shared_ptr<IEffect> getEffect(const std::string& type);
    /// Cleans up the stored effect of that type; the entry stays.
    static void removeEffect(const std::string& type);
    static void addEffect(const std::shared_ptr<IEffect>& effect);
    /// Cleans up every stored effect, then every deferred one.
    static void removeAllEffect();
    /// Advances the deferred list to a board tick count (1/60 s a tick).
    static void updateEffect(int64_t tickCount);
    static size_t deferredCount();
};

}  // namespace qrx
