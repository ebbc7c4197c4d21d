#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QLocalization/ILocalizer.h"
#include "QLocalization/LocalizerToken.h"
#include "QLocalization/StringPackage.h"
#include "QLocalization/conjugators/IConjugator.h"

namespace QLocalization {

/// The localizer: lookup by bundle and key, numbered message variations
/// chosen by the tokens of the map, token resolution, preposition/article
/// merging, capitalisation at the start and line breaks.
/// Not re-entrant; one thread.
class FastLocalizer : public ILocalizer {
public:
    explicit FastLocalizer(std::shared_ptr<StringPackage> package);

    const std::string& localeCode() const override { return m_package->locale->code(); }
    const std::string& language() const override { return m_package->locale->language(); }
    bool localeIsRtl() const override;

    std::string t(const std::string& bundle, const std::string& key, LocMap* map = nullptr) override {
        return translate(bundle, key, map);
    }
    TokenPtr tk(const std::string& bundle, const std::string& key, const std::string& attributes = "",
                int32_t count = -1) override {
        return createToken(bundle, key, attributes, count);
    }
    TokenPtr tn(const std::string& text, const std::string& gender = "") override { return createName(text, gender); }
    TokenPtr ts(const std::string& gender) override { return createSilent(gender); }
    std::string translate(const std::string& bundle, const std::string& key, LocMap* map = nullptr) override;
    TokenPtr createToken(const std::string& bundle, const std::string& key, const std::string& attributes = "",
                         int32_t count = NO_COUNT) override;
    TokenPtr createName(const std::string& text, const std::string& gender = "masc") override;
    TokenPtr createSilent(const std::string& gender = "masc") override;
    bool exists(const std::string& bundle, const std::string& key) const override;
    std::string getOriginalString(const std::string& bundle, const std::string& key) const override;
    bool isObject(const std::string& bundle, const std::string& key) const override;
    const AttributeMap* getStringAttributes(const std::string& bundle, const std::string& key) const override;
    std::unique_ptr<ILocalizerContext> context(const std::string& bundle) override;

    using ILocalizer::t;
    using ILocalizer::translate;

    std::shared_ptr<LocalizerToken> token(const std::string& bundle, const std::string& key, int32_t count = NO_COUNT);
    std::shared_ptr<LocalizerToken> name(const std::string& text, const std::string& gender);
    std::shared_ptr<LocalizerToken> silent(const std::string& gender);

    /// The resolved text of a token filling placeholder `name` (at position
    /// `counter`) of message `key` in `bundle`; none when its noun is missing.
    std::optional<std::string> getString(LocalizerToken& token, int counter, const std::string& key,
                                         const std::string& name, const std::string& bundle);

    const std::shared_ptr<StringPackage>& strings() const { return m_package; }
    const std::shared_ptr<ILocale>& locale() const { return m_package->locale; }
    const std::shared_ptr<IConjugator>& conjugator() const { return m_conjugator; }
    void setConjugator(std::shared_ptr<IConjugator> c) { m_conjugator = std::move(c); }
    const std::shared_ptr<ISubstituter>& substituter() const { return m_substituter; }
    void setSubstituter(std::shared_ptr<ISubstituter> s) { m_substituter = std::move(s); }

private:
    const std::vector<std::string>& placeholderOrder(const StringBundle& bundle, const std::string& key,
                                                     const std::string& base);
    std::string variationCode(const std::vector<std::string>& order, const AttributeMap* attrs, LocMap& map);
    const std::string* chooseVariation(const StringBundle& bundle, const std::string& key, const std::string& base,
                                       const AttributeMap* attrs,
                                       const std::unordered_map<std::string, std::string>& vars, LocMap& map);
    std::string substitute(const std::string& work, LocMap& map, const std::string& key, const std::string& bundle);
    /// The text for placeholder `name` at position `counter`; none leaves it as written.
    std::optional<std::string> valueOf(const std::string& name, LocMap& map, int counter, const std::string& key,
                                       const std::string& bundle);
    void merge(std::string& out, std::string& value);

    std::shared_ptr<StringPackage> m_package;
    std::shared_ptr<IConjugator> m_conjugator;
    std::shared_ptr<ISubstituter> m_substituter;
    // Placeholder order per bundle and message key: the same key may hold
    // different texts in two bundles.
    std::unordered_map<const StringBundle*, std::unordered_map<std::string, std::vector<std::string>>> m_order;
};

/// The token behind a map value, when it is one of ours.
LocalizerToken* asLocalizerToken(const LocValue& v);

}  // namespace QLocalization
