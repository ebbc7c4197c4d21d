/*
 * Chooses the plural word for a count by language. getPluralDeterminer() asks QLoc for the live
 * localizer on each call, so a change of locale shows at the next lookup, and forLocale() maps the
 * code to one of the shared rules. The language rules drop the sign first, so -1 is treated like
 * 1; the default rule names -1 itself.
 */
#include "QLocalization/PluralDeterminer.h"

#include <cmath>

#include "QLocalization/QLoc.h"
#include "QLocalization/Utilities.h"

namespace QLocalization {

namespace {
// The remainder of a real division, with the sign of n (as fmod).
double mod(double n, double k) { return std::fmod(n, k); }
bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }
}  // namespace

const PluralDeterminer& PluralDeterminer::forLocale(const std::string& code) {
    static const PluralDeterminer def;
    static const RussianPluralDeterminer ru;
    static const PolishPluralDeterminer pl;
    static const FrenchPluralDeterminer fr;
    static const ArabicPluralDeterminer ar;
    static const DanishPluralDeterminer da;
    static const PortuguesePluralDeterminer pt;
    // Chosen by the whole code: French of another country gets the default.
    if (code == "pl_PL") return pl;
    if (code == "da_DK") return da;
    if (code == "pt_BR") return pt;
    if (code == "ru_RU") return ru;
    if (code == "fr_FR") return fr;
    if (code == "ar_EG") return ar;
    return def;
}

const PluralDeterminer& PluralDeterminer::getPluralDeterminer() {
    ILocalizer* live = QLoc::instance().get();
    if (!live) return forLocale("en_US");
    return forLocale(live->localeCode());
}

const char* PluralDeterminer::determinePluralType(double n) const {
    if (Utilities::isFloat(n)) return PLURAL;
    if (n == 1 || n == -1) return SINGULAR;
    return PLURAL;
}

const char* RussianPluralDeterminer::determinePluralType(double n) const {
    n = std::fabs(n);
    // Must come before isFloat(), which also answers true for infinity and NaN and would lead to
    // FEW.
    if (!std::isfinite(n)) return PLURAL;
    if (Utilities::isFloat(n)) return FEW;
    // 21 is singular but 11 is not; 22 is few, while 12 and 5 are plural.
    if (mod(n, 10) == 1 && mod(n, 100) != 11) return SINGULAR;
    if (in(mod(n, 10), 2, 4) && !in(mod(n, 100), 12, 14)) return FEW;
    return PLURAL;
}

const char* PolishPluralDeterminer::determinePluralType(double n) const {
    n = std::fabs(n);
    if (!std::isfinite(n)) return PLURAL;
    if (Utilities::isFloat(n)) return FEW;
    // Unlike in the Russian rule, only 1 itself is singular: 21 is plural, 22 few.
    if (n == 1) return SINGULAR;
    if (in(mod(n, 10), 2, 4) && !in(mod(n, 100), 12, 14)) return FEW;
    return PLURAL;
}

const char* FrenchPluralDeterminer::determinePluralType(double n) const {
    n = std::fabs(n);
    // 1.5 is singular, 2.5 plural; infinity and NaN fail the comparison and end as plural.
    if (Utilities::isFloat(n)) return n < 2 ? SINGULAR : PLURAL;
    if (n == 0 || n == 1) return SINGULAR;
    return PLURAL;
}

const char* ArabicPluralDeterminer::determinePluralType(double n) const {
    n = std::fabs(n);
    if (n == 2) return TWO;
    // The last two digits decide: 3, 10 and 103 are plural, while 11, 100 and 102 fall through to
    // singular.
    if (in(mod(n, 100), 3, 10)) return PLURAL;
    return SINGULAR;
}

const char* DanishPluralDeterminer::determinePluralType(double n) const {
    n = std::fabs(n);
    if (!std::isfinite(n)) return PLURAL;
    if (n == 1) return SINGULAR;
    // 0.5 and 1.5 are singular, 0 and 2 plural.
    return Utilities::isFloat(n) && n < 2 ? SINGULAR : PLURAL;
}

const char* PortuguesePluralDeterminer::determinePluralType(double n) const {
    n = std::fabs(n);
    if (!std::isfinite(n)) return PLURAL;
    return n < 2 ? SINGULAR : PLURAL;
}

}  // namespace QLocalization
