/*
 * Saves a user's blobs on the device first, then merges them with the service's copies and uploads
 * the result; it also reads blobs and exchanges deltas. A save writes the device file, then goes
 * through a token request, a fetch, a caller-supplied comparison, a second device write and the
 * upload. _is_saving admits one such merge at a time, and release() has to end it on each way out.
 * Fetched blobs go into a cache that serves reads while offline. Replies that touch the object
 * hold a weak pointer to m_alive and return early once it has expired.
 */
#include "corvane/client/Storage.h"

#include "corvane/client/Corvane.h"
#include "corvane/client/LocalStore.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Json.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace corvane {

using platform::AmfValue;
using platform::Bytes;

namespace {
std::string join(const std::vector<std::string>& v, const char* sep) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
    return out;
}
// A string is returned without the quotes dump() would add, so the number 7 and the string "7"
// give the same text and therefore the same cache key.
std::string casText(const Json& cas) { return cas.is_string() ? cas.get<std::string>() : cas.dump(); }
// A missing or non-numeric "error" counts as UNKNOWN, not as success. Callers for which its
// absence means success have to test for the member first.
int replyError(const Json& reply) {
    auto it = reply.find("error");
    if (it == reply.end() || !it->is_number()) return ErrorCodes::UNKNOWN;
    return it->get<int>();
}
constexpr const char* EMPTY_SERVER_BUFFER = "compare_blob left the server blob empty: merge abandoned";
constexpr const char* LOCAL_WRITE_FAILED = "the merged device copy was not written: merge abandoned";

AmfValue recordValue(const Bytes& value, const Json& header) {
    AmfValue rec = AmfValue::object();
    rec.set("value", AmfValue::byteArray(value));
    rec.set("header", AmfValue::fromJson(header));
    return rec;
}
// Reads back what recordValue stored. A record whose "value" is not a byte array is still
// returned, with value unset, so callers must test that as well.
std::optional<BlobRecord> recordFrom(const std::optional<AmfValue>& v, const std::string& cas) {
    if (!v || !v->isObject()) return std::nullopt;
    BlobRecord r;
    r.cas = cas;
    if (const AmfValue* b = v->find("value"); b && b->isByteArray()) r.value = b->asBytes();
    if (const AmfValue* h = v->find("header")) r.header = h->toJson();
    return r;
}
std::optional<std::string> textOf(const std::optional<AmfValue>& v) {
    if (v && v->isString()) return v->asString();
    return std::nullopt;
}
}  // namespace

Storage::Storage(Corvane& parent) : CorvaneService(parent) {}

Storage::~Storage() {
    *m_alive = false;
    // The timer's callback holds a bare this and does not look at m_alive, so it must be cancelled
    // before the object goes.
    if (m_tokenTimer) platform::clearTimeout(m_tokenTimer);
}

ILocalStorage& Storage::cache() {
    Corvane& c = parent();
    const std::string qid = c.auth().Qid();
    auto store = c.localstore();
    // A store installed by a caller is used as it is; one made here belongs
    // to the user it was made for, so a change of user gets its own.
    if (store && (!m_cacheOwned || m_cacheUser == qid)) return *store;
    const std::string name = "corvane-" + qid;
    if (Corvane::s_installedApplication)
        store = std::make_shared<SharedObjectLocalStore>(name);
    else
        store = std::make_shared<InMemoryLocalStore>(name);
    // The reference returned below relies on the client holding this store. A call made under
    // another user replaces a store made here, so do not keep the reference across a change of
    // user.
    c.setLocalstore(store);
    m_cacheOwned = true;
    m_cacheUser = qid;
    return *store;
}

// The type travels as the parameter :type and is not pasted into the statement, so quotes in it
// need no escaping. Without a type the query selects all deltas.
Json Storage::deltaQuery(const std::optional<std::string>& type) {
    if (!type) return Json{{"query", "select * from deltas"}, {"params", Json::object()}};
    return Json{{"query", "select * from deltas where type = :type"}, {"params", Json{{"type", *type}}}};
}

bool Storage::serviceConfigured() const {
    const Json& fv = parent().flashvars();
    if (!fv.is_object()) return false;
    auto it = fv.find("cv_services_url");
    return it != fv.end() && it->is_string() && !it->get<std::string>().empty();
}

// The type itself is the file name. identity() reads its "qid" entry from the same m_files, so a
// blob type must not use that name.
bool Storage::writeLocalBlob(const std::string& type, const Bytes& blob) {
    return m_files.setFileRecord(type, AmfValue::byteArray(blob));
}

// Also called when no merge was running, so the handler has to accept repeated calls.
void Storage::clearBusy() {
    if (m_busyCleared) m_busyCleared();
}

// Ends a merge. A path that set _is_saving and skipped this call would leave later saves turned
// away as busy. The flag is dropped before the handler runs, so a save started from that handler
// is admitted.
void Storage::release() {
    _is_saving = false;
    if (m_tokenTimer) {
        platform::clearTimeout(m_tokenTimer);
        m_tokenTimer = 0;
    }
    clearBusy();
}

// ---- Local-first save and the server merge.

void Storage::saveUserBlob(const std::string& type, const Bytes& blob, const Json& /*cas*/, SaveBlobCallback callback) {
    if (!writeLocalBlob(type, blob)) {
        // Not on the device: report it, so the game retries, instead of a
        // success that would hold the change in memory only.
        if (!_is_saving) clearBusy();
        if (callback)
            callback(Status{ErrorCodes::IO_ERROR, "Unable to write the blob " + type + " to the device"},
                     Json{{"cas", 0}});
        return;
    }
    // The callback below reports the device write alone. The outcome of the merge and upload comes
    // later through m_saveover_cb or m_compare_blob_failed, and a merge may also end with neither.
    saveUserBlobToServer({type});
    if (callback) callback(Status{}, Json{{"cas", 0}});
}

// A "qid" on the device wins and means logged in; null or undefined counts as absent. Otherwise
// m_getaqid_function supplies the id of a user who is not logged in. With neither there is no
// identity and no merge.
std::optional<Storage::Identity> Storage::identity() const {
    if (auto qid = m_files.getFileValue("qid"); qid && !qid->isNull() && !qid->isUndefined()) {
        return Identity{true, qid->isString() ? qid->asString() : qid->toJson().dump()};
    }
    if (!m_getaqid_function) return std::nullopt;
    auto aqid = m_getaqid_function();
    if (!aqid) return std::nullopt;
    return Identity{false, *aqid};
}

// Both parts must match, so the same id text held once as logged in and once as not is a change of
// user. Having no identity now is a mismatch too.
bool Storage::sameIdentity(const Identity& who) const {
    auto now = identity();
    return now && now->loggedIn == who.loggedIn && now->storeId == who.storeId;
}

void Storage::saveUserBlobToServer(const std::vector<std::string>& types) {
    if (_is_saving) {
        // The device file holds the new bytes; this merge or the next carries them.
        if (m_is_saving_busy) m_is_saving_busy();
        return;
    }
    // Without a data service (none configured) the device file is the save.
    if (!m_fresh_token || !m_saveover_cb || !serviceConfigured()) {
        clearBusy();
        return;
    }
    // Taken once here and carried along, so that onMergeFetched can tell whether the user changed
    // while the requests were out.
    auto who = identity();
    if (!who) {
        release();
        return;
    }
    _is_saving = true;
    // waiting is shared by the timer and the token reply: the first to arrive sets it to false and
    // the other returns. The generation number also ties both to this merge, so a late answer
    // cannot act on a newer one.
    const uint64_t gen = ++m_mergeGeneration;
    auto waiting = std::make_shared<bool>(true);
    // A token that never comes must not hold every later save.
    m_tokenTimer = platform::setTimeout(
        [this, gen, waiting] {
            // This timer has fired, so its id is forgotten before release() could try to clear it.
            m_tokenTimer = 0;
            if (!*waiting || gen != m_mergeGeneration) return;
            *waiting = false;
            if (m_compare_blob_failed) m_compare_blob_failed();
            release();
        },
        s_tokenTimeoutMs);
    std::weak_ptr<bool> alive = m_alive;
    const Identity id = *who;
    // The timer is armed before this call, so an answer given from inside it still finds the timer
    // and cancels it.
    m_fresh_token(id.storeId, [this, alive, gen, waiting, id, types](bool ok) {
        // alive is tested first because reading m_mergeGeneration already needs the object.
        if (alive.expired() || !*waiting || gen != m_mergeGeneration) return;
        *waiting = false;
        if (m_tokenTimer) {
            platform::clearTimeout(m_tokenTimer);
            m_tokenTimer = 0;
        }
        if (!ok) {
            // Without a token the merge ends quietly: m_compare_blob_failed is not called, and the
            // device file keeps the bytes for a later merge.
            release();
            return;
        }
        try {
            getUserBlobs(types, [this, alive, id, types](const Status& st, const BlobsResult* res) {
                if (alive.expired()) return;
                onMergeFetched(id, types, st, res);
            });
        } catch (const CorvaneError&) {
            // After a throw no callback will come to end the merge, so it is ended here.
            if (m_compare_blob_failed) m_compare_blob_failed();
            release();
        }
    });
}

// Second half of the merge, run with the service's copies. Uploads are collected for the whole
// list and sent after the loop, so one type that fails stops the upload of them all.
void Storage::onMergeFetched(const Identity& who, const std::vector<std::string>& types, const Status& st,
                             const BlobsResult* res) {
    auto failed = [this] {
        if (m_compare_blob_failed) m_compare_blob_failed();
    };
    // After a change of login the fetched blobs belong to one user and the device files may belong
    // to another, so they must not be mixed.
    if (!sameIdentity(who)) {
        failed();
        release();
        return;
    }
    if (!st.ok() || !res) {
        release();
        failed();
        return;
    }
    std::map<std::string, UploadEntry> uploads;
    for (const auto& type : types) {
        Bytes local;
        // Read from the device now and not carried over from the save, so bytes saved while the
        // fetch was out are part of this merge. Without a readable byte array local stays empty.
        if (auto v = m_files.getFileValue(type); v && v->isByteArray()) local = v->asBytes();
        // Stays -1 when the reply has no entry for the type; the check below then judges it like
        // any other code.
        int err = -1;
        Json cas;
        std::optional<Bytes> fetched;
        if (auto it = res->blobs.find(type); it != res->blobs.end()) {
            err = it->second.error;
            fetched = it->second.value;
            cas = it->second.cas;
        }
        Bytes server;
        if (!fetched) {
            if (m_log_function) m_log_function(std::to_string(err));
            // BLOB_NOT_FOUND is let through with an empty server buffer, which is the case of a
            // first upload. Other errors stop the merge, since the service may hold a blob that
            // could not be read.
            if (err != ErrorCodes::SUCCESS && err != ErrorCodes::BLOB_NOT_FOUND) {
                failed();
                release();
                return;
            }
        } else {
            server = std::move(*fetched);
        }
        // Both buffers are handed over to be merged in place: afterwards local goes to the device
        // and server is uploaded. Without a comparison function they go on unchanged.
        if (m_compare_blob) m_compare_blob(who.loggedIn, type, local, server);
        // For a logged-in user an empty result would replace the service's blob with nothing. A
        // user who is not logged in may go on with an empty buffer.
        if (who.loggedIn && server.empty()) {
            if (m_log_function) m_log_function(EMPTY_SERVER_BUFFER);
            failed();
            release();
            return;
        }
        // The merged device copy says what this upload carries; uploaded
        // without it, a kill would leave a device copy that counts the same
        // changes again at the next merge.
        if (!writeLocalBlob(type, local) || !platform::File::landHeldWrites()) {
            if (m_log_function) m_log_function(LOCAL_WRITE_FAILED);
            failed();
            release();
            return;
        }
        // The cas of the fetched copy goes with the upload and becomes its If-Match header, so a
        // blob changed in the meantime can be refused.
        uploads[type] = UploadEntry{std::move(server), cas};
    }
    std::weak_ptr<bool> alive = m_alive;
    try {
        saveUserBlobs(uploads, [this, alive](const Status&, const std::map<std::string, Json>& results) {
            if (alive.expired()) return;
            for (const auto& [type, r] : results) {
                // The real outcome for every user: a failed upload is never reported as saved.
                const bool ok = r.value("error", ErrorCodes::UNKNOWN) == ErrorCodes::SUCCESS;
                if (m_saveover_cb) m_saveover_cb(type, ok);
            }
            // Comes after the loop, so a save started from m_saveover_cb reaches the device but
            // finds the merge still busy and starts no upload.
            release();
        });
    } catch (const CorvaneError&) {
        failed();
        release();
    }
}

// ---- Reads.

void Storage::getLocalBlobs(const std::vector<std::string>& types, BlobsCallback callback) {
    BlobsResult res;
    for (const auto& t : types) {
        BlobRecord r;
        // Device copies carry no service version, so they get the same 0 that saveUserBlob
        // reports.
        r.cas = 0;
        // A file that is there but cannot be read is not a missing one: the
        // caller must not build a new blob over it unawares.
        auto read = m_files.readFileValue(t);
        if (read.value && read.value->isByteArray()) {
            r.value = read.value->asBytes();
        } else if (!read.missing) {
            r.error = ErrorCodes::BAD_FORMAT;
            r.errorMessage = read.value ? "the device file holds no byte array" : read.error;
        }
        // A missing file gets an entry too, with neither value nor BAD_FORMAT, so each requested
        // type can be found in the result.
        res.blobs[t] = std::move(r);
    }
    // The overall status is success even if single records failed; callers must check each record.
    // The pointer refers to a local and is valid during the callback alone.
    if (callback) callback(Status{}, &res);
}

// Looks up the last fetched copy for a logged-in user without a request. It does not go through
// cache(), which could install a new store in the client.
std::optional<Bytes> Storage::lastServiceCopy(const std::string& type) {
    const auto who = identity();
    if (!who || !who->loggedIn || who->storeId.empty()) return std::nullopt;
    // The cache is named after its user: no token is needed to find it.
    const std::string name = "corvane-" + who->storeId;
    std::shared_ptr<ILocalStorage> store = parent().localstore();
    // A store made here for another user holds that user's blobs, so it is passed over and an
    // installed application opens the right one by name.
    if (m_cacheOwned && m_cacheUser != who->storeId) store = nullptr;
    if (!store && Corvane::s_installedApplication) store = std::make_shared<SharedObjectLocalStore>(name);
    if (!store) return std::nullopt;
    const auto latest = textOf(store->get(type + ":latest"));
    if (!latest) return std::nullopt;
    auto rec = recordFrom(store->get(type + ":" + *latest), *latest);
    if (!rec || !rec->value || rec->value->empty()) return std::nullopt;
    return rec->value;
}

// The cache has four kinds of key per type: "t:latest" and "t:pristine" hold a cas, "t:<cas>"
// holds a fetched record, and "t:<cas>+dirty" holds a local edit of the pristine version. While
// offline the callback runs before this method returns.
void Storage::getUserBlobs(const std::vector<std::string>& types, BlobsCallback callback) {
    Corvane& c = parent();
    if (c.offline()) {
        ILocalStorage& store = cache();
        BlobsResult res;
        for (const auto& t : types) {
            const auto pristine = textOf(store.get(t + ":pristine"));
            const auto latest = textOf(store.get(t + ":latest"));
            std::optional<BlobRecord> rec;
            // The latest version fetched is the one to offer; a local edit of
            // the pristine version counts only while that is also the latest.
            if (pristine && (!latest || *latest == *pristine))
                rec = recordFrom(store.get(t + ":" + *pristine + "+dirty"), *pristine + "+dirty");
            if (!rec && latest) rec = recordFrom(store.get(t + ":" + *latest), *latest);
            // With pristine "3" and latest "5" the edit "3+dirty" is skipped and "5" is offered;
            // "3" is used when the record of "5" is gone.
            if (!rec && pristine) rec = recordFrom(store.get(t + ":" + *pristine), *pristine);
            if (!rec) {
                rec = BlobRecord{};
                rec->error = ErrorCodes::DOES_NOT_EXIST;
                rec->errorMessage = "no copy available locally";
            }
            res.blobs[t] = std::move(*rec);
        }
        if (callback) callback(Status{}, &res);
        return;
    }
    auto op = UserOperation::create("user.blob.get", c.auth(), relativeUrl("user.blob.get.php", join(types, ",")));
    if (m_log_function) op->setLogFunc(m_log_function);
    std::weak_ptr<bool> alive = m_alive;
    op->run(
        [this, alive, callback](const Json& reply) {
            if (alive.expired()) return;
            // A reply without a top-level "error" is a success here, while replyError alone would
            // make it UNKNOWN.
            const int top = reply.contains("error") ? replyError(reply) : 0;
            if (top != ErrorCodes::SUCCESS) {
                if (callback) callback(Status{top, reply.value("errorMessage", "")}, nullptr);
                return;
            }
            BlobsResult res;
            if (reply.contains("time") && reply["time"].is_number()) res.time = reply["time"].get<double>();
            Status st;
            ILocalStorage* store = nullptr;
            try {
                store = &cache();
            } catch (const CorvaneError&) {
                // Without a store the fetched blobs still reach the callback; they are just not
                // cached or compared with a local edit.
                store = nullptr;
            }
            const Json blobs = reply.value("blobs", Json::object());
            if (blobs.is_object()) {
                for (auto it = blobs.begin(); it != blobs.end(); ++it) {
                    const std::string& t = it.key();
                    const Json& e = it.value();
                    BlobRecord rec;
                    rec.error = e.is_object() ? replyError(e) : ErrorCodes::UNKNOWN;
                    // An entry that is an object without "error" is a success; an entry that is no
                    // object keeps UNKNOWN.
                    if (e.is_object() && !e.contains("error")) rec.error = ErrorCodes::SUCCESS;
                    if (rec.error != ErrorCodes::SUCCESS) {
                        res.blobs[t] = std::move(rec);
                        continue;
                    }
                    auto bytes = platform::Base64::decode(e.value("blob64", ""));
                    if (!bytes) {
                        // Undecodable data ends the loop, yet the callback still gets the entries
                        // read so far. A non-null result is therefore no proof of success, and the
                        // status must be checked too.
                        st.error = ErrorCodes::UNKNOWN;
                        break;
                    }
                    rec.value = std::move(bytes.value());
                    rec.cas = e.contains("CAS") ? Json(casText(e["CAS"])) : Json();
                    rec.header = e.value("header", Json());
                    if (store && !rec.cas.is_null()) {
                        const std::string cas = rec.cas.get<std::string>();
                        store->set(t + ":" + cas, recordValue(*rec.value, rec.header));
                        const auto pristine = textOf(store->get(t + ":pristine"));
                        const auto latest = textOf(store->get(t + ":latest"));
                        // Drops the superseded version but keeps the pristine one: with pristine
                        // "3", latest "5" and a fetched "6", the record "5" is removed and "3"
                        // stays.
                        if (latest && *latest != cas && (!pristine || *latest != *pristine))
                            store->unset(t + ":" + *latest);
                        store->set(t + ":latest", AmfValue::string(cas));
                        // The first version fetched becomes the pristine one; later fetches here
                        // move "latest" and leave it alone.
                        if (!pristine) {
                            store->set(t + ":pristine", AmfValue::string(cas));
                        } else if (auto dirty =
                                       recordFrom(store->get(t + ":" + *pristine + "+dirty"), *pristine + "+dirty");
                                   dirty && *pristine == cas) {
                            // The service still has the version the edit began from, so the edit
                            // is returned in place of the fetched bytes, with a cas such as
                            // "3+dirty".
                            rec = std::move(*dirty);
                        }
                    }
                    res.blobs[t] = std::move(rec);
                }
            }
            if (callback) callback(st, &res);
            if (store) store->sync();
        },
        [alive, callback](const Json&) {
            if (alive.expired()) return;
            if (callback) callback(Status{ErrorCodes::UNKNOWN, "transfer failed"}, nullptr);
        });
}

// Sends one operation per type and answers once with a map of all replies. Entries without a blob
// are skipped and have no line in that map.
void Storage::saveUserBlobs(const std::map<std::string, UploadEntry>& blobs, UploadsCallback callback) {
    Corvane& c = parent();
    auto runner = std::make_shared<BatchRunner>();
    for (const auto& [type, entry] : blobs) {
        if (!entry.blob) continue;
        auto op =
            std::make_shared<BatchOperation>(type, "user.blob.set", c.auth(), relativeUrl("user.blob.set.php", type));
        Headers headers;
        // A null cas means no known version to match, so the upload goes without the condition.
        if (!entry.cas.is_null()) headers.emplace_back("If-Match", casText(entry.cas));
        op->run(nullptr, nullptr, headers, *entry.blob);
        runner->add(op);
    }
    std::weak_ptr<bool> alive = m_alive;
    runner->runAll([alive, callback](const std::map<std::string, Json>& replies) {
        if (alive.expired() || !callback) return;
        std::map<std::string, Json> out;
        for (const auto& [type, r] : replies)
            out[type] = Json{{"cas", r.contains("CAS") ? Json(casText(r["CAS"])) : Json()}, {"error", replyError(r)}};
        // The status is success whatever happened; the outcome is the "error" of each type. A
        // reply without a numeric error has become UNKNOWN, so it does not pass as saved.
        callback(Status{}, out);
    });
}

// Sends the given JSON as the body of a single request. The reply handlers hold the callback and
// not this, so they need no m_alive check.
void Storage::multisetUserBlobs(const Json& blobs, SaveBlobCallback callback) {
    auto op = UserOperation::create("user.blob.mset", parent().auth(), relativeUrl("user.blob.mset.php"));
    op->run(
        [callback](const Json& reply) {
            if (!callback) return;
            const int e = replyError(reply);
            if (e == ErrorCodes::SUCCESS)
                callback(Status{}, Json{{"cas", reply.value("CAS", Json())}});
            else
                callback(Status{e, reply.value("errorMessage", "")}, Json());
        },
        [callback](const Json&) {
            if (callback) callback(Status{ErrorCodes::UNKNOWN, "transfer failed"}, Json());
        },
        {}, platform::toBytes(platform::Json::stringify(blobs)));
}

// Shared by the user and friend queries. With full set, each delta also gets its expiry, type and
// sender; otherwise those members keep their defaults.
void Storage::queryDeltas(const std::string& operation, const std::string& resource, DeltasCallback callback,
                          const std::optional<std::string>& type, bool full) {
    auto op = UserOperation::create(operation, parent().auth(), resource);
    op->run(
        [callback, full](const Json& reply) {
            if (!callback) return;
            const int e = replyError(reply);
            if (e != ErrorCodes::SUCCESS) {
                callback(Status{e, reply.value("errorMessage", "")}, nullptr);
                return;
            }
            std::vector<Delta> deltas;
            const Json list = reply.value("deltas", Json::array());
            if (list.is_array()) {
                for (const auto& d : list) {
                    if (!d.is_object()) continue;
                    Delta out;
                    const Json id = d.value("delta_id", Json());
                    // Ids are handed out as text whichever way they arrive: both 17 and "17" give
                    // "17".
                    out.id = id.is_string() ? id.get<std::string>() : id.dump();
                    // A delta whose bytes are absent or cannot be decoded is still listed, without
                    // decoded data, so its id remains available to the caller.
                    if (d.contains("v64") && d["v64"].is_string())
                        if (auto b = platform::Base64::decode(d["v64"].get<std::string>())) out.value = b.value();
                    if (full) {
                        // The reply's number is scaled by 1000, so 12.5 becomes 12500.
                        if (d.contains("expires") && d["expires"].is_number())
                            out.expires = d["expires"].get<double>() * 1000.0;
                        out.type = d.value("type", "");
                        out.from = d.value("from", "");
                    }
                    deltas.push_back(std::move(out));
                }
            }
            callback(Status{}, &deltas);
        },
        [callback](const Json&) {
            if (callback) callback(Status{ErrorCodes::UNKNOWN, "transfer failed"}, nullptr);
        },
        {}, platform::toBytes(platform::Json::stringify(deltaQuery(type))));
}

void Storage::getUserDeltas(DeltasCallback callback, const std::optional<std::string>& type) {
    try {
        queryDeltas("user.blob.queryDeltas", relativeUrl("user.blob.queryDeltas.php"), callback, type, true);
    } catch (const CorvaneError& e) {
        // A CorvaneError thrown while the request is being set up becomes a failed status here,
        // whereas getFriendDeltas lets it reach its caller.
        if (callback) callback(Status{ErrorCodes::UNKNOWN, e.what()}, nullptr);
    }
}

void Storage::getFriendDeltas(const std::string& friendQid, DeltasCallback callback,
                              const std::optional<std::string>& type) {
    queryDeltas("friend.blob.queryDeltas", relativeUrl("friend.blob.queryDeltas.php", friendQid), callback, type,
                false);
}

// The ids travel as one JSON body: "7" and "9" give {"deltas":["7","9"]}. An empty list still
// sends a request.
void Storage::deleteUserDeltas(const std::vector<std::string>& ids, std::function<void(const Status&)> cb) {
    auto op =
        UserOperation::create("user.blob.deleteDeltas", parent().auth(), relativeUrl("user.blob.deleteDeltas.php"));
    op->run(
        [cb](const Json& reply) {
            if (cb) cb(Status{replyError(reply), reply.value("errorMessage", "")});
        },
        [cb](const Json&) {
            if (cb) cb(Status{ErrorCodes::UNKNOWN, "transfer failed"});
        },
        {}, platform::toBytes(platform::Json::stringify(Json{{"deltas", ids}})));
}

// The blob is sent as raw bytes, so friend and type go into the resource path, as in "42/main" for
// friend "42" and type "main".
void Storage::addFriendDelta(const std::string& friendQid, const Bytes& blob, const std::string& type,
                             std::function<void(const Status&, const Json&)> callback) {
    auto op = UserOperation::create("friend.blob.addDelta", parent().auth(),
                                    relativeUrl("friend.blob.addDelta.php", friendQid + "/" + type));
    op->run(
        [callback](const Json& reply) {
            if (callback)
                callback(Status{replyError(reply), reply.value("errorMessage", "")},
                         Json{{"delta_id", reply.value("delta_id", Json())}});
        },
        [callback](const Json&) {
            // Keeps the "delta_id" member, as null, so the callback sees the same shape as after a
            // reply.
            if (callback) callback(Status{ErrorCodes::UNKNOWN, "transfer failed"}, Json{{"delta_id", nullptr}});
        },
        {}, blob);
}

// Unlike getUserBlobs this neither reads nor fills the cache, and the records carry no cas or
// header from the reply.
void Storage::getFriendBlob(const std::string& friendQid, const std::vector<std::string>& types,
                            BlobsCallback callback) {
    auto op = UserOperation::create("friend.blob.get", parent().auth(),
                                    relativeUrl("friend.blob.get.php", friendQid + "/" + join(types, ",")));
    op->run(
        [callback](const Json& reply) {
            BlobsResult res;
            Status st;
            const Json blobs = reply.value("blobs", Json::object());
            if (blobs.is_object()) {
                for (auto it = blobs.begin(); it != blobs.end(); ++it) {
                    BlobRecord rec;
                    // An object without "error" defaults to 0 and is decoded. Entries with an
                    // error are kept in the result without a value.
                    rec.error = it.value().is_object() ? it.value().value("error", 0) : ErrorCodes::UNKNOWN;
                    if (rec.error == ErrorCodes::SUCCESS) {
                        auto b = platform::Base64::decode(it.value().value("blob64", ""));
                        if (!b) {
                            // As in getUserBlobs, bad data stops the loop and the entries before
                            // it are delivered with a failed status.
                            st.error = ErrorCodes::UNKNOWN;
                            break;
                        }
                        rec.value = b.value();
                    }
                    res.blobs[it.key()] = std::move(rec);
                }
            }
            if (callback) callback(st, &res);
        },
        [callback](const Json&) {
            if (callback) callback(Status{ErrorCodes::UNKNOWN, "transfer failed"}, nullptr);
        });
}

}  // namespace corvane
