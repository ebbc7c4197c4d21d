#pragma once
#include <string>

namespace qrx {

/// One visual effect of a round. Effects time themselves with tweens,
/// delayed calls and the animation clock; the registry only starts them and
/// cleans them up.
class IEffect {
public:
    virtual ~IEffect() = default;
    /// The registry key; empty for an effect without a type.
    virtual std::string effectType() const = 0;
    virtual bool isComplete() const = 0;
    virtual void play() = 0;
    /// Stops the effect and gives back what it holds.
    virtual void cleanUp() = 0;
    /// Advances an effect of the deferred list by `seconds`.
    virtual void updateTime(double seconds) = 0;
};

}  // namespace qrx
