#pragma once
#include <string>

namespace QLocalization {

/// Maps a count to a plural category word, after the Unicode CLDR plural
/// rules folded onto our words. The default rule knows singular and plural;
/// the language rules below replace determinePluralType.
class PluralDeterminer {
public:
    static constexpr const char* SINGULAR = "singular";
    static constexpr const char* PLURAL = "plural";
    static constexpr const char* TWO = "two";
    static constexpr const char* FEW = "few";

    virtual ~PluralDeterminer() = default;
    /// The rule of the live localizer's whole locale code ("en_US" while none
    /// is live). The rules are stateless, so shared instances are handed out.
    static const PluralDeterminer& getPluralDeterminer();
    /// The rule for a given whole locale code.
    static const PluralDeterminer& forLocale(const std::string& code);

    virtual const char* determinePluralType(double count) const;
};

/// Fractions take the form of 2 to 4 (the rules' "other": "1,5 часа").
class RussianPluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};
/// Fractions take the form of 2 to 4 ("1,5 godziny").
class PolishPluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};
class FrenchPluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};
class ArabicPluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};
/// Danish: 1, and any fraction of 0 or 1 ("1,5 time siden"), are singular.
class DanishPluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};
/// Brazilian Portuguese: everything below 2, 0 included, is singular.
class PortuguesePluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};

}  // namespace QLocalization
