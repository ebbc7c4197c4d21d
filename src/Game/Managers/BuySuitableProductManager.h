#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Connection.h"

namespace qrx {

class IAPEvent;

/// Buys one store pack for a caller: on completion it adds the pack's cash
/// or coins to the player (source "qbill|pay"), marks the player a payer,
/// runs the caller's success callback, may offer the rating prompt and
/// records the payment telemetry. Every store purchase goes through it.
///
/// The callbacks belong to the purchase they came with: an outcome runs
/// only the callbacks of the purchase under way, and a buy while one runs
/// fails at once. A purchase of an earlier run, completed now, is credited
/// with no callback. A failed or refunded purchase under way is told to the
/// player in one alert.
class BuySuitableProductManager {
public:
    using Callback = std::function<void()>;
    static BuySuitableProductManager& getInstance();
    BuySuitableProductManager();

    void buyProductById(const std::string& productId, Callback onSuccess = {}, Callback onFailure = {},
                        Callback onCancel = {});
    /// The pack for a shortfall of `lack` of pack type `type`; without one,
    /// the failure callback runs at once.
    void buyProductValued(int32_t lack, int32_t type, Callback onSuccess = {}, Callback onFailure = {},
                          Callback onCancel = {});
    bool buying() const { return m_bound.has_value(); }

private:
    struct Bound {
        std::string productId;
        Callback success, failure, cancel;
    };
    void onCompleted(const IAPEvent& e);
    void onEnded(const IAPEvent& e, bool cancelled);
    /// The store's failure or refund of the purchase under way, told to the player.
    void tellFailure(const IAPEvent& e);
    void recordPayment(const IAPEvent& e, const struct IAPProduct& p);
    std::optional<Bound> m_bound;
    std::vector<platform::ScopedConnection> m_conns;
};

}  // namespace qrx
