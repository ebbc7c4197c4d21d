#pragma once
#include <string>

namespace qrx {

/// What a tutorial tile tip shows (both tip dialogs take it): the text key,
/// the tile type it points at (or the free-drill kind), the rows to look in
/// and the hidden type that picks the picture.
struct TileTip {
    std::string key;
    std::string tileType;
    int minRow = 0;
    int maxRow = 0;
    std::string hiddenType;
};

}  // namespace qrx
