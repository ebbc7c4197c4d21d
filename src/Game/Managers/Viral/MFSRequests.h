#pragma once
#include <memory>
#include <string>

namespace qrx {

class RequestBase;

/// The request kinds the friend selectors send, and the gift and item
/// requests they make.
struct MFSRequests {
    static constexpr const char* GIFT = "66004";
    static constexpr const char* NEIGHBOR = "66005";
    static constexpr const char* GAMEITEM = "66006";

    /// A gift of the item `giftName` (empty source: family "gift").
    static std::shared_ptr<RequestBase> gift(const std::string& giftName, const std::string& source,
                                             const std::string& genus, const std::string& giftType = "");
    /// A plea for the item `itemName`.
    static std::shared_ptr<RequestBase> item(const std::string& itemName, const std::string& source,
                                             const std::string& genus);
};

}  // namespace qrx
