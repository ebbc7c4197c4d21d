/*
 * Parses the runtime's version text once and caches the major and build numbers, and adds small
 * helpers over JSON objects used as dictionaries.
 */
#include "Engine/Utils/FlashPlayerUtils.h"

#include <array>
#include <cstdio>

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
struct Version {
    bool parsed = false;
    int major = 0;
    int build = 0;
};
Version& version() {
    static Version v;
    static const platform::ProcessResetHook resetHook([] { v = Version(); });
    if (!v.parsed) {
        // Set before parsing, so unexpected text is asserted once and the numbers then stay 0
        // until a reset.
        v.parsed = true;
        // A platform word, a blank, four numbers joined by commas.
        const std::string& text = Capabilities::current().version;
        // Room for the 32 characters of %32s and the terminating zero.
        std::array<char, 33> word{};
        std::array<int, 4> n{};
        int used = 0;
        // %n is not counted in the result, hence 5. It stores the length read, which rejects
        // trailing text: "WIN 11,2,202,3" reads 14 of 14 characters, but with an "x" added only 14
        // of 15. The major version is then 11 and the build 202.
        const bool ok =
            std::sscanf(text.c_str(), "%32s %d,%d,%d,%d%n", word.data(), &n[0], &n[1], &n[2], &n[3], &used) == 5 &&
            static_cast<size_t>(used) == text.size();
        GlobalEngine::assert_(ok, "unexpected runtime version text: " + text);
        if (ok) {
            v.major = n[0];
            v.build = n[2];
        }
    }
    return v;
}
}  // namespace

int FlashPlayerUtils::getMajorVersion() { return version().major; }
int FlashPlayerUtils::getBuildNumber() { return version().build; }

int FlashPlayerUtils::getDictionaryCount(const Json& map) { return map.is_object() ? static_cast<int>(map.size()) : 0; }
bool FlashPlayerUtils::dictionaryIsEmpty(const Json& map) { return getDictionaryCount(map) == 0; }

void FlashPlayerUtils::clearDictionary(Json& map) {
    // A value that is not an object is left as it is, not turned into an empty one.
    if (!map.is_object()) return;
    while (!map.empty()) map.erase(map.begin());
}

std::optional<std::string> FlashPlayerUtils::getFirstDictionaryKey(const Json& map) {
    // An empty object has no first entry whose key could be read.
    if (!map.is_object() || map.empty()) return std::nullopt;
    return map.begin().key();
}

}  // namespace engine
