#pragma once
#include <memory>
#include <string>

#include "QLocalization/ILocalizer.h"

namespace QLocalization {

class FastLocalizer;

/// The static facade over the one live localizer. Each call reads the
/// instance at the moment of the call; with no live localizer a lookup
/// returns the key, token makers return none and a context shows keys.
class QLoc {
public:
    static constexpr const char* MASC = "masc";
    static constexpr const char* FEM = "fem";
    static constexpr int32_t NO_COUNT = ILocalizer::NO_COUNT;

    static const std::shared_ptr<ILocalizer>& instance();
    /// Set by the localisation start-up (keysOnly() when no file could be read).
    static void setInstance(std::shared_ptr<ILocalizer> l);

    static std::string t(const std::string& bundle, const std::string& key, LocMap* map = nullptr);
    static std::string t(const std::string& bundle, const std::string& key, LocMap&& map) {
        return t(bundle, key, &map);
    }
    /// Without a count the token has none (coded "plural" in a placeholder).
    static TokenPtr tk(const std::string& bundle, const std::string& key, const std::string& attributes = "",
                       int32_t count = NO_COUNT);
    static TokenPtr tn(const std::string& text, const std::string& gender = MASC);
    static TokenPtr ts(const std::string& gender = MASC);
    static bool exists(const std::string& bundle, const std::string& key);
    static std::string getOriginalString(const std::string& bundle, const std::string& key);
    static const AttributeMap* getStringAttributes(const std::string& bundle, const std::string& key);
    static bool isObject(const std::string& bundle, const std::string& key);
    /// Never none: without a live localizer, a context over keysOnly().
    static std::unique_ptr<ILocalizerContext> context(const std::string& bundle);

    /// A localizer without texts: every lookup answers its key. One for the
    /// process, never released (contexts made from it refer to it).
    static const std::shared_ptr<FastLocalizer>& keysOnly();
};

}  // namespace QLocalization
