#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Classes/ParticleAttribute.h"

namespace platform {
class URLLoader;
}

namespace qrx {

/// Reads "assets/configs/ParticleConfig.xml" and answers the particle
/// definitions a tile or effect type starts.
///
/// The callback of loadConfig always comes, once: a load that fails or a
/// document that does not parse is reported to the error reporter and
/// leaves the tables as they are, so start-up goes on without particles.
/// Texture and definition paths that are absolute or climb with ".." are
/// refused (the entry is skipped and reported).
class ParticleConfig {
public:
    using Callback = std::function<void()>;

    ParticleConfig();
    ~ParticleConfig();

    void loadConfig(const std::string& url, Callback callback);
    /// Fills the tables from document text; false (reported) when it does not parse.
    static bool parse(const std::string& text);

    static const std::vector<ParticleAttribute>& particleSettings();
    static const std::map<std::string, std::vector<std::string>>& typeMatch();
    /// The type's definitions in the hardware mode; in the software mode only
    /// the first one of "StarFallBomb" and "PowerUpSpawn", else none.
    static std::optional<std::vector<ParticleAttribute>> getParticlesByType(const std::string& type);
    /// Whether a configured file name may become a file path.
    static bool isSafePath(const std::string& path);
    static void resetAll();

private:
    void finish();
    std::shared_ptr<platform::URLLoader> m_loader;
    Callback m_callback;
};

}  // namespace qrx
