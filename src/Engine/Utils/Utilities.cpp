/*
 * Gathers helpers for dates, XML, stored bytes, text, lists and the stage, around a little shared
 * state: an id counter and the navigation handler, which the process reset clears together, and
 * one random generator behind the random picks. Input that cannot be used mostly comes back as a
 * value, such as not-a-number, null, an empty optional or a failed Result, so callers must test
 * for it. Date texts are validated first and then take either a UTC or a local conversion. The
 * display helpers work on GlobalEngine's stage and tolerate its absence.
 */
#include "Engine/Utils/Utilities.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>
#include <random>
#include <set>

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/io/ByteArray.h"

namespace engine {

std::function<void(const std::string&, const std::string&)> Utilities::navigateHandler;

namespace {
double s_uniqueId = 0;
// Constructed at start-up, so the reset reaches the counter and the handler without any caller
// having to remember it.
const platform::ProcessResetHook s_resetHook([] { Utilities::resetCounter(); });

// The engine's share of the runtime's random numbers: seeded from the system
// once per process, so sampling (the start-up statistics) differs per launch.
double runtimeUnit() {
    // Each random_device draw gives 32 bits here, so two are joined to fill the 64-bit seed.
    static std::mt19937_64 gen{(static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    const double u = std::generate_canonical<double, 53>(gen);
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);  // some libraries can round up to 1
}
}  // namespace

namespace {
// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts a leap day at the very end of its year and lets one
    // formula give all the month offsets.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 gives -400 / 400 = -1, where plain division
    // would give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day zero to 1970-01-01. For that date
    // the year counts as 1969, so era is 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool validDate(int y, int m, int d) {
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > days[m - 1]) return false;
    // The table lets 29 February through for every year, so the leap rule decides here: 2000
    // passes, 1900 does not.
    if (m == 2 && d == 29) return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return true;
}

double utcMs(int y, int mo, int d, int h, int mi, int s, int ms) {
    return static_cast<double>(daysFromCivil(y, mo, d)) * 86400000.0 + h * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms;
}

double localMs(int y, int mo, int d, int h, int mi, int s, int ms) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // A negative value makes mktime work out for itself whether daylight saving time holds on that
    // date; 0 would claim that it does not.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    return static_cast<double>(t) * 1000.0 + ms;
}
}  // namespace

double Utilities::dateToNumber(const std::string& text, bool monthFirst) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const std::string t(platform::trimBlanks(text));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, n = 0;
    if (monthFirst) {
        // %n stores how many characters were read and is not counted in the result. Comparing it
        // with the length refuses trailing text: "3/14/2012" passes, "3/14/2012x" does not.
        if (std::sscanf(t.c_str(), "%d/%d/%d%n", &mo, &d, &y, &n) != 3 || static_cast<size_t>(n) != t.size() ||
            !validDate(y, mo, d))
            return NaN;
        return utcMs(y, mo, d, 0, 0, 0, 0);
    }
    auto timeOk = [&] { return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59; };
    // "YYYY-MM-DD" alone is a UTC date.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) == 3) {
        if (!validDate(y, mo, d)) return NaN;
        std::string rest = t.substr(static_cast<size_t>(n));
        if (rest.empty()) return utcMs(y, mo, d, 0, 0, 0, 0);
        // m counts within `rest`, and each step cuts off what it read. Whatever is left over at
        // the end must be a zone, or the text is refused.
        int m = 0;
        if (std::sscanf(rest.c_str(), "T%2d:%2d%n", &h, &mi, &m) != 2) return NaN;
        rest = rest.substr(static_cast<size_t>(m));
        if (!rest.empty() && rest[0] == ':') {
            if (std::sscanf(rest.c_str(), ":%2d%n", &s, &m) != 1) return NaN;
            rest = rest.substr(static_cast<size_t>(m));
            if (!rest.empty() && rest[0] == '.') {
                // The point and three more characters make 4, so a shorter fraction such as ".5"
                // is refused rather than read as 5 milliseconds.
                if (std::sscanf(rest.c_str(), ".%3d%n", &ms, &m) != 1 || m != 4) return NaN;
                rest = rest.substr(static_cast<size_t>(m));
            }
        }
        if (!timeOk()) return NaN;
        if (rest.empty()) return localMs(y, mo, d, h, mi, s, ms);
        if (rest == "Z") return utcMs(y, mo, d, h, mi, s, ms);
        int oh = 0, om = 0;
        if ((rest[0] == '+' || rest[0] == '-') && std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &oh, &om, &m) == 2 &&
            static_cast<size_t>(m) + 1 == rest.size() && oh <= 23 && om <= 59) {
            // A zone ahead of UTC shows a later clock, so its offset is subtracted:
            // "2012-03-14T10:00+02:00" takes off 7200000 ms and gives 08:00 UTC.
            const double offset = (oh * 60.0 + om) * 60000.0;
            return utcMs(y, mo, d, h, mi, s, ms) - (rest[0] == '+' ? offset : -offset);
        }
        return NaN;
    }
    // Year first here, unlike the monthFirst form. Four fields, an hour without minutes, match
    // neither accepted count and end as not-a-number.
    const int fields = std::sscanf(t.c_str(), "%d/%d/%d %d:%d%n", &y, &mo, &d, &h, &mi, &n);
    if (fields == 3 || fields == 5) {
        if (fields == 3) {
            h = mi = 0;
            // Without a time the longer format stops before its %n, so the date is scanned again
            // to learn its length.
            if (std::sscanf(t.c_str(), "%d/%d/%d%n", &y, &mo, &d, &n) != 3) return NaN;
        } else if (static_cast<size_t>(n) < t.size()) {
            int m = 0;
            if (std::sscanf(t.c_str() + n, ":%2d%n", &s, &m) != 1) return NaN;
            n += m;
        }
        if (static_cast<size_t>(n) != t.size() || !validDate(y, mo, d) || !timeOk()) return NaN;
        return localMs(y, mo, d, h, mi, s, 0);
    }
    return NaN;
}

Utilities::Json Utilities::getXmlAttributes(pugi::xml_node xml) {
    Json out = Json::object();
    for (pugi::xml_attribute a : xml.attributes()) {
        const double v = platform::toNumber(a.value());
        // A not-a-number result marks text that is no number. Storing it as a number would lose
        // the text, and the JSON writer would put out null.
        if (std::isnan(v))
            out[a.name()] = a.value();
        else
            out[a.name()] = v;
    }
    return out;
}

Utilities::Json Utilities::xml2Object(pugi::xml_node xml) {
    Json out = Json::object();
    out["attributes"] = getXmlAttributes(xml);
    Json children = Json::object();
    for (pugi::xml_node c : xml.children()) {
        if (c.type() != pugi::node_element) continue;
        // A new tag starts as null and becomes a list or a record with its first child.
        // ordered_json keeps its members in a vector, so adding another tag may move this slot:
        // don't hold the reference beyond one pass of the loop.
        Json& slot = children[c.name()];
        const std::string name = c.attribute("name").value();
        // A tag mixing named and unnamed children keeps both: the unnamed
        // ones go under their position among that tag's children.
        if (!name.empty()) {
            if (slot.is_array()) {
                Json keyed = Json::object();
                for (size_t i = 0; i < slot.size(); ++i) keyed[std::to_string(i)] = std::move(slot[i]);
                slot = std::move(keyed);
            }
            if (!slot.is_object()) slot = Json::object();
            slot[name] = xml2Object(c);
        } else if (slot.is_object()) {
            // The size serves as the next position: after the keys "0" and "x", the next unnamed
            // child becomes "2".
            slot[std::to_string(slot.size())] = xml2Object(c);
        } else {
            if (!slot.is_array()) slot = Json::array();
            slot.push_back(xml2Object(c));
        }
    }
    out["children"] = std::move(children);
    return out;
}

void Utilities::resetCounter() {
    s_uniqueId = 0;
    navigateHandler = nullptr;
}

platform::Result<std::string> Utilities::uncompress(const platform::Bytes& bytes) {
    platform::ByteArray ba(bytes);
    const size_t before = bytes.size();
    try {
        // Corrupt input throws here; the catch turns that into a failed Result, so callers need no
        // handler of their own.
        ba.uncompress();
    } catch (const std::exception& e) {
        return platform::Result<std::string>::fail(e.what());
    }
    const auto& data = ba.bytes();
    std::string text(data.begin(), data.end());
    GlobalEngine::msg({"Loaded compressed localization file. Originally:", static_cast<long long>(before),
                       "Decompressed:", static_cast<long long>(text.size())});
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

std::optional<std::string> Utilities::parseBytesToJson(const std::optional<platform::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // The first byte is enough to tell the forms apart: an AMF3 string starts with the marker byte
    // 0x06, never with "{". Text with a blank before its "{" is not taken as JSON and goes to the
    // AMF reader.
    if (text.empty() || text.front() == '{') return text;
    platform::ByteArray ba(*bytes);
    try {
        platform::AmfValue v = ba.readObject();
        if (v.isString()) return v.asString();
    } catch (const std::exception&) {
    }
    // Reached both when the reader threw and when it gave a value other than a string.
    return std::nullopt;
}

// Takes children from the end, so the remaining ones keep their indices.
void Utilities::removeAllChildren(platform::DisplayObjectContainer* c) {
    if (!c) return;
    while (c->numChildren() > 0) c->removeChildAt(c->numChildren() - 1);
}

double Utilities::clamp(double value, double min, double max) { return std::min(std::max(value, min), max); }

double Utilities::randBetween(double a, double b) { return a + runtimeUnit() * (b - a); }

int64_t Utilities::toInt64Checked(double value, int64_t fallback) {
    if (!std::isfinite(value)) return fallback;
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double r = std::round(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) return fallback;
    return static_cast<int64_t>(r);
}

std::optional<int32_t> Utilities::toInt32Checked(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    // The range is tested after the cut, so 2147483647.9 still fits and gives 2147483647, while
    // 2147483648.0 gives nothing.
    if (t >= 2147483648.0 || t < -2147483648.0) return std::nullopt;
    return static_cast<int32_t>(t);
}

void Utilities::launchURL(const std::string& url, const std::string& target) {
    if (navigateHandler) navigateHandler(url, target);
}

bool Utilities::isURL(const std::string& text) {
    for (const char* scheme : {"ftp://", "http://", "https://"}) {
        size_t at = text.find(scheme);
        while (at != std::string::npos) {
            size_t after = at + std::char_traits<char>::length(scheme);
            if (after < text.size() && !std::isspace(static_cast<unsigned char>(text[after]))) return true;
            at = text.find(scheme, at + 1);
        }
    }
    return false;
}

void Utilities::setFullScreen(bool on) {
    auto* stage = GlobalEngine::stage;
    if (!stage) return;
    try {
        stage->setDisplayState(on ? platform::StageDisplayState::FULL_SCREEN : platform::StageDisplayState::NORMAL);
    } catch (const std::exception&) {
        // The runtime may refuse; nothing to do.
    }
    // Reads the state back from the stage, so after a refused switch the log shows what really
    // holds.
    GlobalEngine::log("Engine", "Toggling Fullscreen, DisplayState: " + stage->displayState());
}

bool Utilities::isFullScreen() {
    auto* stage = GlobalEngine::stage;
    // Any state other than NORMAL counts as full screen, and a missing stage counts as not.
    return stage && stage->displayState() != platform::StageDisplayState::NORMAL;
}

void Utilities::toggleFullScreen() { setFullScreen(!isFullScreen()); }

uint32_t Utilities::hexColorToIntColor(const std::string& text) {
    std::string digits;
    if (text.size() == 7 && text[0] == '#')
        digits = text.substr(1);
    else if (text.size() == 6)
        digits = text;
    else
        return 0;
    // Checked up front because stoul would skip blanks, accept a sign, stop quietly at a bad
    // character or throw when no digit comes first. "#FF8000" and "FF8000" both give 16744448;
    // refused text gives 0, the same as black.
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

std::string Utilities::intColorToHexColor(uint32_t colour) {
    char buf[16];
    // Pads to six digits, so 255 gives "0000FF"; a value above 0xFFFFFF prints with up to eight.
    std::snprintf(buf, sizeof buf, "%06X", colour);
    return buf;
}

void Utilities::centerWindow(platform::DisplayObject* o) {
    auto* stage = GlobalEngine::stage;
    if (!o || !stage) return;
    // An object wider than the stage gets a negative x and overhangs both sides equally; the same
    // goes for its height.
    o->setX((stage->stageWidth() - o->width()) / 2);
    o->setY((stage->stageHeight() - o->height()) / 2);
}

std::optional<std::string> Utilities::extractBasicTag(const std::string& text, const std::string& name) {
    const std::string key = name + "=\"";
    size_t at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    size_t end = text.find('"', at);
    if (end == std::string::npos) return std::nullopt;
    return text.substr(at, end - at);
}

std::optional<std::string> Utilities::extractStyle(const std::string& style, const std::string& name) {
    // The added ";" ends the last entry like the others, so the search for the end below always
    // succeeds. "color:red;size:12" gives "12" for "size"; blanks after the colon stay in the
    // value.
    const std::string s = style + ";";
    const std::string key = name + ":";
    size_t at = s.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    return s.substr(at, s.find(';', at) - at);
}

// The first id after a reset is 1, so ids are unique only between two resets.
double Utilities::generateUniqueId() { return ++s_uniqueId; }

std::string Utilities::formatNumber(int64_t n) {
    // The grouping counts a minus sign as a digit, as the original does.
    const std::string d = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < d.size(); ++i) {
        // A comma goes in wherever a multiple of three characters is left: 1234567 gets one with 6
        // left and one with 3 left, giving "1,234,567".
        if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
        out += d[i];
    }
    return out;
}

Utilities::LocalizationString Utilities::parseLocalizationString(const std::string& text) {
    size_t c = text.find(':');
    if (c == std::string::npos) return {text, ""};
    // A second colon ends the string name and the rest is dropped: "ui:title:x" gives "ui" and
    // "title". Without any colon the whole text is the filename.
    size_t c2 = text.find(':', c + 1);
    return {text.substr(0, c), text.substr(c + 1, c2 == std::string::npos ? std::string::npos : c2 - c - 1)};
}

Utilities::Json Utilities::arrayWrap(const Json& value) {
    if (value.is_array()) return value;
    // Null is wrapped as well, giving a list with one null rather than an empty list.
    return Json::array({value});
}

Utilities::Json Utilities::getEntryFromArray(const std::string& name, const Json& collection) {
    if (!collection.is_array() && !collection.is_object()) return Json();
    // Walks the members of a list or the values of a record. The type is tested before get, which
    // would throw on a "name" that is not text.
    for (const auto& m : collection)
        if (m.is_object() && m.contains("name") && m["name"].is_string() && m["name"].get<std::string>() == name)
            return m;
    return Json();
}

std::string Utilities::typeOf(const Json& v) {
    if (v.is_array()) return "array";
    if (v.is_object()) return "object";
    if (v.is_string()) return "string";
    if (v.is_boolean()) return "boolean";
    if (v.is_number()) return "number";
    return "null";
}

size_t Utilities::count(const Json& v) {
    if (v.is_array()) return v.size();
    if (!v.is_object()) return 0;
    // This one key is left out of the total, so a record holding nothing else counts as 0.
    size_t n = 0;
    for (auto& [k, x] : v.items())
        if (k != "mx_internal_uid") ++n;
    return n;
}

std::string Utilities::trim(const std::string& text) {
    auto isWs = [&](size_t i, size_t& len) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            len = 1;
            return true;
        }
        // U+00A0 is the two bytes C2 A0 in UTF-8, so it must be matched and skipped as a pair.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            len = 2;
            return true;
        }
        return false;
    };
    size_t b = 0, len = 0;
    while (b < text.size() && isWs(b, len)) b += len;
    // Going backwards, A0 counts only with C2 before it: "à" is C3 A0 and must keep its last byte.
    // The bound on e keeps the pair from reaching back past b.
    size_t e = text.size();
    while (e > b) {
        if (std::isspace(static_cast<unsigned char>(text[e - 1]))) {
            --e;
        } else if (e >= b + 2 && static_cast<unsigned char>(text[e - 2]) == 0xC2 &&
                   static_cast<unsigned char>(text[e - 1]) == 0xA0) {
            e -= 2;
        } else {
            break;
        }
    }
    return text.substr(b, e - b);
}

Utilities::Json Utilities::arrayRand(const Json& list) {
    if (!list.is_array() || list.empty()) return Json();
    // With three members, a draw of 0.7 gives 2.1 and so index 2; the min below guards against the
    // product rounding up to the size.
    size_t i = static_cast<size_t>(runtimeUnit() * static_cast<double>(list.size()));
    return list[std::min(i, list.size() - 1)];
}

Utilities::Json Utilities::arrayDiff(const Json& a, const Json& b) {
    // Starts as a's distinct members and shrinks as b's are matched. For a = [1,2,2] and b = [2,3]
    // it begins as [1,2], the 2 is struck out, 3 goes to the output and 1 follows: [3,1].
    std::vector<Json> set;
    for (const auto& x : a)
        if (std::find(set.begin(), set.end(), x) == set.end()) set.push_back(x);
    Json out = Json::array();
    for (const auto& x : b) {
        auto it = std::find(set.begin(), set.end(), x);
        if (it != set.end())
            set.erase(it);
        else
            out.push_back(x);
    }
    for (auto& x : set) out.push_back(x);
    return out;
}

Utilities::Json Utilities::arrayIntersect(const Json& a, const Json& b) {
    // Order and repeats come from b: a = [1,2] with b = [2,2,3] gives [2,2].
    Json out = Json::array();
    for (const auto& x : b)
        if (std::find(a.begin(), a.end(), x) != a.end()) out.push_back(x);
    return out;
}

std::vector<std::string> Utilities::splitAndTrim(const std::string& sep, const std::string& text) {
    std::vector<std::string> out;
    // An empty separator is found at every position without moving `start` on, so the loop below
    // would never end.
    if (sep.empty()) {
        out.push_back(trim(text));
        return out;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        // Empty pieces are kept: "a, b,," split at "," gives "a", "b", "" and "", and empty text
        // gives one empty piece.
        out.push_back(trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return out;
}

Utilities::Json Utilities::object2Dictionary(const Json& object) { return object; }

bool Utilities::stringToBoolean(const std::optional<std::string>& text) {
    if (!text) return false;
    std::string l;
    for (char c : *text) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == "1" || l == "yes" || l == "true") return true;
    if (l == "0" || l == "no" || l == "false") return false;
    // Any other non-empty text is true, "off" included; blanks are not trimmed, so " no" is true
    // as well.
    return !l.empty();
}

}  // namespace engine
