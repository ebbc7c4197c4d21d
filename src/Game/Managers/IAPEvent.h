#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace qrx {

/// The outcomes of the product load and of a purchase, on IAPManager.
class IAPEvent : public platform::Event {
public:
    static constexpr const char* ProductsLoadedCompleted = "ProductsLoadedCompleted";
    static constexpr const char* ProductsLoadedFailed = "ProductsLoadedFailed";
    static constexpr const char* ProductPurchaseCompleted = "ProductPurchaseCompleted";
    static constexpr const char* ProductPurchaseFailed = "ProductPurchaseFailed";
    static constexpr const char* ProductPurchaseCancelled = "ProductPurchaseCancelled";

    explicit IAPEvent(std::string type, std::string productId_ = "", std::string transactionId_ = "",
                      std::string receipt_ = "")
        : Event(std::move(type)),
          productId(std::move(productId_)),
          transactionId(std::move(transactionId_)),
          receipt(std::move(receipt_)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<IAPEvent>(*this); }

    std::string productId;
    std::string transactionId;
    std::string receipt;
    /// The store's order id of a bought pack ("" when the store gave none).
    std::string orderId;
    /// The outcome of the purchase under way (false: a purchase of an earlier
    /// run or an earlier failure, sent again).
    bool current = true;
};

}  // namespace qrx
