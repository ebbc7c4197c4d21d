#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace engine {

/// The engine's shared helper functions (display, colour, text, list, URL,
/// full screen, and the two byte decoders of saved data).
class Utilities {
public:
    using Json = nlohmann::ordered_json;

    /// Inflates a zlib stream to text (a leading UTF-8 byte-order mark is dropped).
    static platform::Result<std::string> uncompress(const platform::Bytes& bytes);
    /// Stored blob bytes to JSON text: UTF-8 text that is empty or starts with
    /// "{", else one AMF3 string; none otherwise.
    static std::optional<std::string> parseBytesToJson(const std::optional<platform::Bytes>& bytes);
    static void removeAllChildren(platform::DisplayObjectContainer* container);
    /// max wins when min > max.
    static double clamp(double value, double min, double max);
    /// A real in [a, b) from the runtime's random numbers.
    static double randBetween(double a, double b);
    /// Opens a URL; without a host page, through the runtime's navigation
    /// (navigateHandler, which the platform or a test installs).
    static void launchURL(const std::string& url, const std::string& target = "_blank");
    static std::function<void(const std::string& url, const std::string& target)> navigateHandler;
    static bool isURL(const std::string& text);
    static void setFullScreen(bool on);
    static bool isFullScreen();
    static void toggleFullScreen();
    /// No runtime call stack here: always "".
    static std::string getStackTrace() { return ""; }
    static uint32_t hexColorToIntColor(const std::string& text);
    static std::string intColorToHexColor(uint32_t colour);
    static void centerWindow(platform::DisplayObject* object);
    static std::optional<std::string> extractBasicTag(const std::string& text, const std::string& name);
    static std::optional<std::string> extractStyle(const std::string& style, const std::string& name);
    static double generateUniqueId();
    static std::string formatNumber(int64_t n);
    struct LocalizationString {
        std::string filename;
        std::string stringname;
    };
    static LocalizationString parseLocalizationString(const std::string& text);
    static Json arrayWrap(const Json& value);
    /// The first member whose "name" equals `name`; null when none.
    static Json getEntryFromArray(const std::string& name, const Json& collection);
    static std::string typeOf(const Json& value);
    static size_t count(const Json& value);
    /// Without leading and trailing white space and U+00A0.
    static std::string trim(const std::string& text);
    static Json arrayRand(const Json& list);
    /// Symmetric difference: b's members not in a (in b's order), then a's left.
    static Json arrayDiff(const Json& a, const Json& b);
    static Json arrayIntersect(const Json& a, const Json& b);
    static std::vector<std::string> splitAndTrim(const std::string& separator, const std::string& text);
    static Json object2Dictionary(const Json& object);
    static bool stringToBoolean(const std::optional<std::string>& text);

    static void resetCounter();
};

}  // namespace engine
