#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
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
    /// `value` rounded to an integer; `fallback` for NaN, infinities and
    /// values outside int64 (converting those is undefined behaviour).
    static int64_t toInt64Checked(double value, int64_t fallback = 0);
    /// `value` cut toward zero; nothing for NaN, infinities and values
    /// outside int32 (a number from a server or a file may be any of those).
    static std::optional<int32_t> toInt32Checked(double value);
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

    /// Milliseconds since the epoch. With `monthFirst` the text is
    /// "month/day/year" read as a UTC date; otherwise the runtime's date forms:
    /// "YYYY-MM-DD" (UTC), "YYYY-MM-DDTHH:MM[:SS[.mmm]]" with "Z" or "+HH:MM"
    /// (local time without a zone), "YYYY/MM/DD[ HH:MM[:SS]]" (local time).
    /// Not-a-number for any other text.
    static double dateToNumber(const std::string& text, bool monthFirst = false);
    /// The elements of a node range as a list.
    template <class Range>
    static std::vector<pugi::xml_node> xmlListToArray(const Range& list) {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node n : list) out.push_back(n);
        return out;
    }
    /// The text of `attribute` of each element of a node range.
    template <class Range>
    static std::vector<std::string> xmlListToArray(const Range& list, const std::string& attribute) {
        std::vector<std::string> out;
        for (pugi::xml_node n : list) out.emplace_back(n.attribute(attribute.c_str()).value());
        return out;
    }
    /// Attribute name to a number when its text reads as one ("" reads as 0), else to the text.
    static Json getXmlAttributes(pugi::xml_node xml);
    /// {"attributes": ..., "children": {tag: {name: child} or [child, ...]}}: a
    /// child with a non-empty `name` is keyed by it (the later one wins), the
    /// others are appended to a list; every child converted by the same rule.
    static Json xml2Object(pugi::xml_node xml);

    static void resetCounter();
};

}  // namespace engine
