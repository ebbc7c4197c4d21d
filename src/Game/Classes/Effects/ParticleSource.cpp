/*
 * Holds the one process-wide lookup that tells which particle definitions a type has; without an
 * installed lookup the answer is null, and a process reset empties the slot again.
 */
#include "Game/Classes/Effects/ParticleSource.h"

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
ParticleSource::Lookup& slot() {
    static ParticleSource::Lookup s;
    static const platform::ProcessResetHook resetHook([] { slot() = nullptr; });
    return s;
}
}  // namespace

const std::vector<ParticleEntry>* ParticleSource::getParticlesByType(const std::string& type) {
    auto& l = slot();
    return l ? l(type) : nullptr;
}

void ParticleSource::install(Lookup lookup) { slot() = std::move(lookup); }

}  // namespace qrx
