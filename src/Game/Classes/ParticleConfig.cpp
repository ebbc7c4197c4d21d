/*
 * Loads the particle configuration and turns it into tables shared by the whole process, from
 * which `getParticlesByType` answers. `loadConfig` starts the request, its listeners pass the data
 * to `parse` or report the failure, and each path ends in `finish`, which releases the loader and
 * calls the caller back.
 */
#include "Game/Classes/ParticleConfig.h"
#include "platform/core/ConfinedPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Managers/ErrorManager.h"
#include "Game/GemBox/TileType.h"
#include "config/Global.h"
#include "platform/codec/Xml.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
struct Tables {
    // Tile or effect type to the names of its particles.
    std::map<std::string, std::vector<std::string>> match;
    // One definition per name, the first one read.
    std::vector<ParticleAttribute> settings;
    // Type to full copies of its definitions, in document order.
    std::map<std::string, std::vector<ParticleAttribute>> lookup;
};
Tables& tables() {
    static Tables t;
    static const platform::ProcessResetHook resetHook([] { tables() = Tables(); });
    return t;
}

// Blank text is tested apart from not-a-number, so a missing attribute gives the fallback whatever
// the conversion makes of it.
double number(const char* text, double fallback) {
    const double v = platform::toNumber(text ? text : "");
    return std::isnan(v) || platform::trimBlanks(text ? text : "").empty() ? fallback : v;
}
}  // namespace

ParticleConfig::ParticleConfig() = default;
ParticleConfig::~ParticleConfig() = default;

bool ParticleConfig::isSafePath(const std::string& path) { return platform::isConfinedFile(path); }

const std::vector<ParticleAttribute>& ParticleConfig::particleSettings() { return tables().settings; }
const std::map<std::string, std::vector<std::string>>& ParticleConfig::typeMatch() { return tables().match; }

// A type gets a lookup entry only once a definition has matched it, so one that merely appears in
// the match table still answers none. The result is a copy that later parsing does not change.
std::optional<std::vector<ParticleAttribute>> ParticleConfig::getParticlesByType(const std::string& type) {
    auto& t = tables();
    auto it = t.lookup.find(type);
    if (Global::gameMode == Global::GAME_MODE_HARDWARE) {
        if (it == t.lookup.end()) return std::nullopt;
        return it->second;
    }
    if (type != "StarFallBomb" && type != "PowerUpSpawn") return std::nullopt;
    if (it == t.lookup.end()) return std::nullopt;
    if (it->second.empty()) return it->second;
    return std::vector<ParticleAttribute>{it->second.front()};
}

// Adds to the tables instead of replacing them: a match list read again overwrites the earlier
// one, while lookup lists grow. `resetAll` empties everything.
bool ParticleConfig::parse(const std::string& text) {
    auto doc = platform::Xml::parse(text);
    if (!doc) {
        engine::ErrorManager::addError("ParticleConfig does not parse: " + doc.error().message);
        return false;
    }
    auto& t = tables();
    const auto& tiles = TileType::ALL();
    for (pugi::xml_node section : doc.value()->document_element().children("BasicConfig")) {
        const std::string name = section.attribute("name").value();
        for (pugi::xml_node p : section.children("Property")) {
            if (name == "gem_match") {
                const std::string gem = p.attribute("gemType").value(), particle = p.attribute("particle").value();
                if (gem.empty() || particle.empty()) continue;
                // Only gem names are held against the known tiles; the types of "type_match" are
                // taken as written.
                if (std::find(tiles.begin(), tiles.end(), gem) == tiles.end()) continue;
                t.match[gem] = platform::splitList(particle);
            } else if (name == "type_match") {
                t.match[p.attribute("type").value()] = platform::splitList(p.attribute("particle").value());
            } else if (name == "particles") {
                ParticleAttribute a;
                a.name = p.attribute("name").value();
                a.url = p.attribute("textureUrl").value();
                a.pex = p.attribute("configUrl").value();
                if (!isSafePath(a.url) || !isSafePath(a.pex)) {
                    engine::ErrorManager::addError("ParticleConfig: refused file names of particle " + a.name);
                    continue;
                }
                if (Global::testMode) {
                    a.url = Global::particlePrefix + a.url;
                    a.pex = Global::particlePrefix + a.pex;
                }
                const double life = number(p.attribute("time").value(), 0);
                // A time of 2.5 stays 2.5; a missing, zero or negative one becomes the largest
                // double, which means no limit.
                a.life = life > 0 ? life : std::numeric_limits<double>::max();
                a.offsetX = number(p.attribute("offsetX").value(), 0);
                a.offsetY = number(p.attribute("offsetY").value(), 0);
                // Only match lists read so far are searched, so the match sections must precede
                // "particles" in the document. A particle named by two types is copied into both
                // lists.
                for (auto& [type, names] : t.match)
                    if (std::find(names.begin(), names.end(), a.name) != names.end()) t.lookup[type].push_back(a);
                bool known = false;
                for (auto& s : t.settings) known |= s.name == a.name;
                if (!known) t.settings.push_back(a);
            }
        }
    }
    return true;
}

// Takes the callback out and clears the member before calling it, so it runs once and may itself
// start another load. No member is touched after that call.
void ParticleConfig::finish() {
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    if (m_loader) {
        auto old = std::move(m_loader);
        old->removeAllEventListeners();
        // This can run inside one of the loader's own listeners, so the empty deferred function
        // holds the last reference until the event has been dealt with.
        platform::callLater([old] {});
    }
    if (cb) cb();
}

void ParticleConfig::loadConfig(const std::string& url, Callback callback) {
    m_callback = std::move(callback);
    if (url.empty()) {
        // With no address the callback comes before `loadConfig` returns, so callers must be ready
        // for it by then.
        finish();
        return;
    }
    m_loader = std::make_shared<platform::URLLoader>();
    m_loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    // The listener is stored in the loader, so capturing the shared pointer there would make the
    // loader own itself and never be freed.
    platform::URLLoader* raw = m_loader.get();
    m_loader->addEventListener(platform::Event::COMPLETE, [this, raw](platform::Event&) {
        parse(raw->data());
        finish();
    });
    // Serves both error events; when the event is not an `ErrorEvent`, its type name stands in as
    // the reason.
    auto failed = [this, url](platform::Event& e) {
        auto* err = e.as<platform::ErrorEvent>();
        engine::ErrorManager::addError(url, 5, nlohmann::ordered_json{{"reason", err ? err->text : e.type()}});
        finish();
    };
    m_loader->addEventListener(platform::ErrorEvent::IO_ERROR, failed);
    m_loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, failed);
    m_loader->load(platform::URLRequest(url));
}

void ParticleConfig::resetAll() { tables() = Tables(); }

}  // namespace qrx
