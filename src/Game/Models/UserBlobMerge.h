#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Game/Models/SaveLedger.h"
#include "platform/codec/Bytes.h"

namespace qrx {

class UserData;

/// What the merge needs from the game besides the two copies.
struct MergeRules {
    using Json = nlohmann::ordered_json;
    /// The level an experience reaches (-1 when none).
    std::function<int(int xp)> levelOf;
    /// The merge rule of an option key; none when the key has no rule.
    std::function<std::optional<Json>(const std::string& key, const Json& local, const Json& server)> mergeOption;
    /// "free_Android_1.0": written into every merged upload.
    std::string versionText;
    double startingEnergy = 0;
    double startingEnergyMax = 0;
};

/// The outcome of one merge; nothing in it has been applied yet.
struct MergeResult {
    using Json = nlohmann::ordered_json;
    /// The whole "user" record the device keeps; none: the device copy stays.
    std::optional<Json> local;
    /// The player keys of `local` that differ from the live record.
    std::vector<std::string> localKeys;
    /// The copy to upload; none: nothing is uploaded.
    std::optional<Json> server;
    /// The counters and applied deltas after the merge.
    SaveLedger ledger;
    /// How many early-end notices the merge gives (0, 1 or 2).
    int syncReturns = 0;
    bool success = false;
    bool hud = false;
    struct BestScoreNote {
        double server, local;
        std::string label;
    };
    std::vector<BestScoreNote> notes;
};

/// The cloud-save merge of the "user" blob.
class UserBlobMerge {
public:
    using Json = nlohmann::ordered_json;
    /// Root key of the service's copy: the stamps of the last uploads that
    /// carried counted changes, so a landed upload is never counted again.
    static constexpr const char* REVISIONS_KEY = "uploadRevisions";
    /// Root key of the service's copy: the ids of deltas already applied, so
    /// another device does not apply one whose deletion failed.
    static constexpr const char* APPLIED_KEY = "appliedDeltas";

    /// Decides both copies from the live record `local` (the whole "user"
    /// object), the service's bytes and the device's counters. No side effect
    /// apart from what `rules` does.
    static MergeResult merge(bool signedIn, const Json& local, const std::string& serverText,
                             const SaveLedger& counters, const MergeRules& rules);

    /// The data client's compare callback: merges with the live record,
    /// applies the result to it (without marking it changed) and rewrites
    /// both byte arrays.
    static void compare_blob(bool signedIn, const std::string& type, platform::Bytes& local, platform::Bytes& server);
    /// The game's rules (level table, option rules, version text).
    static MergeRules liveRules();
    /// Makes the live record take what the merge decided.
    static void apply(UserData& blob, const MergeResult& r);
};

}  // namespace qrx
