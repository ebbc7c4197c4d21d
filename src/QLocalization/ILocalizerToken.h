#pragma once
#include <optional>
#include <string>

namespace QLocalization {

/// A placeholder value that carries grammar (a noun of a bundle, a name).
class ILocalizerToken {
public:
    virtual ~ILocalizerToken() = default;
    /// The attribute words joined by ",": gender, article, plural (only with a count), case.
    virtual std::string attributes() const = 0;
    /// Sets gender, article, case, index and plural from a 4-character code.
    virtual void decode(const std::string& code) = 0;
    /// The 4-character attribute code; a count renews the plural first.
    virtual std::string encode() = 0;
    /// The written text, or none.
    virtual std::optional<std::string> toString() const = 0;
};

}  // namespace QLocalization
