#pragma once
#include <cstdint>
#include <string>

namespace qrx {

inline constexpr int32_t IAPTYPE_CASH = 1;
inline constexpr int32_t IAPTYPE_COIN = 2;

/// One pack the store sells.
struct IAPProduct {
    std::string title;
    std::string description;
    std::string localizedPrice;
    std::string productId;
    /// A relative asset path, or "" (a listed icon that is not one is dropped).
    std::string icon;
    int32_t quantity = 0;
    double price = 0;
    int32_t type = IAPTYPE_CASH;

    std::string getLocalDescription(const std::string& /*locale*/) const { return description; }
};

}  // namespace qrx
