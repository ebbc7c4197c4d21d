#pragma once
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Result.h"

namespace platform {
class Stage;
}
namespace platform::gpu {
class GpuLayer;
}

namespace qrx {

class LocalizationInit;

class GameBoard;

/// Starts rounds directly on a stage, for as long as the screens that
/// normally lead into a round are missing: sets the Android device facts
/// from the stage size, reads the configuration, registers the generated art
/// and sounds, installs the scene's board and round services, makes the GPU
/// layer with the play scene and starts a round once the scene is built
/// (the phone scene waits for the start-up actions). The HUD ends each round;
/// a while after its stop the next one starts. Keep the object alive while the loop runs.
class PlayRound {
public:
    struct Options {
        /// The gameplay configuration document ("assets/configs/Config.xml").
        std::string configPath;
        /// The generated art and sounds ("<build>/generated/assets").
        std::string generatedDir;
        /// Rounds played one after another; 0 for no limit.
        int rounds = 0;
        /// Seconds between a round's stop and the next round.
        double pause = 2;
    };
    static platform::Result<std::unique_ptr<PlayRound>> start(platform::Stage& stage, const Options& options);
    /// The Android screen facts of a w x h screen: full-screen sides, layout
    /// ratio, screen class, layout scale, tall flag; names the device
    /// "Android" unless the entry class has named it.
    static void setScreenFacts(int w, int h);
    /// Makes the phone entry class create the bare engine root, without the
    /// engine's default model action: that action waits for the game's
    /// "ContentInit", which nothing registers until the game application
    /// exists, so start-up would never complete and the scene never build.
    static void useBareEngineRoot();
    ~PlayRound();

    GameBoard* scene() const;
    platform::gpu::GpuLayer& layer() const { return *m_layer; }
    int roundsStarted() const { return m_started; }

private:
    PlayRound() = default;
    void onSceneReady();
    void beginRound();
    std::unique_ptr<platform::gpu::GpuLayer> m_layer;
    Options m_options;
    platform::ConnectionBag m_conns;
    platform::ScopedConnection m_state;
    std::unique_ptr<LocalizationInit> m_locale;
    int m_started = 0;
    bool m_ready = false;
};

}  // namespace qrx
