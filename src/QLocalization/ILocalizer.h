#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "QLocalization/ILocalizerContext.h"
#include "QLocalization/LocValue.h"
#include "QLocalization/StringBundle.h"

namespace QLocalization {

/// The localizer contract the game sees (Global.localizer, GlobalEngine.localizer, QLoc).
/// Lookups never fail: a missing text shows its key, a missing value its placeholder.
class ILocalizer {
public:
    static constexpr int32_t NO_COUNT = std::numeric_limits<int32_t>::min();
    virtual ~ILocalizer() = default;

    virtual const std::string& localeCode() const = 0;
    virtual const std::string& language() const = 0;
    virtual bool localeIsRtl() const = 0;
    /// The text of `key` in `bundle`, placeholders filled from `map` (changed
    /// by the lookup: its tokens take index, attributes and their text).
    virtual std::string t(const std::string& bundle, const std::string& key, LocMap* map = nullptr) = 0;
    /// A key token; without a count it is singular (count -1).
    virtual TokenPtr tk(const std::string& bundle, const std::string& key, const std::string& attributes = "",
                        int32_t count = -1) = 0;
    /// A name token; without a gender its gender is empty.
    virtual TokenPtr tn(const std::string& text, const std::string& gender = "") = 0;
    virtual TokenPtr ts(const std::string& gender) = 0;
    virtual std::string translate(const std::string& bundle, const std::string& key, LocMap* map = nullptr) = 0;
    virtual TokenPtr createToken(const std::string& bundle, const std::string& key, const std::string& attributes = "",
                                 int32_t count = NO_COUNT) = 0;
    virtual TokenPtr createName(const std::string& text, const std::string& gender = "masc") = 0;
    virtual TokenPtr createSilent(const std::string& gender = "masc") = 0;
    virtual bool exists(const std::string& bundle, const std::string& key) const = 0;
    virtual std::string getOriginalString(const std::string& bundle, const std::string& key) const = 0;
    virtual bool isObject(const std::string& bundle, const std::string& key) const = 0;
    virtual const AttributeMap* getStringAttributes(const std::string& bundle, const std::string& key) const = 0;
    virtual std::unique_ptr<ILocalizerContext> context(const std::string& bundle) = 0;

    /// Convenience for a map built in the call: t("Main", "GAME_BOARD_DEPTH", {{"num", 12}}).
    std::string t(const std::string& bundle, const std::string& key, LocMap&& map) { return t(bundle, key, &map); }
    std::string translate(const std::string& bundle, const std::string& key, LocMap&& map) {
        return translate(bundle, key, &map);
    }
};

}  // namespace QLocalization
