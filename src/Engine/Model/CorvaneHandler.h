#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Model/IStorageHandler.h"
#include "platform/codec/Bytes.h"
#include "platform/core/Hook.h"

namespace corvane {
class IStorage;
}

namespace engine {

/// The phone build's storage handler: blobs come from and go to the data
/// client's blob storage as UTF-8 JSON, with one CAS token per user and blob.
class CorvaneHandler : public IStorageHandler {
public:
    void fetchUserBlobs(const std::vector<std::string>& names, std::function<void(const Json&)> onComplete) override;
    void saveBlobs(const DirtyBlobs& dirty, SaveCallback onComplete) override;
    /// Single changes are not sent on this back end.
    void saveSingleChange(const std::string&, const Json&, const Json&, std::function<void(const Json&)>) override {}
    void fetchFriendBlobs(const std::string& userId, const std::vector<std::string>& names,
                          std::function<void(const Json&)> onComplete) override;
    void keepBlobsLocally(const DirtyBlobs& dirty) override;

    /// The token held for (user, blob), null when none.
    Json cas(const std::string& userId, const std::string& blobName) const;
    /// The logged-in user id (the social network's; "0" on the stand-in).
    static platform::Hook<std::string()>& loggedInUserId();
    /// The saved form of a registered blob, or none when nothing is registered.
    static std::optional<platform::Bytes> encodeBlob(const std::string& userId, const std::string& blobName);

private:
    corvane::IStorage* storage() const;
    std::map<std::string, std::map<std::string, Json>> m_cas;
};

}  // namespace engine
