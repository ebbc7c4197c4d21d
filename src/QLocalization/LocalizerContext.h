/*
 * Keeps a bundle name and optional key decorations beside a reference to the localizer, so that
 * callers name just the key; the decorations stay in force from one get() to the next until a
 * setter or reset() changes them.
 */
#pragma once
#include <string>

#include "QLocalization/ILocalizer.h"
#include "QLocalization/ILocalizerContext.h"

namespace QLocalization {

/// A lookup helper bound to one bundle of a localizer, which must outlive it.
class LocalizerContext : public ILocalizerContext {
public:
    LocalizerContext(ILocalizer& localizer, std::string bundle);
    std::string get(const std::string& key, LocMap* map = nullptr) override;
    TokenPtr token(const std::string& key, const std::string& attributes = "", int32_t count = -1) override;
    TokenPtr pluralize(const std::string& key, int32_t count) override;
    TokenPtr name(const std::string& text, const std::string& gender = "masc") override;
    const std::string& separator() const override { return m_separator; }
    // An empty separator is accepted and joins the parts directly.
    void setSeparator(const std::string& s) override { m_separator = s; }
    const std::string& suffix() const override { return m_suffix; }
    void setSuffix(const std::string& s) override { m_suffix = s; }
    const std::string& prefix() const override { return m_prefix; }
    void setPrefix(const std::string& s) override { m_prefix = s; }
    void reset() override;

private:
    ILocalizer& m_localizer;
    // Not touched by reset(), so a context serves one bundle for life.
    std::string m_bundle;
    std::string m_prefix;
    std::string m_suffix;
    std::string m_separator = "_";
};

}  // namespace QLocalization
