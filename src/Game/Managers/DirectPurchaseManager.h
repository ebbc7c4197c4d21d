#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

/// The prompt wherever the player lacks cash or coins: it picks the
/// smallest pack whose quantity exceeds the count missing (the largest when
/// none does), asks in a native two-button dialog and buys it through
/// BuySuitableProductManager. With no pack or no network it shows a warning
/// whose buttons answer failure; where no alert can be shown at all the
/// failure answers at once, so a caller never waits for nothing.
class DirectPurchaseManager : public platform::Singleton<DirectPurchaseManager> {
public:
    static constexpr const char* PURCHASE_NOTHING = "nothing";
    static constexpr const char* PURCHASE_POWERUP = "power-up";
    static constexpr const char* PURCHASE_ENERGY = "energy";
    static constexpr const char* PURCHASE_EMERALD = "emerald";
    static constexpr const char* PURCHASE_SAPPHIRE = "sapphire";
    static constexpr const char* PURCHASE_POWERUP_SLOT = "power-up slot";
    static constexpr const char* PURCHASE_TIME = "time";
    static constexpr const char* PURCHASE_FID = "fid";
    static constexpr const char* PURCHASE_REMOVE_AD = "remove ad";
    using Answer = std::function<void()>;

    struct Pack {
        std::string productId;
        int quantity = 0;
    };
    /// What the store offers and how it buys (asynchronous: `done(true)` once
    /// the purchase went through and its currency was added). The game's is
    /// the app store's (installed by default); tests may put another.
    struct Store {
        std::function<std::vector<Pack>(bool cash)> packs;
        std::function<void(const Pack&, std::function<void(bool)> done)> buy;
    };

    virtual ~DirectPurchaseManager() = default;
    /// Asks for `count` of the currency of `type`; exactly one of the
    /// handlers runs once the prompt has ended.
    virtual void showDialog(const std::string& type, int count, Answer onSuccess, Answer onFailure);
    void setStore(Store store) { m_store = std::move(store); }
    /// The app store's packs and purchase.
    static Store appStore();
    /// Whether `type` is bought with a pack of cash (else of coins).
    static bool isCashKind(const std::string& type);
    /// The pack offered for `count` among `packs`; quantity 0 when there is none.
    static Pack choosePack(const std::vector<Pack>& packs, int count);

private:
    void count(const std::string& type, const char* family, int value);
    Store m_store;
    bool m_storeSet = false;
};

}  // namespace qrx
