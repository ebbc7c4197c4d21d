#include "Engine/Utils/Utilities.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <set>

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/io/ByteArray.h"

namespace engine {

std::function<void(const std::string&, const std::string&)> Utilities::navigateHandler;

namespace {
double s_uniqueId = 0;
struct ResetHook {
    ResetHook() {
        platform::ProcessState::registerReset([] { Utilities::resetCounter(); });
    }
} s_hook;

// The runtime's random source is the game's; the engine keeps its own.
double runtimeUnit() {
    static uint64_t state = 0x9E3779B97F4A7C15ull;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
}
}  // namespace

void Utilities::resetCounter() {
    s_uniqueId = 0;
    navigateHandler = nullptr;
}

platform::Result<std::string> Utilities::uncompress(const platform::Bytes& bytes) {
    platform::ByteArray ba(bytes);
    const size_t before = bytes.size();
    try {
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
    if (text.empty() || text.front() == '{') return text;
    platform::ByteArray ba(*bytes);
    try {
        platform::AmfValue v = ba.readObject();
        if (v.isString()) return v.asString();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void Utilities::removeAllChildren(platform::DisplayObjectContainer* c) {
    if (!c) return;
    while (c->numChildren() > 0) c->removeChildAt(c->numChildren() - 1);
}

double Utilities::clamp(double value, double min, double max) { return std::min(std::max(value, min), max); }

double Utilities::randBetween(double a, double b) { return a + runtimeUnit() * (b - a); }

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
    GlobalEngine::log("Engine", "Toggling Fullscreen, DisplayState: " + stage->displayState());
}

bool Utilities::isFullScreen() {
    auto* stage = GlobalEngine::stage;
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
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

std::string Utilities::intColorToHexColor(uint32_t colour) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", colour);
    return buf;
}

void Utilities::centerWindow(platform::DisplayObject* o) {
    auto* stage = GlobalEngine::stage;
    if (!o || !stage) return;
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
    const std::string s = style + ";";
    const std::string key = name + ":";
    size_t at = s.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    return s.substr(at, s.find(';', at) - at);
}

double Utilities::generateUniqueId() { return ++s_uniqueId; }

std::string Utilities::formatNumber(int64_t n) {
    // The grouping counts a minus sign as a digit, as the original does.
    const std::string d = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
        out += d[i];
    }
    return out;
}

Utilities::LocalizationString Utilities::parseLocalizationString(const std::string& text) {
    size_t c = text.find(':');
    if (c == std::string::npos) return {text, ""};
    size_t c2 = text.find(':', c + 1);
    return {text.substr(0, c), text.substr(c + 1, c2 == std::string::npos ? std::string::npos : c2 - c - 1)};
}

Utilities::Json Utilities::arrayWrap(const Json& value) {
    if (value.is_array()) return value;
    return Json::array({value});
}

Utilities::Json Utilities::getEntryFromArray(const std::string& name, const Json& collection) {
    if (!collection.is_array() && !collection.is_object()) return Json();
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
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            len = 2;
            return true;
        }
        return false;
    };
    size_t b = 0, len = 0;
    while (b < text.size() && isWs(b, len)) b += len;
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
    size_t i = static_cast<size_t>(runtimeUnit() * static_cast<double>(list.size()));
    return list[std::min(i, list.size() - 1)];
}

Utilities::Json Utilities::arrayDiff(const Json& a, const Json& b) {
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
    Json out = Json::array();
    for (const auto& x : b)
        if (std::find(a.begin(), a.end(), x) != a.end()) out.push_back(x);
    return out;
}

std::vector<std::string> Utilities::splitAndTrim(const std::string& sep, const std::string& text) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.push_back(trim(text));
        return out;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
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
    return !l.empty();
}

}  // namespace engine
