/*
 * Turns loosely typed JSON from popup requests into the structs the dialogs take, falling back to
 * defaults for records of the wrong shape.
 */
#include "Game/Managers/PopupDialogData.h"

#include <cstdlib>

#include "Game/Managers/Viral/MFSManager.h"

namespace qrx {

int LevelUpDialogData::levelOf(const nlohmann::ordered_json& level) {
    // A fractional number is cut, so 7.9 gives 7; text goes through atoi, so "12" gives 12 and
    // "abc" gives 0.
    if (level.is_number()) return level.get<int>();
    if (level.is_string()) return std::atoi(level.get<std::string>().c_str());
    return 0;
}

MFSWallDialogData MFSWallDialogData::fromRecord(const nlohmann::ordered_json& record) {
    MFSWallDialogData data;
    if (!record.is_object()) return data;
    data.type = record.value("type", "");
    data.giftName = record.value("giftName", "");
    if (auto f = record.find("friendList"); f != record.end() && f->is_array()) {
        // Made before any lookup, so an array with no known friends yields an empty list, which
        // differs from no list at all.
        data.friendList.emplace();
        for (const auto& e : *f) {
            const std::string uid = e.is_string() ? e.get<std::string>() : e.is_object() ? e.value("uid", "") : "";
            if (auto u = MFSManager::getInstance().friendById(uid)) data.friendList->push_back(*u);
        }
    }
    return data;
}

}  // namespace qrx
