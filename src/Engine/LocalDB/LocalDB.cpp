#include "Engine/LocalDB/LocalDB.h"

#include <sqlite3.h>

#include <atomic>
#include <system_error>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/DbSyncs.h"
#include "Engine/LocalDB/SnCoolDown.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Engine/LocalDB/SnInfoR.h"
#include "Engine/LocalDB/SnPhoto.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/core/ProgrammingError.h"
#include "platform/io/File.h"

namespace engine {

namespace {
const char* const SECTION = "LocalDB";

// Binds every value by position; statement text never carries values.
bool bindAll(sqlite3_stmt* st, const std::vector<SqlValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        const SqlValue& v = values[i];
        if (std::holds_alternative<std::monostate>(v))
            rc = sqlite3_bind_null(st, at);
        else if (const auto* n = std::get_if<int64_t>(&v))
            rc = sqlite3_bind_int64(st, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(st, at, *d);
        else {
            const auto& s = std::get<std::string>(v);
            rc = sqlite3_bind_text(st, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

SqlValue columnValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(st, c));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, c);
        case SQLITE_NULL:
            return std::monostate{};
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, c)));
        }
    }
}
// A file system over the default one that counts the syncs: a launch's
// cost on the disk shows whether the database or the files asked for it.
std::atomic<uint64_t> s_dbSyncs{0};
constexpr const char* COUNTED_VFS = "qrx-counted";

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* inner;
};
sqlite3_file* innerOf(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->inner; }

int cClose(sqlite3_file* f) { return innerOf(f)->pMethods->xClose(innerOf(f)); }
int cRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return innerOf(f)->pMethods->xRead(innerOf(f), b, n, o); }
int cWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return innerOf(f)->pMethods->xWrite(innerOf(f), b, n, o);
}
int cTruncate(sqlite3_file* f, sqlite3_int64 n) { return innerOf(f)->pMethods->xTruncate(innerOf(f), n); }
int cSync(sqlite3_file* f, int flags) {
    s_dbSyncs.fetch_add(1, std::memory_order_relaxed);
    return innerOf(f)->pMethods->xSync(innerOf(f), flags);
}
int cFileSize(sqlite3_file* f, sqlite3_int64* n) { return innerOf(f)->pMethods->xFileSize(innerOf(f), n); }
int cLock(sqlite3_file* f, int l) { return innerOf(f)->pMethods->xLock(innerOf(f), l); }
int cUnlock(sqlite3_file* f, int l) { return innerOf(f)->pMethods->xUnlock(innerOf(f), l); }
int cCheckReserved(sqlite3_file* f, int* r) { return innerOf(f)->pMethods->xCheckReservedLock(innerOf(f), r); }
int cFileControl(sqlite3_file* f, int op, void* a) { return innerOf(f)->pMethods->xFileControl(innerOf(f), op, a); }
int cSectorSize(sqlite3_file* f) { return innerOf(f)->pMethods->xSectorSize(innerOf(f)); }
int cDevice(sqlite3_file* f) { return innerOf(f)->pMethods->xDeviceCharacteristics(innerOf(f)); }
int cShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
    return innerOf(f)->pMethods->xShmMap(innerOf(f), i, sz, ext, p);
}
int cShmLock(sqlite3_file* f, int o, int n, int fl) { return innerOf(f)->pMethods->xShmLock(innerOf(f), o, n, fl); }
void cShmBarrier(sqlite3_file* f) { innerOf(f)->pMethods->xShmBarrier(innerOf(f)); }
int cShmUnmap(sqlite3_file* f, int d) { return innerOf(f)->pMethods->xShmUnmap(innerOf(f), d); }
int cFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return innerOf(f)->pMethods->xFetch(innerOf(f), o, n, p);
}
int cUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return innerOf(f)->pMethods->xUnfetch(innerOf(f), o, p); }

const sqlite3_io_methods kCountedV1 = {1,       cClose,  cRead,          cWrite,       cTruncate,   cSync,   cFileSize,
                                       cLock,   cUnlock, cCheckReserved, cFileControl, cSectorSize, cDevice, nullptr,
                                       nullptr, nullptr, nullptr,        nullptr,      nullptr};
const sqlite3_io_methods kCountedV2 = {2,         cClose,  cRead,    cWrite,         cTruncate,    cSync,
                                       cFileSize, cLock,   cUnlock,  cCheckReserved, cFileControl, cSectorSize,
                                       cDevice,   cShmMap, cShmLock, cShmBarrier,    cShmUnmap,    nullptr,
                                       nullptr};
const sqlite3_io_methods kCountedV3 = {3,         cClose,  cRead,    cWrite,         cTruncate,    cSync,
                                       cFileSize, cLock,   cUnlock,  cCheckReserved, cFileControl, cSectorSize,
                                       cDevice,   cShmMap, cShmLock, cShmBarrier,    cShmUnmap,    cFetch,
                                       cUnfetch};

sqlite3_vfs* s_base = nullptr;

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* cf = reinterpret_cast<CountedFile*>(f);
    cf->inner = reinterpret_cast<sqlite3_file*>(cf + 1);
    cf->base.pMethods = nullptr;
    const int rc = s_base->xOpen(s_base, name, cf->inner, flags, outFlags);
    if (const sqlite3_io_methods* m = cf->inner->pMethods) {
        cf->base.pMethods = m->iVersion >= 3 ? &kCountedV3 : m->iVersion == 2 ? &kCountedV2 : &kCountedV1;
    }
    return rc;
}

/// The counting file system's name, registered on first use.
const char* countedVfs() {
    static const bool registered = [] {
        s_base = sqlite3_vfs_find(nullptr);
        if (!s_base) return false;
        static sqlite3_vfs vfs = *s_base;
        vfs.zName = COUNTED_VFS;
        vfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + s_base->szOsFile;
        vfs.xOpen = countedOpen;
        vfs.pNext = nullptr;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered ? COUNTED_VFS : nullptr;
}

// The first row's value of `column`; null when there is none.
SqlValue firstValue(const std::optional<SqlResult>& r, const char* column) {
    if (!r || !r->data || r->data->empty()) return {};
    const auto it = r->data->front().find(column);
    return it == r->data->front().end() ? SqlValue{} : it->second;
}
}  // namespace

uint64_t localDbSyncCount() { return s_dbSyncs.load(std::memory_order_relaxed); }

LocalDB::LocalDB() {
    GlobalEngine::log(SECTION, "LocalDB.init()");
    open();
    // Statements run on the frame: a write-ahead log with normal sync commits
    // without a sync of the file each time, and a killed process still
    // leaves a whole database (only a power cut may lose the last commits).
    const bool fresh = useWriteAheadLog();
    // The tables, their start-up rows and the version as one commit: a start
    // cut short leaves all of them or none, and the next start makes what is
    // missing. A fresh file's commit goes without syncs (the log's header
    // and its folder's): a power cut may lose it the same way. Every later
    // commit syncs at the normal level.
    sqlExecute("BEGIN");
    sqlExecute(std::string("CREATE TABLE IF NOT EXISTS ") + DB_CTRL_TABLE +
               " (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, str_val TEXT, int_val INTEGER DEFAULT 0)");
    const int version = getDataStructVersion();
    if (version < DB_VALUE_DATA_STRUCT_VERSION) initOrUpdateTables(version);
    sqlExecute("COMMIT");
    if (fresh) sqlExecute("PRAGMA synchronous=NORMAL");
    GlobalEngine::log(SECTION, "LocalDB.init()");
}

bool LocalDB::useWriteAheadLog() {
    // A fresh file holds no page yet: the switch writes only its header, which
    // goes through an in-memory journal without syncs instead of a journal
    // file with three. Nothing in it can be lost; a torn header reads as a
    // damaged file, which the next start puts aside. A file with pages
    // switches (or stays) the usual way.
    const bool fresh = m_noPageYet;
    if (fresh) {
        sqlExecute("PRAGMA journal_mode=MEMORY");
        sqlExecute("PRAGMA synchronous=OFF");
    }
    const bool wal = firstValue(sqlQuery("PRAGMA journal_mode=WAL"), "journal_mode") == SqlValue{std::string("wal")};
    // Where the log cannot be used, a fresh file keeps the default journal.
    if (fresh && !wal) sqlExecute("PRAGMA journal_mode=DELETE");
    if (!fresh) sqlExecute("PRAGMA synchronous=NORMAL");
    return fresh;
}

LocalDB::~LocalDB() {
    if (m_db) sqlite3_close_v2(m_db);
}

std::filesystem::path LocalDB::dbPath() {
    return platform::File::applicationStorageDirectory().nativePath() / DB_FILE_NAME;
}

bool LocalDB::checkUsable() {
    // A file with no page yet has nothing to check. Any other file that is
    // not a database, or a damaged one, fails here rather than in every later
    // statement.
    m_noPageYet = firstValue(sqlQuery("PRAGMA page_count"), "page_count") == SqlValue{int64_t{0}};
    if (m_noPageYet) return true;
    auto r = sqlQuery("PRAGMA quick_check");
    if (!r || !r->data || r->data->empty()) return false;
    const auto& first = r->data->front();
    const auto it = first.find("quick_check");
    return it != first.end() && std::holds_alternative<std::string>(it->second) &&
           std::get<std::string>(it->second) == "ok";
}

bool LocalDB::openAt(const std::string& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, countedVfs()) != SQLITE_OK) return false;
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
    return checkUsable();
}

void LocalDB::open() {
    const auto path = dbPath();
    // Made private before SQLite opens it: its journals take the file's mode.
    (void)platform::createPrivateFile(path);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (openAt(path.string(), flags)) return;
    const int code = m_db ? sqlite3_errcode(m_db) : SQLITE_OK;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another process keeps the file locked: it is not damaged, and
        // moving it aside would lose its data. This run leaves it alone.
        ErrorManager::addError("Local database " + std::string(DB_FILE_NAME) +
                               " is in use by another process; this run keeps its rows in memory");
        openInMemory(flags);
        return;
    }
    // Unusable: report once, keep the damaged file aside for inspection and
    // go on with a fresh one (in memory when the folder is not writable).
    ErrorManager::addError("Local database " + std::string(DB_FILE_NAME) +
                           " could not be opened or is damaged; starting a fresh one");
    m_openedFresh = true;
    auto aside = path;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto side = path;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    (void)platform::createPrivateFile(path);
    if (openAt(path.string(), flags)) return;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    openInMemory(flags);
}

void LocalDB::openInMemory(int flags) {
    m_noPageYet = true;
    if (sqlite3_open_v2(":memory:", &m_db, flags | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

std::optional<SqlResult> LocalDB::sqlQuery(const std::string& text, const std::vector<SqlValue>& values) {
    if (!m_db) throw platform::ProgrammingError("Local DB not available in LocalDB.query");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, text.c_str(), static_cast<int>(text.size()), &st, nullptr) != SQLITE_OK || !st) {
        if (st) sqlite3_finalize(st);
        return std::nullopt;
    }
    std::optional<SqlResult> out;
    if (bindAll(st, values)) {
        SqlResult res;
        std::vector<SqlRow> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            SqlRow row;
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) row.emplace(sqlite3_column_name(st, c), columnValue(st, c));
            rows.push_back(std::move(row));
        }
        if (rc == SQLITE_DONE) {
            res.complete = true;
            if (!rows.empty()) res.data = std::move(rows);
            res.lastInsertRowID = sqlite3_last_insert_rowid(m_db);
            out = std::move(res);
        }
    }
    sqlite3_finalize(st);
    return out;
}

bool LocalDB::sqlExecute(const std::string& text, const std::vector<SqlValue>& values) {
    return sqlQuery(text, values).has_value();
}

int LocalDB::getDataStructVersion() {
    auto r = sqlQuery(std::string("SELECT int_val FROM ") + DB_CTRL_TABLE + " WHERE name = ?",
                      {std::string(DB_KEY_DATA_STRUCT_VERSION)});
    if (!r || !r->data || r->data->empty()) return 0;
    const auto it = r->data->front().find("int_val");
    if (it == r->data->front().end()) return 0;
    if (const auto* n = std::get_if<int64_t>(&it->second)) return static_cast<int32_t>(*n);
    return 0;
}

void LocalDB::setDataStructVersion() {
    const std::vector<SqlValue> vals{std::to_string(DB_VALUE_DATA_STRUCT_VERSION),
                                     int64_t{DB_VALUE_DATA_STRUCT_VERSION}, std::string(DB_KEY_DATA_STRUCT_VERSION)};
    sqlExecute(std::string("UPDATE ") + DB_CTRL_TABLE + " SET str_val = ?, int_val = ? WHERE name = ?", vals);
    sqlExecute(std::string("INSERT INTO ") + DB_CTRL_TABLE +
                   " (name, str_val, int_val) SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM " + DB_CTRL_TABLE +
                   " WHERE name = ?)",
               {std::string(DB_KEY_DATA_STRUCT_VERSION), std::to_string(DB_VALUE_DATA_STRUCT_VERSION),
                int64_t{DB_VALUE_DATA_STRUCT_VERSION}, std::string(DB_KEY_DATA_STRUCT_VERSION)});
}

void LocalDB::initOrUpdateTables(int fromVersion) {
    auto create = [this](const BaseOrmObj& row, bool startup) {
        sqlExecute(row.tableCreateSql());
        if (!startup) return;
        for (const auto& s : row.genStartupDataSqls()) sqlExecute(s);
    };
    // Each step falls through to the next, from the stored version on.
    switch (fromVersion) {
        case 0:
            create(DbInfoCore(), true);
            [[fallthrough]];
        case 1:
            create(SnInfoFriend(), true);
            create(SnInfoR(), false);
            [[fallthrough]];
        case 2:
            create(DbInfoScore(), true);
            [[fallthrough]];
        case 3:
            create(SnPhoto(), false);
            [[fallthrough]];
        case 4:
            create(SnCoolDown(), false);
            break;
        default:
            break;
    }
    setDataStructVersion();
}

}  // namespace engine
