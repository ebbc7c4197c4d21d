#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Singleton.h"

struct sqlite3;

namespace engine {

/// One bound value: NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;
/// One result row: column name to value.
using SqlRow = std::map<std::string, SqlValue>;

/// A statement with its positional parameters; values are always bound.
struct SqlStatement {
    std::string text;
    std::vector<SqlValue> values;
};

/// What a statement gave: its rows (absent when it gave none), whether it ran
/// to its end, and the row id of the last insert.
struct SqlResult {
    std::optional<std::vector<SqlRow>> data;
    bool complete = false;
    int64_t lastInsertRowID = 0;
};

/// The device's local SQL database "Game.db" in application storage. One
/// synchronous connection for the process, opened and migrated to the
/// current schema version on first use.
class LocalDB : public platform::Singleton<LocalDB> {
public:
    static constexpr const char* DB_FILE_NAME = "Game.db";
    static constexpr const char* DB_CTRL_TABLE = "control_table";
    static constexpr const char* DB_KEY_DATA_STRUCT_VERSION = "DATA_STRUCT_VERSION";
    static constexpr int DB_VALUE_DATA_STRUCT_VERSION = 5;

    ~LocalDB();
    /// The instance, made on first use (construction only happens here).
    static LocalDB& getInstance() {
        if (!hasInstance()) setInstance(std::unique_ptr<LocalDB>(new LocalDB()));
        return Singleton::getInstance();
    }

    /// Runs one statement; nothing on any failure (no log, no throw). Throws
    /// only when no connection exists.
    std::optional<SqlResult> sqlQuery(const std::string& text, const std::vector<SqlValue>& values = {});
    std::optional<SqlResult> sqlQuery(const SqlStatement& s) { return sqlQuery(s.text, s.values); }
    /// Same, dropping the result; answers whether the statement ran to its end.
    bool sqlExecute(const std::string& text, const std::vector<SqlValue>& values = {});
    bool sqlExecute(const SqlStatement& s) { return sqlExecute(s.text, s.values); }

    /// The stored schema version (0 when unreadable).
    int getDataStructVersion();
    /// Writes the current version into every version row, adding one if none.
    void setDataStructVersion();

    /// Where the file lives.
    static std::filesystem::path dbPath();
    /// Whether the file was unusable at opening and a fresh database replaced it.
    bool openedFresh() const { return m_openedFresh; }
    /// How long a statement waits for another process's write to end (two
    /// desktop instances share one file) before it fails: longer than a
    /// commit, short enough not to stall a frame for long.
    static constexpr int BUSY_TIMEOUT_MS = 250;

protected:
    LocalDB();
    friend class platform::Singleton<LocalDB>;

private:
    void open();
    void initOrUpdateTables(int fromVersion);
    bool checkUsable();
    bool openAt(const std::string& path, int flags);
    void openInMemory(int flags);
    /// Whether the file was fresh (no page yet): it is left at sync off.
    bool useWriteAheadLog();
    sqlite3* m_db = nullptr;
    /// The database had no page when opened (found by checkUsable).
    bool m_noPageYet = false;
    bool m_openedFresh = false;
};

}  // namespace engine
