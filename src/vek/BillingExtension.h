#pragma once

namespace vek {

/// The published in-app billing extension of the Android build: a context of
/// its own beside the kit. Functions: "isSupported" (answers a flag),
/// "startService" (the app's billing public key), "purchase" (an item id) and
/// "confirm" (an order id: the purchase is settled and not delivered again).
/// It answers with status events; a purchase's level is JSON:
/// {"itemId", "purchaseData" (JSON text with "orderId"), "signature"}.
struct BillingExtension {
    static constexpr const char* EXTENSION_ID = "com.tarvo.androidbilling";
    static constexpr const char* SERVICE_READY = "SERVICE_READY";
    static constexpr const char* SERVICE_NOT_SUPPORTED = "SERVICE_NOT_SUPPORTED";
    static constexpr const char* PURCHASE_SUCCEEDED = "PURCHASE_SUCCEEDED";
    static constexpr const char* PURCHASE_REFUNDED = "PURCHASE_REFUNDED";
    static constexpr const char* PURCHASE_CANCELLED = "PURCHASE_CANCELLED";
    static constexpr const char* PURCHASE_USER_CANCELLED = "PURCHASE_USER_CANCELLED";
    static constexpr const char* PURCHASE_FAILED = "PURCHASE_FAILED";
    static constexpr const char* TRANSACTIONS_RESTORED = "TRANSACTIONS_RESTORED";
    static constexpr const char* RESTORE_FAILED = "RESTORE_FAILED";
};

}  // namespace vek
