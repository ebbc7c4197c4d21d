#pragma once
#include <limits>
#include <string>

namespace qrx {

/// One particle definition of the particle configuration.
struct ParticleAttribute {
    std::string name;  ///< also the name of the pool of its systems
    std::string pex;   ///< the definition document (".pex")
    std::string url;   ///< the texture image
    /// Seconds a started system emits; the largest double means no limit.
    double life = std::numeric_limits<double>::max();
    double offsetX = 0;
    double offsetY = 0;
};

}  // namespace qrx
