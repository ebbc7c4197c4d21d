/*
 * Chooses the table plug-in for a locale's language and wraps it in a new conjugator, or gives a
 * null pointer that callers must expect for other languages; substituters exist for no locale, so
 * their factory answers false and null.
 */
#include "QLocalization/conjugators/ConjugatorFactory.h"

#include "QLocalization/conjugators/ConjugatorPlugins.h"

namespace QLocalization {

namespace {
std::shared_ptr<IConjugatorPlugin> pluginFor(const std::string& language) {
    if (language == "de") return std::make_shared<GermanConjugatorPlugin>();
    if (language == "es") return std::make_shared<SpanishConjugatorPlugin>();
    if (language == "fr") return std::make_shared<FrenchConjugatorPlugin>();
    if (language == "it") return std::make_shared<ItalianConjugatorPlugin>();
    if (language == "pt") return std::make_shared<PortugueseConjugatorPlugin>();
    return nullptr;
}
}  // namespace

// Repeats the codes of pluginFor(), which answers the question without creating a plug-in. A
// language added to one list must be added to the other.
bool ConjugatorFactory::hasConjugator(const ILocale& locale) const {
    const auto& l = locale.language();
    return l == "de" || l == "es" || l == "fr" || l == "it" || l == "pt";
}

std::shared_ptr<IConjugator> ConjugatorFactory::newConjugator(const ILocale& locale) const {
    auto p = pluginFor(locale.language());
    if (!p) return nullptr;
    return std::make_shared<Conjugator>(std::move(p));
}

bool SubstituterFactory::hasSubstitutor(const ILocale&) const { return false; }
std::shared_ptr<ISubstituter> SubstituterFactory::newSubstitutor(const ILocale&) const { return nullptr; }

}  // namespace QLocalization
