#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "QLocalization/ILocalizerToken.h"

namespace QLocalization {

/// The one token implementation. Fields are public: the localizer and the
/// readers set them directly, callers only make tokens and pass them on.
class LocalizerToken : public ILocalizerToken {
public:
    /// "No count given"; -1 is an ordinary count.
    static constexpr int32_t NO_COUNT = std::numeric_limits<int32_t>::min();

    std::optional<std::string> context;
    std::optional<std::string> key;
    std::optional<std::string> value;
    std::string gender;
    int32_t count = NO_COUNT;
    std::string article;
    int32_t index = -1;
    std::string cases;
    std::string plural;
    bool isName = false;

    /// Sets the field called `name` from a text; unknown names are ignored.
    void setAttribute(const std::string& name, const std::string& value);

    std::string attributes() const override;
    void decode(const std::string& code) override;
    std::string encode() override;
    std::optional<std::string> toString() const override;
    std::optional<std::string> getString() const { return toString(); }

    /// Number of a word in its list (0 for the empty word), -1 when unlisted.
    static int genderNumber(const std::string& w);
    static int articleNumber(const std::string& w);
    static int pluralNumber(const std::string& w);
    static int caseNumber(const std::string& w);
};

}  // namespace QLocalization
