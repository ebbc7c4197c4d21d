#pragma once
#include <memory>
#include <string>

#include "Engine/Init/InitializationAction.h"
#include "Game/Achievement/AchievementConfig.h"
#include "Game/Classes/ParticleConfig.h"
#include "config/GameConfig.h"

namespace qrx {

/// The phone's "GameConfigInit": the gameplay, particle and achievement
/// configurations, read by the effects level; completes once all three
/// are in. A document that fails to load or read fails the action (it is
/// reported and start-up goes on with what was read).
class GameConfigInit_mobile : public engine::InitializationAction {
public:
    static constexpr const char* ID = "GameConfigInit";
    static inline const std::string GAME_CONFIG_URL = "assets/configs/Config.xml";
    static inline const std::string ACHIEVEMENT_CONFIG_URL = "assets/configs/AchievementConfig.xml";
    static inline const std::string PARTICLE_CONFIG_URL = "assets/configs/ParticleConfig.xml";

    GameConfigInit_mobile();
    void execute() override;
    /// The board cannot start without its configuration.
    bool required() const override { return true; }

protected:
    /// The documents the application carries; none here.
    std::shared_ptr<const pugi::xml_document> m_storedGameConfig;
    std::shared_ptr<const pugi::xml_document> m_storedAchievementConfig;

private:
    void part(bool& flag, const platform::Status& s, const char* what);
    void maybeComplete();
    GameConfig m_config;
    AchievementConfig m_achievements;
    ParticleConfig m_particles;
    bool m_configDone = false, m_achievementsDone = false, m_particlesDone = false;
    std::string m_errors;
};

/// Supplies the configuration document embedded in the phone application:
/// the package's "assets/configs/Config.xml", read when the action is made.
class GameConfigInit_iOS_iPhone : public GameConfigInit_mobile {
public:
    GameConfigInit_iOS_iPhone();
};

}  // namespace qrx
