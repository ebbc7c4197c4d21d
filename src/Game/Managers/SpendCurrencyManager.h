#pragma once
#include <cstdint>
#include <string>

namespace qrx {

class Player;

/// Splits a spend of cash or coins into its paid and free parts and reports
/// it as one economy event and one or two goods-use events. It reads the
/// player's balances as they stand, so it is called before the spend takes
/// the price.
class SpendCurrencyManager {
public:
    /// The balances a spend is classified on: the paid part P (not-a-number
    /// when no data is loaded), the total T and whether the player ever paid.
    struct Balances {
        double paid = 0;
        double total = 0;
        bool payer = false;
    };
    /// The class of a spend of `price` with paid part `paid`.
    struct Split {
        std::string flow, kingdom;  ///< "" for a currency other than cash and coins
        int64_t paidPart = 0, freePart = 0;
        enum Kind { PAID, MIXED, FREE, NONE } kind = NONE;
    };
    static Split classify(const std::string& currency, double paid, int64_t price);

    static void spendCurrency(const std::string& currency, int64_t price, const std::string& phylum,
                              const std::string& className = "", const std::string& family = "",
                              const std::string& genus = "");
    static void recordGoods(const std::string& currency, const std::string& goodsName, int64_t count, int64_t price);
    /// The same with the balances given (the player's own spend functions).
    static void spendCurrency(const Balances& b, const std::string& currency, int64_t price, const std::string& phylum,
                              const std::string& className = "", const std::string& family = "",
                              const std::string& genus = "");
    static void recordGoods(const Balances& b, const std::string& currency, const std::string& goodsName, int64_t count,
                            int64_t price);

    /// The hook of Player::spendCash and Player::spendGold, before the spend:
    /// `goods` is the goods name, optionally "name|count" (count 1 by
    /// default); `source` the taxonomy after the kingdom, "phylum|class|family|genus"
    /// (the goods name when it is empty or "unknown").
    static void onPlayerSpend(const Player& player, const std::string& currency, double amount,
                              const std::string& goods, const std::string& source);

    static Balances balancesOf(const Player& player, const std::string& currency);
};

}  // namespace qrx
