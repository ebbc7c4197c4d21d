/*
 * Reads a number from the data of destroyed dirt that hides a score multiplier and raises the
 * round's multiplier to it, with an icon at the dirt's position.
 */
#include "Game/GemBox/component/effect/GotScoreMultiplerEffect.h"

#include <cctype>
#include <cstdlib>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"

namespace qrx {

bool GotScoreMultiplerEffect::typeMatched(const TilePtr& tile, const TilePtr&) {
    return tile->isDirt() && static_cast<Dirt&>(*tile).hiddenType() == TileType::DirtScoreMultipler;
}

void GotScoreMultiplerEffect::doPlayEffect(const TilePtr& tile, const TilePtr&) {
    auto& dirt = static_cast<Dirt&>(*tile);
    const std::string& d = dirt.data();
    size_t i = 0;
    while (i < d.size() && std::isspace(static_cast<unsigned char>(d[i]))) ++i;
    size_t j = i;
    if (j < d.size() && (d[j] == '-' || d[j] == '+')) ++j;
    // " 3x" passes and strtol reads 3; "x3", a lone "-" and an empty text stop here.
    if (j >= d.size() || !std::isdigit(static_cast<unsigned char>(d[j]))) return;  // not a number: no raise
    const long value = std::strtol(d.c_str() + i, nullptr, 10);
    // The multiplier is not lowered here: with 3 in force, a 2 or another 3 changes nothing and
    // shows no icon.
    if (static_cast<double>(value) <= GemBoxModel::scoreMultiper) return;
    GemBoxModel::scoreMultiper = static_cast<double>(value);
    BoardServices::get().showScoreMultiplerIcon(dirt.x(), dirt.y(),
                                                dirt.xmlInfo().attribute("iconTexture").as_string());
}

}  // namespace qrx
