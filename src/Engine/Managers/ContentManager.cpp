#include "Engine/Managers/ContentManager.h"

#include <exception>

#include "Engine/Classes/ContentObject.h"
#include "Engine/Classes/URLResourceLoader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "platform/codec/Json.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
const std::string SECTION = "ContentManager";

std::shared_ptr<ContentManager>& slot() {
    static std::shared_ptr<ContentManager> s;
    return s;
}

/// Descends a JSON value by keys; absent or null on the way gives nothing.
ContentValue descend(const nlohmann::ordered_json& start, const std::vector<std::string>& keys, size_t from) {
    const nlohmann::ordered_json* cur = &start;
    for (size_t i = from; i < keys.size(); ++i) {
        const nlohmann::ordered_json* next = nullptr;
        if (cur->is_object()) {
            auto it = cur->find(keys[i]);
            if (it != cur->end()) next = &*it;
        } else if (cur->is_array()) {
            const std::string& k = keys[i];
            if (!k.empty() && k.find_first_not_of("0123456789") == std::string::npos && k.size() < 10) {
                const size_t idx = std::stoul(k);
                if (idx < cur->size()) next = &(*cur)[idx];
            }
        }
        if (!next || next->is_null()) return {};
        cur = next;
    }
    return ContentValue(*cur);
}
}  // namespace

ContentManager::ContentManager() = default;
ContentManager::~ContentManager() { *m_alive = false; }

void ContentManager::claimSingleton() {
    if (slot()) throw platform::ProgrammingError("ContentManager is a singleton. It can only be instantiated once");
}

void ContentManager::install(std::shared_ptr<ContentManager> m) {
    static const platform::ProcessResetHook resetHook([] { resetInstance(); });
    slot() = std::move(m);
}

ContentManager* ContentManager::getInstance() { return slot().get(); }
void ContentManager::resetInstance() { slot().reset(); }

void ContentManager::begin(std::optional<std::string> cmsUrl) {
    if (!cmsUrl || cmsUrl->empty()) {
        m_loaded = true;
        return;
    }
    m_cmsUrl = std::move(cmsUrl);
    init();
}

void ContentManager::init() {
    LoadOptions o;
    o.priority = LoadingManager::PRIORITY_HIGH;
    o.resourceLoaderClass = ResourceLoader::classOf<URLResourceLoader>();
    std::weak_ptr<bool> alive = m_alive;
    o.completeCallback = [this, alive](platform::Event& e, const ResourceLoader::Stats&) {
        if (!alive.expired()) onDownloadComplete(e);
    };
    // The queue reports the failed load itself; the manager must still end
    // its download, or the start-up step waiting for it never goes on.
    o.faultCallback = [this, alive](platform::Event&) {
        if (!alive.expired()) finishWithoutContent("Settings content failed to load: " + *m_cmsUrl);
    };
    auto loader = LoadingManager::getInstance().loadGeneration(*m_cmsUrl, std::move(o));
    if (!loader) finishWithoutContent("Settings content has no URL");
}

void ContentManager::onDownloadComplete(platform::Event& e) {
    auto* bytes = dynamic_cast<BinaryLoader*>(e.target());
    buildContent(bytes ? bytes->data() : std::string());
}

void ContentManager::finishWithoutContent(const std::string& report) {
    ErrorManager::addError(report, ErrorManager::ERROR_FAILED_TO_LOAD);
    m_content = std::make_shared<ContentMap>();
    m_loaded = true;
    platform::Event done(INIT_COMPLETE);
    dispatchEvent(done);
}

void ContentManager::buildContent(const std::string& text) {
    auto parsed = platform::Json::parse(text);
    if (!parsed || !parsed.value().is_object()) {
        finishWithoutContent("Settings content is not a JSON object: " + m_cmsUrl.value_or("") +
                             (parsed ? std::string() : " (" + parsed.error().message + ")"));
        return;
    }
    auto content = std::make_shared<ContentMap>();
    std::vector<std::pair<std::shared_ptr<IContentDeserializer>, std::shared_ptr<ContentTable>>> built;
    for (auto& [module, raw] : parsed.value().items()) {
        auto d = m_deserializers.find(module);
        if (d == m_deserializers.end()) {
            (*content)[module] = raw;
            continue;
        }
        auto table = std::make_shared<ContentTable>();
        if (raw.is_object()) {
            for (auto& [id, item] : raw.items()) {
                try {
                    if (auto obj = d->second->deserialize(id, item)) (*table)[id] = std::move(obj);
                } catch (const std::exception& ex) {
                    GlobalEngine::log(SECTION, "ERROR: Content element [" + id + "] in module [" + module +
                                                   "] failed to deserialize.");
                    GlobalEngine::log(SECTION, std::string("-- Error Message: ") + ex.what());
                }
            }
        }
        platform::ErrorSink::guard("ContentManager", [&] { d->second->postDeserialize(*table); });
        (*content)[module] = table;
        built.emplace_back(d->second, table);
    }
    m_content = content;
    m_loaded = true;
    for (auto& entry : built) {
        auto& d = entry.first;
        auto& table = entry.second;
        platform::ErrorSink::guard("ContentManager", [&] { d->validate(*table); });
    }
    platform::Event done(INIT_COMPLETE);
    dispatchEvent(done);
}

void ContentManager::registerModuleDeserializer(std::shared_ptr<IContentDeserializer> deserializer) {
    if (!deserializer) return;
    const std::string module = deserializer->moduleName();
    if (m_deserializers.count(module))
        throw platform::ProgrammingError("Deserializer for " + module + " already registered.");
    m_deserializers[module] = std::move(deserializer);
}

void ContentManager::assertContentLoaded(const std::string& module) const {
    if (!m_loaded)
        throw platform::ProgrammingError("Tried to access content from module: `" + module + "` before it's ready");
}

ContentValue ContentManager::get(const std::vector<std::string>& keys) {
    assertContentLoaded(keys.empty() ? "entireConfig" : keys.front());
    if (keys.empty()) return ContentValue(std::shared_ptr<const ContentMap>(m_content));
    auto it = m_content->find(keys.front());
    if (it == m_content->end()) return {};
    if (auto* raw = std::get_if<Json>(&it->second)) return raw->is_null() ? ContentValue() : descend(*raw, keys, 1);
    const auto& table = std::get<std::shared_ptr<ContentTable>>(it->second);
    if (keys.size() == 1) return ContentValue(std::shared_ptr<const ContentTable>(table));
    auto item = table->find(keys[1]);
    if (item == table->end() || !item->second) return {};
    if (keys.size() == 2) return ContentValue(item->second);
    return descend(item->second->definition(), keys, 2);
}

ContentValue ContentManager::getModuleContents(const std::string& module) {
    assertContentLoaded(module);
    auto it = m_content->find(module);
    if (it == m_content->end()) return {};
    if (auto* raw = std::get_if<Json>(&it->second)) return ContentValue(*raw);
    return ContentValue(std::shared_ptr<const ContentTable>(std::get<std::shared_ptr<ContentTable>>(it->second)));
}

ContentValue ContentManager::getAny(const std::string& tag) {
    if (tag.compare(0, 2, "@@") != 0)
        throw platform::ProgrammingError("The content tag " + tag + " is missing the @@ prefix.");
    const size_t at = tag.find('@', 2);
    if (at == std::string::npos) throw platform::ProgrammingError("The content tag is missing a @ delimiter.");
    return get({tag.substr(2, at - 2), tag.substr(at + 1)});
}

}  // namespace engine
