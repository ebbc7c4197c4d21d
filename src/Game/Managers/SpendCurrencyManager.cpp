/*
 * Compares a price with the player's paid balance to class a spend as paid, mixed or free, and
 * reports the result through TrackManager. onPlayerSpend parses the goods and source texts, takes
 * one snapshot of the balances and hands it to both reporting functions, so the two reach the same
 * split. The overloads without balances take their own snapshot from Global::player. No state is
 * kept here and no balance is changed.
 */
#include "Game/Managers/SpendCurrencyManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Engine/Utils/Utilities.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/TrackManager.h"
#include "config/Global.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
using engine::Utilities;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Only these two currencies have a paid part to split; classify leaves the rest at NONE with empty
// texts.
bool classed(const std::string& currency) { return currency == "cash" || currency == "coins"; }

SpendCurrencyManager::Balances current(const std::string& currency) {
    // With no player the paid part is not a number, which classify treats as free, and payer is
    // false, so recordGoods then sends nothing.
    if (!Global::player) return {NaN, NaN, false};
    return SpendCurrencyManager::balancesOf(*Global::player, currency);
}

}  // namespace

SpendCurrencyManager::Balances SpendCurrencyManager::balancesOf(const Player& player, const std::string& currency) {
    if (currency == "cash") return {player.cashPaidLeft(), player.cash(), player.isMobilePayer()};
    if (currency == "coins") return {player.goldPaidLeft(), player.gold(), player.isMobilePayer()};
    return {NaN, NaN, player.isMobilePayer()};
}

// Paid money is used up first, and the two parts add up to -price. For a price of 10, a paid
// balance of 25 gives -10 and 0, a balance of 4 gives -4 and -6, and a balance of 0 gives 0 and
// -10. A price of 0 with a paid balance of 0 counts as paid.
SpendCurrencyManager::Split SpendCurrencyManager::classify(const std::string& currency, double paid, int64_t price) {
    Split s;
    if (!classed(currency)) return s;
    const auto c = static_cast<double>(price);
    // Comparisons with a paid part that is not a number are all false: free.
    if (paid >= c) {
        s = {"paid_spend", "spend_true", -price, 0, Split::PAID};
    } else if (paid > 0 && paid < c) {
        const int64_t p = Utilities::toInt64Checked(paid);
        s = {"mixed_spend", "spend_mix", -p, p - price, Split::MIXED};
    } else {
        s = {"free_spend", "spend_free", 0, -price, Split::FREE};
    }
    return s;
}

void SpendCurrencyManager::spendCurrency(const std::string& currency, int64_t price, const std::string& phylum,
                                         const std::string& className, const std::string& family,
                                         const std::string& genus) {
    spendCurrency(current(currency), currency, price, phylum, className, family, genus);
}

void SpendCurrencyManager::recordGoods(const std::string& currency, const std::string& goodsName, int64_t count,
                                       int64_t price) {
    recordGoods(current(currency), currency, goodsName, count, price);
}

void SpendCurrencyManager::spendCurrency(const Balances& b, const std::string& currency, int64_t price,
                                         const std::string& phylum, const std::string& className,
                                         const std::string& family, const std::string& genus) {
    const Split s = classify(currency, b.paid, price);
    // This goes out for other currencies too, with empty flow and kingdom and both parts 0.
    TrackManager::getInstance().economy(currency, -price, s.flow, s.kingdom, phylum, className, family, genus,
                                        s.paidPart, s.freePart);
}

void SpendCurrencyManager::recordGoods(const Balances& b, const std::string& currency, const std::string& goodsName,
                                       int64_t count, int64_t price) {
    auto& track = TrackManager::getInstance();
    const double nowMs = static_cast<double>(platform::Scheduler::current().clock().epochMs());
    const std::string subType = std::to_string(Utilities::toInt64Checked(nowMs / 1000));
    // Two goods are reported under another phylum; the others use their own name.
    const std::string phylum = goodsName == "treasure1" ? "select_powerup" : goodsName == "energy" ? "play" : goodsName;

    // A payer's use of goods is counted whatever the split, even for a free spend, so this must
    // stay ahead of the return below. The count is negative, and no currency or price is set.
    if (b.payer) {
        TrackManager::Goods first;
        first.goodsName = goodsName;
        first.goodsType = "consumable";
        first.kingdom = "spend";
        first.phylum = phylum;
        first.value1 = -count;
        first.currencyFlow = "Quarrix_Counter";
        track.goodsUse(first);
    }

    const Split s = classify(currency, b.paid, price);
    // Free spends end here. A NONE split goes on, but gets none of the part and balance fields set
    // below.
    if (s.kind == Split::FREE) return;
    TrackManager::Goods g;
    g.goodsName = goodsName;
    g.goodsType = "consumable";
    g.subType = subType;
    g.kingdom = s.kingdom;
    g.phylum = phylum;
    g.value1 = count;
    g.currency1 = currency;
    g.currencyFlow = s.flow;
    g.amount = -price;
    const int64_t total = Utilities::toInt64Checked(b.total);
    const int64_t paid = Utilities::toInt64Checked(b.paid);
    // The balances are those left after the spend. With total 100, paid 30 and price 10, the paid
    // balance becomes 20, the free balance stays 70 and the total is 90.
    if (s.kind == Split::PAID) {
        g.paidAmount = -price;
        g.freeAmount = 0;
        g.paidBalance = paid - price;
        g.freeBalance = total - paid;
        g.totalAmount = total - price;
    } else if (s.kind == Split::MIXED) {
        // The paid part is emptied and the free part covers the rest. With total 100, paid 4 and
        // price 10, the amounts are -4 and -6, and the free balance and the total are both 90.
        g.paidAmount = -paid;
        g.freeAmount = paid - price;
        g.paidBalance = 0;
        g.freeBalance = total - price;
        g.totalAmount = total - price;
    }
    track.goodsUse(g);
}

void SpendCurrencyManager::onPlayerSpend(const Player& player, const std::string& currency, double amount,
                                         const std::string& goods, const std::string& source) {
    const int64_t price = Utilities::toInt64Checked(amount);
    const auto goodsParts = platform::splitFields(goods, "|");
    // A reference into goodsParts, which must therefore stay alive and unchanged to the end.
    // Reading element 0 relies on splitFields giving at least one field even for an empty text.
    const std::string& name = goodsParts[0];
    int64_t count = 1;
    if (goodsParts.size() > 1) count = Utilities::toInt64Checked(std::strtod(goodsParts[1].c_str(), nullptr), 1);
    auto tax = platform::splitFields(source == "unknown" ? "" : source, "|");
    if (tax[0].empty()) tax[0] = name;
    // Pads missing levels with "" and cuts extra ones, so the four reads below stay in range.
    tax.resize(4);
    const Balances b = balancesOf(player, currency);
    spendCurrency(b, currency, price, tax[0], tax[1], tax[2], tax[3]);
    // A spend without a goods name sends only the economy event.
    if (!name.empty()) recordGoods(b, currency, name, count, price);
}

}  // namespace qrx
