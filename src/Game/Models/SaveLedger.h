#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvane {
class IStorage;
}

namespace qrx {

class UserData;

/// The local changes of the five merged values, by name.
struct CounterSet {
    static constexpr std::array<const char*, 5> NAMES = {"cash", "cashPaid", "goldPaid", "gold", "emerald"};
    std::array<int64_t, 5> v{};
    int64_t get(const std::string& name) const;
    void add(const std::string& name, int64_t delta);
    void addAll(const CounterSet& o);
    bool empty() const;
    bool operator==(const CounterSet& o) const { return v == o.v; }
};

/// What the "user" blob keeps about its own saving, in the blob itself so a
/// kill can never leave it out of step with the values it describes:
/// the changes not yet merged, the changes an upload in flight carries (with
/// that upload's revision stamp) and the ids of the server's deltas already
/// applied to the record.
struct SaveLedger {
    CounterSet pending;
    /// Every change the last upload carried: its own (stamped
    /// `inFlightRevision`) and the `carried` parts of earlier uploads.
    CounterSet inFlight;
    /// The stamp of the changes the last upload added; empty when none.
    std::string inFlightRevision;
    /// Changes of earlier uploads not seen landed when the last one left,
    /// each with its own stamp: such an upload may still land (its answer
    /// only late), so its part counts once whichever upload lands.
    struct Part {
        std::string revision;
        CounterSet counters;
    };
    std::vector<Part> carried;
    /// Forgets everything in flight (a landed upload, a reset).
    void clearInFlight() {
        inFlight = CounterSet{};
        inFlightRevision.clear();
        carried.clear();
    }
    /// A random name of this installation, so stamps of two devices differ.
    std::string device;
    int64_t nextRevision = 1;
    /// Oldest first; bounded (APPLIED_KEPT).
    std::vector<std::string> applied;
    /// Ids of deltas this device refused (a count no grant can have): left
    /// queued for the service's people, counted once, never handed on again.
    /// Oldest first; bounded (APPLIED_KEPT).
    std::vector<std::string> refused;
    /// The old counter files were read into this ledger.
    bool migrated = false;
    /// Store order ids credited to this record, oldest first; bounded
    /// (PURCHASES_KEPT). Kept with the currency they added, so one save
    /// holds both.
    std::vector<std::string> purchases;

    static constexpr size_t APPLIED_KEPT = 256;
    /// The service's copy remembers the newest upload stamp of each device,
    /// for this many devices (the ones that uploaded last).
    static constexpr size_t DEVICES_KEPT = 64;
    static constexpr size_t PURCHASES_KEPT = 500;

    using Json = nlohmann::ordered_json;
    static SaveLedger fromJson(const Json& j);
    Json toJson() const;

    bool hasApplied(const std::string& id) const;
    /// Records an applied delta id (once).
    void noteApplied(const std::string& id);
    bool hasRefused(const std::string& id) const;
    void noteRefused(const std::string& id);

    /// The ledger of the logged-in blob (an empty one when none is loaded).
    static SaveLedger current();
    /// Stores `l` in the blob; marks it changed unless `quiet`.
    static void store(UserData& blob, const SaveLedger& l, bool quiet = false);
    /// Forgets the changes counted for the player so far (a reset to the
    /// starting values): they belong to no one now. Applied ids stay.
    static void forgetCounted(UserData& blob);
    /// Adds `delta` to one pending counter of the logged-in blob.
    static void count(const std::string& name, int64_t delta);

    /// Reads the counter files and the applied-delta file of earlier
    /// versions into the blob once: the blob is written first, then the
    /// files are removed, so a kill between the two reads nothing twice.
    static void migrateOldFiles(UserData& blob, corvane::IStorage& files);
    static constexpr const char* OLD_APPLIED_FILE = "deltas.applied";
};

}  // namespace qrx
