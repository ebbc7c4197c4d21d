#pragma once
#include <string>

#include "platform/codec/Bytes.h"

namespace corvane {
class IStorage;
}

namespace qrx {

/// The cloud-save merge of the "user" blob: combines the live record with
/// the server copy and rewrites both byte arrays (the data client stores the
/// local one and uploads the server one). Counter files live in `files`.
class UserBlobMerge {
public:
    static constexpr const char* COUNTERS[5] = {"cash", "cashPaid", "goldPaid", "gold", "emerald"};
    static void compare_blob(bool signedIn, const std::string& type, platform::Bytes& local, platform::Bytes& server,
                             corvane::IStorage* files);
    /// Adds each "bak." counter into its live counter and removes the backup.
    static void foldBackups(corvane::IStorage& files);
    /// Moves each live counter to its "bak." name.
    static void backUpCounters(corvane::IStorage& files);
};

}  // namespace qrx
