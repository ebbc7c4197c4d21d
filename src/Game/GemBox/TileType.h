#pragma once
#include <string>
#include <vector>

namespace qrx {

/// The names of every tile kind and the groups and tests over them.
class TileType {
public:
    static inline const std::string YELLOW = "Yellow";
    static inline const std::string PURPLE = "Purple";
    static inline const std::string ORANGE = "Orange";
    static inline const std::string DARKBLUE = "Darkblue";
    static inline const std::string GREEN = "Green";
    static inline const std::string FRIEND = "Friend";
    static inline const std::string KALITH_BOMB = "Red";
    static inline const std::string COLOR_SPLATTER = "SplatterBomb";
    static inline const std::string FIREBALL = "FireBall";
    static inline const std::string CROSS_NOVA = "Super";
    static inline const std::string SHUFFLE = "ScrambleBomb";
    static inline const std::string STAR_FALL = "StarFallBomb";
    static inline const std::string DirtNormal = "DirtNormal";
    static inline const std::string DirtIron = "DirtIron";
    static inline const std::string DirtLavaStone = "DirtLavaStone";
    static inline const std::string DirtTreasure = "DirtCollection";
    static inline const std::string DirtGold = "DirtGold";
    static inline const std::string DirtScoreMultipler = "DirtScoreMultipler";
    static inline const std::string DirtKalithGem = "DirtKalithGem";
    static inline const std::string DirtFriend = "DirtFriend";
    static inline const std::string DirtBomb = "DirtBomb";
    static inline const std::string DirtSuperKalith = "DirtSuperKalith";

    /// The plain colours, in the order of their random draw.
    static const std::vector<std::string>& COMMON_GEMS();
    static constexpr size_t COMMON_GEM_COUNT = 5;
    static const std::vector<std::string>& POWERUP_GEM_TYPES();
    static const std::vector<std::string>& AllGemsPowerUpsInGem();
    static const std::vector<std::string>& HIDDEN_GEMS();
    static const std::vector<std::string>& ALL_GEMS();
    static const std::vector<std::string>& ALL_DIRTS();
    static const std::vector<std::string>& ALL_PROPS();
    static const std::vector<std::string>& AlL_SPECIAL_GEM();
    static const std::vector<std::string>& ALL();

    static bool isCommonGem(const std::string& t) { return commonGemIndex(t) >= 0; }
    /// The place of a plain colour in COMMON_GEMS, or -1 for any other kind.
    static int commonGemIndex(const std::string& t);
    static bool isGemColorPowerUps(const std::string& t) { return isCommonGem(t); }
    static bool isGemPowerUpsInGem(const std::string& t);
    static bool isSpecialGem(const std::string& t) { return t == KALITH_BOMB; }
    static bool isHiddenGem(const std::string& t) { return t == FRIEND || t == KALITH_BOMB; }
    /// "DirtNormal" 2/3 of the time, "DirtIron" and "DirtLavaStone" 1/6 each
    /// (the runtime's random numbers, never the seeded generator).
    static std::string randomDirt();
};

}  // namespace qrx
