#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The interpreter of content-defined model transactions: each step names
/// one operation and a location inside a blob ("user:player.options", or
/// "{ref}:path" for an object kept by an earlier getReference step).
///
/// A plain-object blob is changed in place; a model blob is worked on as
/// its saved form and written back, without recording changes, by commit()
/// (the server applies the same transaction, or the next whole-blob save
/// carries it).
class EngineModelHandler {
public:
    using Json = nlohmann::ordered_json;
    /// A place inside a blob: the blob's document and the path in it.
    struct Place {
        Place() = default;
        Place(Json* root_, Json::json_pointer path_) : root(root_), path(std::move(path_)) {}
        Json* root = nullptr;
        Json::json_pointer path;
        /// The value there, or null when nothing is there (any more).
        Json* get() const;
    };

    /// Empties the kept references.
    EngineModelHandler();
    virtual ~EngineModelHandler() = default;

    bool getReference(const std::string& userId, const Json& step, const Json& param);
    bool updateHash(const std::string& userId, const Json& step, const Json& param);
    bool addArrayElement(const std::string& userId, const Json& step, const Json& param);
    bool removeArrayElement(const std::string& userId, const Json& step, const Json& param);
    bool modifyField(const std::string& userId, const Json& step, const Json& param);
    /// The operation named by `type`; false for a name that is none of them.
    virtual bool run(const std::string& type, const std::string& userId, const Json& step, const Json& param);
    /// Writes the worked-on model blobs back.
    void commit();

    static void clearReferences();
    /// The object at a location, or null.
    Json* getBlobFromLocation(const std::string& userId, const std::string& location, const std::string& mapKey = "",
                              const Json* match = nullptr);
    static std::string getBlobNameFromLocation(const std::string& location);
    /// The path after the ":" when the location holds exactly one.
    static std::optional<std::vector<std::string>> getLocationParts(const std::string& location);

private:
    Place locate(const std::string& userId, const std::string& location, const std::string& mapKey = "",
                 const Json* match = nullptr);
    Json* blob(const std::string& userId, const std::string& name);
    std::map<std::pair<std::string, std::string>, Json> m_workingCopies;
};

}  // namespace engine
