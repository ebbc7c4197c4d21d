/*
 * Keeps the blob's counted changes, upload stamps and delta ids as JSON inside the blob itself.
 * Changes follow one path: fromJson parses blob.ledger, the copy is edited, and store() writes it
 * back whole. A SaveLedger is thus a snapshot, and storing an old one overwrites whatever was
 * stored since. The merge code later moves pending changes in flight under a stamp made from
 * device and nextRevision.
 */
#include "Game/Models/SaveLedger.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Engine/Model/BaseModel.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/UserData.h"
#include "corvane/client/Storage.h"
#include "platform/codec/Json.h"
#include "platform/io/File.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;

int indexOf(const std::string& name) {
    for (size_t i = 0; i < CounterSet::NAMES.size(); ++i)
        if (name == CounterSet::NAMES[i]) return static_cast<int>(i);
    return -1;
}
// Cuts toward zero, so 12.9 gives 12 and -3.7 gives -3; NaN and values of other kinds give 0.
int64_t wholeOf(const Json& v) {
    double d = 0;
    if (v.is_number())
        d = v.get<double>();
    else if (v.is_string())
        d = engine::ModelValue::toReal(v);
    // Outside the range of a counter (1e300): no counter, and no value the
    // conversion could give.
    constexpr double LIMIT = 9.0e18;
    return std::isfinite(d) && d > -LIMIT && d < LIMIT ? static_cast<int64_t>(d) : 0;
}
CounterSet countersOf(const Json& j) {
    CounterSet c;
    if (!j.is_object()) return c;
    for (size_t i = 0; i < CounterSet::NAMES.size(); ++i)
        if (auto it = j.find(CounterSet::NAMES[i]); it != j.end()) c.v[i] = wholeOf(*it);
    return c;
}
// Zero counters are left out, and countersOf reads a missing one as 0, so nothing is lost: cash 5
// and gold -2 become just those two keys.
Json jsonOf(const CounterSet& c) {
    Json j = Json::object();
    for (size_t i = 0; i < CounterSet::NAMES.size(); ++i)
        if (c.v[i] != 0) j[CounterSet::NAMES[i]] = c.v[i];
    return j;
}
std::string newDeviceName() {
    std::random_device rd;
    std::uniform_int_distribution<uint64_t> dist;
    // Sixteen hex digits and the closing null; 255 gives "00000000000000ff". The name has no dot,
    // which matters because a stamp is split at its last dot.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(dist(rd)));
    return buf;
}
}  // namespace

int64_t CounterSet::get(const std::string& name) const {
    const int i = indexOf(name);
    return i < 0 ? 0 : v[static_cast<size_t>(i)];
}
// An unknown name is ignored without a report, so a misspelt counter loses its change.
void CounterSet::add(const std::string& name, int64_t delta) {
    const int i = indexOf(name);
    if (i >= 0) v[static_cast<size_t>(i)] += delta;
}
void CounterSet::addAll(const CounterSet& o) {
    for (size_t i = 0; i < v.size(); ++i) v[i] += o.v[i];
}
bool CounterSet::empty() const {
    return std::all_of(v.begin(), v.end(), [](int64_t x) { return x == 0; });
}

// Reads leniently: a field that is missing or of the wrong kind keeps its default, and a carried
// part without a text revision is dropped.
SaveLedger SaveLedger::fromJson(const Json& j) {
    SaveLedger l;
    if (!j.is_object()) return l;
    l.pending = countersOf(j.value("pending", Json()));
    l.inFlight = countersOf(j.value("inFlight", Json()));
    if (auto r = j.value("inFlightRevision", Json()); r.is_string()) l.inFlightRevision = r.get<std::string>();
    if (auto c = j.value("carried", Json()); c.is_array())
        for (const auto& p : c)
            if (p.is_object() && p.value("revision", Json()).is_string())
                l.carried.push_back({p["revision"].get<std::string>(), countersOf(p.value("counters", Json()))});
    if (auto d = j.value("device", Json()); d.is_string()) l.device = d.get<std::string>();
    // Stamp numbers start at 1, so a missing, zero or negative stored value becomes 1.
    l.nextRevision = std::max<int64_t>(1, wholeOf(j.value("nextRevision", Json(1))));
    if (auto a = j.value("applied", Json()); a.is_array())
        for (const auto& id : a)
            if (id.is_string()) l.applied.push_back(id.get<std::string>());
    if (auto a = j.value("refused", Json()); a.is_array())
        for (const auto& id : a)
            if (id.is_string()) l.refused.push_back(id.get<std::string>());
    // Just the JSON value true counts; a 1 or the text "true" leaves the ledger unmigrated.
    l.migrated = j.value("migrated", Json(false)) == Json(true);
    if (auto a = j.value("purchases", Json()); a.is_array())
        for (const auto& id : a)
            if (id.is_string()) l.purchases.push_back(id.get<std::string>());
    return l;
}

// Most empty fields are left out, which fromJson reads back as the same defaults.
Json SaveLedger::toJson() const {
    Json j = Json::object();
    j["pending"] = jsonOf(pending);
    j["inFlight"] = jsonOf(inFlight);
    if (!inFlightRevision.empty()) j["inFlightRevision"] = inFlightRevision;
    if (!carried.empty()) {
        Json c = Json::array();
        for (const auto& p : carried) c.push_back(Json{{"revision", p.revision}, {"counters", jsonOf(p.counters)}});
        j["carried"] = std::move(c);
    }
    if (!device.empty()) j["device"] = device;
    j["nextRevision"] = nextRevision;
    j["applied"] = applied;
    if (!refused.empty()) j["refused"] = refused;
    if (migrated) j["migrated"] = true;
    if (!purchases.empty()) j["purchases"] = purchases;
    return j;
}

bool SaveLedger::hasApplied(const std::string& id) const {
    return std::find(applied.begin(), applied.end(), id) != applied.end();
}

void SaveLedger::noteApplied(const std::string& id) {
    if (hasApplied(id)) return;
    applied.push_back(id);
    // With 257 ids the one at the front, the oldest, goes. hasApplied no longer knows a dropped
    // id.
    if (applied.size() > APPLIED_KEPT) applied.erase(applied.begin(), applied.end() - APPLIED_KEPT);
}

bool SaveLedger::hasRefused(const std::string& id) const {
    return std::find(refused.begin(), refused.end(), id) != refused.end();
}

void SaveLedger::noteRefused(const std::string& id) {
    if (hasRefused(id)) return;
    refused.push_back(id);
    if (refused.size() > APPLIED_KEPT) refused.erase(refused.begin(), refused.end() - APPLIED_KEPT);
}

SaveLedger SaveLedger::current() {
    auto b = GameModelManager::loggedInUserBlob();
    return b ? fromJson(b->ledger) : SaveLedger{};
}

void SaveLedger::store(UserData& blob, const SaveLedger& l, bool quiet) {
    SaveLedger copy = l;
    // The name is made at the first store and then travels with the ledger. It is set on the copy,
    // so the caller's own object does not receive it.
    if (copy.device.empty()) copy.device = newDeviceName();
    // The quiet path assigns the field directly, for callers that write the blob out themselves.
    if (quiet) {
        blob.ledger = copy.toJson();
        return;
    }
    blob.setLedger(copy.toJson());
}

// nextRevision is kept on purpose: the merge takes a number at or below the device's newest landed
// stamp as landed, so restarting at 1 would make new changes look already merged.
void SaveLedger::forgetCounted(UserData& blob) {
    SaveLedger l = fromJson(blob.ledger);
    l.pending = CounterSet{};
    l.clearInFlight();
    store(blob, l);
}

void SaveLedger::count(const std::string& name, int64_t delta) {
    auto b = GameModelManager::loggedInUserBlob();
    // Without a logged-in blob the change is dropped; a zero delta returns early so the blob is
    // not marked changed.
    if (!b || delta == 0) return;
    SaveLedger l = fromJson(b->ledger);
    l.pending.add(name, delta);
    store(*b, l);
}

// Looks for eleven files: each of the five counters, its "bak." twin and the applied list. If none
// exists, nothing is written.
void SaveLedger::migrateOldFiles(UserData& blob, corvane::IStorage& files) {
    SaveLedger l = fromJson(blob.ledger);
    std::vector<std::string> names;
    for (const char* n : CounterSet::NAMES) {
        names.emplace_back(n);
        names.push_back(std::string("bak.") + n);
    }
    names.emplace_back(OLD_APPLIED_FILE);
    bool any = false;
    for (const auto& n : names) any = any || files.getFileValue(n).has_value();
    if (!any) return;
    // When the flag is already set but files remain, an earlier run stopped before the removal;
    // counting is skipped and just the removal is tried again.
    if (!l.migrated) {
        // Kept for undoing the step if the write fails. For each counter, file and backup add up:
        // 30 and 5 put 35 into pending.
        const Json before = blob.ledger;
        // The old backups carry no stamp: they were counted again at the
        // next merge, and so they are here.
        for (const char* n : CounterSet::NAMES)
            l.pending.add(n, int64_t{files.getFileInt(n)} + files.getFileInt(std::string("bak.") + n));
        if (auto v = files.getFileValue(OLD_APPLIED_FILE); v && v->isArray())
            for (const auto& id : v->dense())
                if (id.isString()) l.noteApplied(id.asString());
        // Must be set before the blob is serialized, so the flag and the counts it vouches for
        // land in the same write.
        l.migrated = true;
        store(blob, l, true);
        const auto bytes = platform::toBytes(platform::Json::stringify(blob.serialize()));
        if (!files.writeLocalBlob(engine::ModelManager::DEFAULT_MODEL_NAME, bytes)) {
            // Not written: the files stay the record of these changes.
            blob.ledger = before;
            return;
        }
    }
    // Start-up holds its writes in memory, but a removal goes to the disk at
    // once: a kill before the held blob lands would leave neither the files
    // nor the blob that took them. The blob lands first.
    if (!platform::File::landHeldWrites()) return;
    for (const auto& n : names) files.removeFile(n);
}

}  // namespace qrx
