#pragma once
#include <memory>

#include "QLocalization/ILocale.h"
#include "QLocalization/conjugators/Conjugator.h"

namespace QLocalization {

/// Conjugators by language: "de", "es", "fr", "it", "pt".
class ConjugatorFactory {
public:
    bool hasConjugator(const ILocale& locale) const;
    /// A new conjugator with a new plug-in of the locale's language, or none.
    std::shared_ptr<IConjugator> newConjugator(const ILocale& locale) const;
};

/// Substituters by whole locale code. The table is empty: no locale has one.
class SubstituterFactory {
public:
    bool hasSubstitutor(const ILocale& locale) const;
    std::shared_ptr<ISubstituter> newSubstitutor(const ILocale& locale) const;
};

}  // namespace QLocalization
