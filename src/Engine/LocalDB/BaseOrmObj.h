#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/LocalDB/LocalDB.h"

namespace engine {

/// One column description: name, declared type, constraint (may be empty).
/// A description with fewer than three parts is a table definition fault.
using ColDesc = std::vector<std::string>;
using ColsDesc = std::vector<ColDesc>;

/// One table row held in memory. A row type names its table and columns and
/// gives its save statement; the base builds the create and select
/// statements and writes the row now or through the write-behind queue.
class BaseOrmObj : public std::enable_shared_from_this<BaseOrmObj> {
public:
    static constexpr const char* INSERT = "INSERT";
    static constexpr const char* UPDATE = "UPDATE";

    virtual ~BaseOrmObj() = default;

    /// -1: not yet stored; positive: the stored row's id; anything else is invalid.
    int32_t id = -1;
    bool inDelayWritingQueue() const { return m_in_delay_writing_queue; }

    /// Writes the row now. Throws ProgrammingError "Error Detecting Db writing
    /// mode" for an invalid id and "Error Insert new orm object" when an
    /// insert fails. Answers false when a replace failed (logged).
    bool saveToDB();
    /// Hands the row to the write-behind queue once; never touches the database.
    void saveToDBLater();

    std::string tableCreateSql() const;
    virtual std::vector<SqlStatement> genStartupDataSqls() const { return {}; }
    virtual std::string tableName() const;

    /// The queue clears the mark when the entry leaves it, written or not.
    void clearDelayWritingMark() { m_in_delay_writing_queue = false; }

protected:
    virtual const ColsDesc& dataColsDesc() const;
    virtual SqlStatement saveToDBSql() const;
    std::string getAllFromDBSql() const;
    virtual SqlStatement getUserAllFromDBSql(const std::string& owner) const;
    /// "INSERT" or "UPDATE" from the id; throws on an invalid id.
    const char* writeMode() const;

    // Typed reads of one result column; nullopt when the value cannot be taken.
    static std::optional<int32_t> colInt(const SqlRow& row, const std::string& name);
    static std::optional<double> colNum(const SqlRow& row, const std::string& name);
    /// NULL reads as the empty text.
    static std::optional<std::string> colText(const SqlRow& row, const std::string& name);
    /// Rows of a load statement; empty when it fails.
    static std::vector<SqlRow> loadRows(const SqlStatement& s);

private:
    bool m_in_delay_writing_queue = false;
};

}  // namespace engine
