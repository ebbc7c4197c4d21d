#pragma once
#include "QLocalization/ILocale.h"

namespace QLocalization {

/// The string package's locale. Language and country are read from the code
/// by position ("en_US", "pt-BR"); the separator is not examined.
class StringLocale : public ILocale {
public:
    const std::string& language() const override { return m_language; }
    const std::string& country() const override { return m_country; }
    const std::string& code() const override { return m_code; }
    void setCode(const std::string& code) override;

private:
    std::string m_code;
    std::string m_language;
    std::string m_country;
};

}  // namespace QLocalization
