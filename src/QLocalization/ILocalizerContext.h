#pragma once
#include <string>

#include "QLocalization/LocValue.h"

namespace QLocalization {

/// A lookup helper bound to one bundle, with an optional key prefix and suffix.
class ILocalizerContext {
public:
    virtual ~ILocalizerContext() = default;
    /// translate(bundle, [prefix sep] key [sep suffix], map).
    virtual std::string get(const std::string& key, LocMap* map = nullptr) = 0;
    virtual TokenPtr token(const std::string& key, const std::string& attributes = "", int32_t count = -1) = 0;
    virtual TokenPtr pluralize(const std::string& key, int32_t count) = 0;
    virtual TokenPtr name(const std::string& text, const std::string& gender = "masc") = 0;
    virtual const std::string& separator() const = 0;
    virtual void setSeparator(const std::string& s) = 0;
    virtual const std::string& suffix() const = 0;
    virtual void setSuffix(const std::string& s) = 0;
    virtual const std::string& prefix() const = 0;
    virtual void setPrefix(const std::string& s) = 0;
    /// Clears prefix and suffix and sets the separator back to "_".
    virtual void reset() = 0;
};

}  // namespace QLocalization
