#pragma once
#include <string>

namespace QLocalization {

/// A locale: language, country and the whole code as the locale file gives it.
class ILocale {
public:
    virtual ~ILocale() = default;
    /// Two-letter language ("en"), empty when unset.
    virtual const std::string& language() const = 0;
    /// Two-letter country ("US"), empty when unset.
    virtual const std::string& country() const = 0;
    virtual const std::string& code() const = 0;
    virtual void setCode(const std::string& code) = 0;
};

}  // namespace QLocalization
