/*
 * Gives the effects one set of string keys to be stored, pooled and looked up by. EffectManager
 * matches types by their exact text, so the mixed capitals in the values matter.
 */
#pragma once

namespace qrx {

/// Effect type names; they double as clip pool names and texture keys.
struct EffectType {
    static constexpr const char* GEM_EXPLODE = "gemExplode";
    static constexpr const char* DIRT_EXPLODE = "dirtExplode";
    static constexpr const char* DIRT_EXPLODE_1HIT = "dirtExplode1Hit";
    static constexpr const char* DIRT_EXPLODE_2HIT = "dirtExplode2Hit";
    static constexpr const char* STARFALL_HEAD = "StarFallHead";
    static constexpr const char* RUSH_MODE_EFFECT = "RushModeParticle";
    // KalithCrossEffect, ScoreEffect and DrillDownEffect return this text, "score" and "drillDown"
    // as literals of their own; change both places together, or a look-up by the constant misses
    // them.
    static constexpr const char* KALITH_CROSS_EFFECT = "kalithCrossEffect";
    static constexpr const char* KALITH_CROSS_HEART = "kalithCrossHeart";
    static constexpr const char* AWARD_TIME = "awardTime";
    static constexpr const char* SCORE = "score";
    static constexpr const char* GOLD_COLLECT = "goldCollect";
    static constexpr const char* POWERUP_IDLE = "PowerUpIdle";
    static constexpr const char* POWERUP_ACCUMULATE = "powerUpAccumulate";
    static constexpr const char* LAVA_STONE_EFFECT = "lavaStoneEffect";
    static constexpr const char* PLANT_GROW_UP_EFFECT = "plantGrowUpEffect";
    static constexpr const char* TIMEFREEZE = "timeFreeze";
    static constexpr const char* DRILL_DOWN = "drillDown";
};

}  // namespace qrx
