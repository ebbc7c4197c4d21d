#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

/// The direct purchase of missing currency during a round. It picks the
/// smallest pack of the store whose quantity exceeds the count missing (the
/// largest when none does) and asks the player in a native two-button
/// dialog; with no store, no fitting pack or no network it shows a warning
/// whose button answers failure. The store is installed by the store
/// subsystem; until then there is none, and every prompt ends in the warning.
class DirectPurchaseManager : public platform::Singleton<DirectPurchaseManager> {
public:
    static constexpr const char* PURCHASE_FID = "fid";
    using Answer = std::function<void()>;

    struct Pack {
        std::string productId;
        int quantity = 0;
    };
    /// What the store offers and how it buys (asynchronous: `done(true)` once
    /// the purchase went through).
    struct Store {
        std::function<std::vector<Pack>(const std::string& type)> packs;
        std::function<void(const Pack&, std::function<void(bool)> done)> buy;
    };

    virtual ~DirectPurchaseManager() = default;
    /// Asks for `count` of the currency of `type`; one of the handlers runs
    /// when the player has answered.
    virtual void showDialog(const std::string& type, int count, Answer onSuccess, Answer onFailure);
    void setStore(Store store) { m_store = std::move(store); }
    /// The pack offered for `count` among `packs`; quantity 0 when there is none.
    static Pack choosePack(const std::vector<Pack>& packs, int count);

private:
    Store m_store;
};

}  // namespace qrx
