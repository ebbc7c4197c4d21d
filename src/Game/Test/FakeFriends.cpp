/*
 * Turns an id into one of five embedded pictures, using the number at the start of the id or else
 * a shared call counter. The name lookup only reads the counter; getHeadIcon advances it.
 */
#include "Game/Test/FakeFriends.h"

#include "Game/Classes/EmbeddedArt.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/display/DisplayObject.h"

namespace qrx {

int32_t& FakeFriends::test_count() {
    static int32_t n = 0;
    static const platform::ProcessResetHook hook([] { test_count() = 0; });
    return n;
}

const char* FakeFriends::headIconName(const std::string& id) {
    // An id without a leading number counts as 0 and gets the first picture, not the cycle.
    const int32_t n = platform::leadingInt(id).value_or(0);
    if (n >= 0 && n < static_cast<int32_t>(NPC_ASSET_NAMES.size())) return NPC_ASSET_NAMES[static_cast<size_t>(n)];
    // Each picture twice in a cycle of ten calls.
    const int32_t c = test_count() % 10;
    // A count of 7 gives 7 / 2 = 3, the fourth name. After wrapping, a count of -3 leaves
    // remainder -3, which becomes 7 and the same entry.
    return NPC_ASSET_NAMES[static_cast<size_t>((c < 0 ? c + 10 : c) / 2)];
}

std::shared_ptr<platform::DisplayObject> FakeFriends::getHeadIcon(const std::string& id) {
    try {
        const char* name = headIconName(id);
        auto pic = EmbeddedArt::getAssetInstance(name);
        // Counts every successful call, ids 0 to 4 included; a throw above skips it. The unsigned
        // addition avoids signed overflow.
        test_count() = static_cast<int32_t>(static_cast<uint32_t>(test_count()) + 1);
        return pic;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace qrx
