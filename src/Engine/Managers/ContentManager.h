#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Interfaces/IContentDeserializer.h"
#include "Engine/Managers/ContentValue.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The settings content: one JSON document of modules, each a table of
/// items by id, downloaded once and answered by key paths. Modules with a
/// registered deserializer are turned into item objects.
///
/// A download that fails, or a document that is not a JSON object, is
/// reported to the error reporter and still ends in "initComplete" (with no
/// content), so the start-up step waiting for it always goes on.
class ContentManager : public platform::EventDispatcher {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* INIT_COMPLETE = "initComplete";

    /// Makes the single manager (T: this class or a subclass) and, with a
    /// non-empty URL, starts the download; without one it is loaded at once
    /// and sends no event. A second call throws ProgrammingError
    /// "ContentManager is a singleton. It can only be instantiated once".
    template <class T = ContentManager>
    static std::shared_ptr<T> create(std::optional<std::string> cmsUrl = std::nullopt) {
        claimSingleton();
        std::shared_ptr<T> m(new T());
        install(m);
        m->begin(std::move(cmsUrl));
        return m;
    }
    /// The manager, or null before create().
    static ContentManager* getInstance();
    static void resetInstance();

    ~ContentManager() override;

    /// One per module; throws ProgrammingError "Deserializer for <module>
    /// already registered." on a second one.
    void registerModuleDeserializer(std::shared_ptr<IContentDeserializer> deserializer);
    /// The module's content, or nothing. Throws before the content is ready.
    virtual ContentValue getModuleContents(const std::string& module);
    /// The value at the key path (module, id, ...), or nothing; without keys
    /// the whole content. Throws before the content is ready.
    virtual ContentValue get(const std::vector<std::string>& keys);
    /// A tag "@@module@id": get(module, id). Throws ProgrammingError on a tag
    /// without "@@" or without the "@" delimiter.
    ContentValue getAny(const std::string& tag);

    bool isLoaded() const { return m_loaded; }
    const std::optional<std::string>& cmsUrl() const { return m_cmsUrl; }

protected:
    ContentManager();
    /// Starts the download of the settings document.
    virtual void init();
    /// Builds the content from the download's completion event.
    virtual void onDownloadComplete(platform::Event& e);
    /// Throws ProgrammingError "Tried to access content from module: `m`
    /// before it's ready" while the content is not loaded.
    void assertContentLoaded(const std::string& module) const;
    /// Builds the content from the document text.
    void buildContent(const std::string& text);
    /// Ends the download without content: reports, loads, sends "initComplete".
    void finishWithoutContent(const std::string& report);

    std::shared_ptr<ContentMap> m_content = std::make_shared<ContentMap>();
    bool m_loaded = false;
    std::map<std::string, std::shared_ptr<IContentDeserializer>> m_deserializers;
    std::optional<std::string> m_cmsUrl;

private:
    static void claimSingleton();
    static void install(std::shared_ptr<ContentManager> m);
    void begin(std::optional<std::string> cmsUrl);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
