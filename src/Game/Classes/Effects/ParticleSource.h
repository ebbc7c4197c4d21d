#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qrx {

/// One particle definition of a tile or effect type: which particle system
/// (pool name), for how long it emits and where relative to the point.
struct ParticleEntry {
    std::string name;
    /// Seconds of emission; 0 or less emits without a limit.
    double life = 0;
    double offsetX = 0;
    double offsetY = 0;
};

/// Where effects find the particle definitions of a type. The particle
/// configuration installs its lookup at start-up; until then (and in
/// software rendering on the phone, which loads no configuration) every
/// type has none.
class ParticleSource {
public:
    using Lookup = std::function<const std::vector<ParticleEntry>*(const std::string& type)>;
    /// The definitions of `type`, or null when it has none.
    static const std::vector<ParticleEntry>* getParticlesByType(const std::string& type);
    static void install(Lookup lookup);
};

}  // namespace qrx
