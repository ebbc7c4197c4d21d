#pragma once
#include <string>

namespace QLocalization {

/// Maps a count to a plural category word. The default rule knows singular
/// and plural; the four language rules below replace determinePluralType.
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

class RussianPluralDeterminer : public PluralDeterminer {
public:
    const char* determinePluralType(double count) const override;
};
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

}  // namespace QLocalization
