/*
 * Builds the SQL that rows share and moves them to and from the local database. The id decides how
 * a row is written: saveToDB asks writeMode, takes the statement from the row type's saveToDBSql,
 * and stores the new row id after an insert, so the next save of the same object is an update. The
 * create and select texts are both derived from dataColsDesc. Row types load through loadRows and
 * read each column with colInt, colNum or colText, where nullopt marks a value that cannot be
 * used.
 */
#include "Engine/LocalDB/BaseOrmObj.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/core/ProgrammingError.h"

namespace engine {

using platform::ProgrammingError;

// The id alone decides: -1 gives INSERT, 7 gives UPDATE, and 0 or -2 throws.
const char* BaseOrmObj::writeMode() const {
    if (id == -1) return INSERT;
    if (id > 0) return UPDATE;
    throw ProgrammingError("Error Detecting Db writing mode");
}

bool BaseOrmObj::saveToDB() {
    const std::string mode = writeMode();
    // Built while id still has its old value, because row types pick their statement from
    // writeMode too.
    const SqlStatement s = saveToDBSql();
    if (mode == INSERT) {
        auto r = LocalDB::getInstance().sqlQuery(s);
        if (!r || !r->complete) throw ProgrammingError("Error Insert new orm object");
        // Without this the id would stay -1 and the next save would insert a second time. A failed
        // insert throws before this point and leaves the id at -1.
        id = static_cast<int32_t>(r->lastInsertRowID);
    } else if (!LocalDB::getInstance().sqlExecute(s)) {
        // Kept from the log so a lost write can be traced.
        ErrorManager::addError("BaseOrmObj.saveToDB update of " + tableName() + " row " + std::to_string(id) +
                               " failed");
        // Cleared on failure as well, otherwise saveToDBLater would return early and the row could
        // not be queued again.
        m_in_delay_writing_queue = false;
        return false;
    }
    m_in_delay_writing_queue = false;
    return true;
}

void BaseOrmObj::saveToDBLater() {
    if (m_in_delay_writing_queue) return;
    // shared_from_this needs an object owned by a shared_ptr and throws std::bad_weak_ptr
    // otherwise. The mark is set afterwards, so a throw here leaves the row unmarked.
    ORMDelaySaveToDBQueue::getInstance().addOrmObj(shared_from_this());
    m_in_delay_writing_queue = true;
}

// These three defaults throw instead of being pure virtual, so a row type that lacks one still
// compiles and fails on first use.
std::string BaseOrmObj::tableName() const {
    throw ProgrammingError("getter function tableName of BaseOrmObj should be overrided");
}
const ColsDesc& BaseOrmObj::dataColsDesc() const {
    throw ProgrammingError("getter function dataColsDesc of BaseOrmObj should be overrided");
}
SqlStatement BaseOrmObj::saveToDBSql() const {
    throw ProgrammingError("getter function saveToDBSql of BaseOrmObj should be overrided");
}

std::string BaseOrmObj::tableCreateSql() const {
    const std::string name = tableName();
    const ColsDesc& cols = dataColsDesc();
    if (name.empty() || cols.empty())
        throw ProgrammingError("Error generating table create sql , check table defination!");
    std::string sql = "CREATE TABLE IF NOT EXISTS " + name + " (";
    for (size_t i = 0; i < cols.size(); ++i) {
        // The column number in the error texts counts from 0.
        const std::string at = std::to_string(i);
        const ColDesc& c = cols[i];
        if (c.size() < 2)
            throw ProgrammingError("Error generating table create sql , check table defination col " + at + " !");
        if (c[0].empty())
            throw ProgrammingError(
                "Error generating table create sql , a col must have a name, check table defination col " + at + " !");
        if (c[1].empty())
            throw ProgrammingError(
                "Error generating table create sql , a col must have a type, check table defination col " + at + " !");
        // The constraint may be absent here, while getAllFromDBSql insists on three parts.
        const std::string constraint = c.size() >= 3 ? c[2] : std::string();
        // The last column closes the list instead of adding a comma: columns a and b of type TEXT
        // without constraints end as "(a TEXT , b TEXT ) ".
        sql += c[0] + " " + c[1] + " " + constraint + (i + 1 < cols.size() ? ", " : ") ");
    }
    return sql;
}

std::string BaseOrmObj::getAllFromDBSql() const {
    const std::string name = tableName();
    const ColsDesc& cols = dataColsDesc();
    if (name.empty() || cols.empty())
        throw ProgrammingError("Error generating table select all sql , check table defination!");
    std::string sql = "SELECT ";
    for (size_t i = 0; i < cols.size(); ++i) {
        const std::string at = std::to_string(i);
        if (cols[i].size() < 3)
            throw ProgrammingError("Error generating table select all sql , check table defination col " + at + " !");
        if (cols[i][0].empty())
            throw ProgrammingError(
                "Error generating table select all sql , a col must have a name, check table defination col " + at +
                " !");
        sql += (i ? ", " : "") + cols[i][0];
    }
    return sql + " FROM " + name;
}

SqlStatement BaseOrmObj::getUserAllFromDBSql(const std::string& owner) const {
    // The owner is bound as a parameter, not joined into the text. The table must have a qid
    // column.
    return {getAllFromDBSql() + " WHERE qid = ?", {owner}};
}

std::optional<int32_t> BaseOrmObj::colInt(const SqlRow& row, const std::string& name) {
    const auto it = row.find(name);
    if (it == row.end()) return std::nullopt;
    if (const auto* n = std::get_if<int64_t>(&it->second)) return static_cast<int32_t>(*n);
    // Fractions are cut toward zero, so 3.9 reads as 3; NaN and infinity are refused. NULL and
    // text fall through to nullopt.
    if (const auto* d = std::get_if<double>(&it->second); d && std::isfinite(*d))
        return static_cast<int32_t>(static_cast<int64_t>(*d));
    return std::nullopt;
}

std::optional<double> BaseOrmObj::colNum(const SqlRow& row, const std::string& name) {
    const auto it = row.find(name);
    if (it == row.end()) return std::nullopt;
    if (const auto* n = std::get_if<int64_t>(&it->second)) return static_cast<double>(*n);
    if (const auto* d = std::get_if<double>(&it->second)) return *d;
    // NULL counts as 0 here, unlike in colInt, which gives nullopt.
    if (std::holds_alternative<std::monostate>(it->second)) return 0.0;
    return std::nullopt;
}

std::optional<std::string> BaseOrmObj::colText(const SqlRow& row, const std::string& name) {
    const auto it = row.find(name);
    if (it == row.end()) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (std::holds_alternative<std::monostate>(it->second)) return std::string();
    // An integer is accepted as its decimal text, 42 as "42"; a floating-point value is not.
    if (const auto* n = std::get_if<int64_t>(&it->second)) return std::to_string(*n);
    return std::nullopt;
}

std::vector<SqlRow> BaseOrmObj::loadRows(const SqlStatement& s) {
    auto r = LocalDB::getInstance().sqlQuery(s);
    // The caller cannot tell a failed query from one without rows.
    if (!r || !r->data) return {};
    return std::move(*r->data);
}

}  // namespace engine
