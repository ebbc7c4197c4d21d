/*
 * Holds the lists that group the tile kind names and answers questions about a single name. Each
 * list is a local static, built on the first call and then handed out by const reference, so
 * callers may keep references into it. The combined lists are copied from the smaller ones, so a
 * kind added to a smaller list reaches them too.
 */
#include "Game/GemBox/TileType.h"

#include <algorithm>
#include <functional>

#include "Game/GemBox/BoardRandom.h"

namespace qrx {

const std::vector<std::string>& TileType::COMMON_GEMS() {
    // The order matters: TilePool::randomGemColor draws from the first four entries until the
    // board has been ready once, so GREEN has to stay last. The length has to agree with
    // COMMON_GEM_COUNT.
    static const std::vector<std::string> v{YELLOW, PURPLE, ORANGE, DARKBLUE, GREEN};
    return v;
}
const std::vector<std::string>& TileType::POWERUP_GEM_TYPES() {
    static const std::vector<std::string> v{CROSS_NOVA, SHUFFLE, STAR_FALL, FIREBALL, KALITH_BOMB};
    return v;
}
const std::vector<std::string>& TileType::AllGemsPowerUpsInGem() {
    static const std::vector<std::string> v{SHUFFLE, STAR_FALL, FIREBALL, COLOR_SPLATTER};
    return v;
}
const std::vector<std::string>& TileType::HIDDEN_GEMS() {
    static const std::vector<std::string> v{FRIEND, KALITH_BOMB};
    return v;
}
const std::vector<std::string>& TileType::ALL_GEMS() {
    // The lambda runs once; it copies the plain colours before appending, so COMMON_GEMS itself is
    // left unchanged.
    static const std::vector<std::string> v = [] {
        auto r = COMMON_GEMS();
        r.insert(r.end(), POWERUP_GEM_TYPES().begin(), POWERUP_GEM_TYPES().end());
        return r;
    }();
    return v;
}
const std::vector<std::string>& TileType::ALL_DIRTS() {
    static const std::vector<std::string> v{DirtNormal, DirtIron, DirtLavaStone};
    return v;
}
const std::vector<std::string>& TileType::ALL_PROPS() {
    static const std::vector<std::string> v{DirtBomb, DirtScoreMultipler, DirtTreasure,
                                            DirtGold, DirtKalithGem,      DirtFriend};
    return v;
}
const std::vector<std::string>& TileType::AlL_SPECIAL_GEM() {
    static const std::vector<std::string> v{KALITH_BOMB};
    return v;
}
const std::vector<std::string>& TileType::ALL() {
    static const std::vector<std::string> v = [] {
        auto r = ALL_GEMS();
        r.insert(r.end(), ALL_DIRTS().begin(), ALL_DIRTS().end());
        return r;
    }();
    return v;
}

int TileType::commonGemIndex(const std::string& t) {
    const auto& v = COMMON_GEMS();
    // The refill names its colours by the list's own strings: found by address.
    const std::less_equal<const std::string*> le;
    // std::less_equal gives pointers a total order even when t lies outside the list, where a bare
    // <= would be unspecified. A reference to the third entry gives 2 without comparing text.
    if (le(v.data(), &t) && le(&t, &v.back())) return static_cast<int>(&t - v.data());
    // A string from elsewhere, TileType::ORANGE included, is not an element of the list and is
    // matched by its text.
    for (size_t i = 0; i < v.size(); ++i)
        if (t == v[i]) return static_cast<int>(i);
    return -1;
}

bool TileType::isGemPowerUpsInGem(const std::string& t) {
    const auto& v = AllGemsPowerUpsInGem();
    return std::find(v.begin(), v.end(), t) != v.end();
}

std::string TileType::randomDirt() {
    // About half the calls end here. The rest draw again over all three dirts, which adds a sixth
    // to DirtNormal: 1/2 + 1/6 = 2/3.
    if (BoardRandom::runtimeRandom() > 0.5) return DirtNormal;
    const auto& d = ALL_DIRTS();
    // A draw of 0.7 gives 2.1 and so index 2; the modulo keeps the index in range even for a draw
    // of 1.0.
    return d[static_cast<size_t>(BoardRandom::runtimeRandom() * static_cast<double>(d.size())) % d.size()];
}

}  // namespace qrx
