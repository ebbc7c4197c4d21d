/*
 * Builds gift and item requests and returns them as shared RequestBase pointers, so callers handle
 * both kinds alike. Nothing is sent here; shared ownership matters because a request fires its
 * events through shared_from_this.
 */
#include "Game/Managers/Viral/MFSRequests.h"

#include "Game/Managers/Viral/RequestBase.h"

namespace qrx {

std::shared_ptr<RequestBase> MFSRequests::gift(const std::string& giftName, const std::string& source,
                                               const std::string& genus, const std::string& giftType) {
    return std::make_shared<GiftRequest>(giftName, source, genus, giftType);
}

std::shared_ptr<RequestBase> MFSRequests::item(const std::string& itemName, const std::string& source,
                                               const std::string& genus) {
    return std::make_shared<ItemRequest>(itemName, source, genus);
}

}  // namespace qrx
