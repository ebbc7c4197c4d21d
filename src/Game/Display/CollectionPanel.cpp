/*
 * Both classes ignore the item name: the base answers its own origin in global coordinates, the
 * phone class a scaled constant.
 */
#include "Game/Display/CollectionPanel.h"

#include "Defines.h"

namespace qrx {

platform::gpu::Point CollectionPanel::getLandPosition(const std::string&) const { return localToGlobal({0, 0}); }

platform::gpu::Point CollectionPanel_iOS_iPhone::getLandPosition(const std::string&) const {
    return {150 * Defines::Offset_Ratio, 20 * Defines::Offset_Ratio};
}

}  // namespace qrx
