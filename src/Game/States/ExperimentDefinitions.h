/*
 * Holds the string keys of the experiments and, for most of them, the integer variants 0 and 1
 * that code compares an assignment with.
 */
#pragma once

namespace qrx {

/// The experiment names and variant numbers the game knows.
struct ExperimentDefinitions {
    static constexpr const char* EXPERIMENT_BASIC_CONFIG = "qx_basic_config";
    static constexpr int BASIC_CONFIG_NORMAL = 0;
    static constexpr int BASIC_CONFIG_EXP = 1;
    static constexpr const char* EXPERIMENT_POWERUP_CONFIG = "qx_balancing_v1";
    static constexpr int POWERUP_CONFIG_EASY = 0;
    static constexpr int POWERUP_CONFIG_HARD = 1;
    // The same key as EXPERIMENT_POWERUP_CONFIG, so one assignment decides both settings: variant
    // 1 means POWERUP_CONFIG_HARD and LEVEL_AWARD_PROMOTION together. Changing only one of the two
    // strings would separate them.
    static constexpr const char* EXPERIMENT_LEVEL_AWARD_CONFIG = "qx_balancing_v1";
    static constexpr int LEVEL_AWARD_NORMAL = 0;
    static constexpr int LEVEL_AWARD_PROMOTION = 1;
    static constexpr const char* EXPERIMENT_DIRT_GENERATION_RULE = "qx_dirt_generation_rule";
    static constexpr int DIRT_GENERATION_RULE_NORMAL = 0;
    static constexpr int DIRT_GENERATION_RULE_OPTIONAL = 1;
    static constexpr const char* EXPERIMENT_GAME_SETTINGS = "qx_energy_v1";
    static constexpr int GAME_SETTINGS_NORMAL = 0;
    static constexpr int GAME_SETTINGS_OPTIONAL = 1;
    static constexpr const char* EXPERIMENT_ROLL_TABLES_CONFIG = "qx_roll_tables_config";
    static constexpr int ROLL_TABLES_CONFIG_NORMAL = 0;
    static constexpr int ROLL_TABLES_CONFIG_EXP = 1;
    // Has no named variants here, unlike the keys above.
    static constexpr const char* EXPERIMENT_FTUE_SKIP = "qx_ftue_v1";
};

}  // namespace qrx
