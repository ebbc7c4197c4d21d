/*
 * Stores named values in table core and reads them back as objects. A setter fills the fields in
 * memory, and the inherited saveToDB then writes them with the statement chosen here by id.
 * getAllFromDB goes the other way, turning each readable row of one owner into a new object that
 * carries its row id, so saving it again replaces that row.
 */
#include "Engine/LocalDB/DbInfoCore.h"

namespace engine {

DbInfoCore& DbInfoCore::shared_instance() {
    // Created on first use and not owned by a shared_ptr, so saveToDBLater cannot be used on this
    // instance.
    static DbInfoCore s;
    return s;
}

const ColsDesc& DbInfoCore::dataColsDesc() const {
    // The names must match those in the save statements and in getAllFromDB, which looks columns
    // up by name.
    static const ColsDesc cols{{"id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"},
                               {"qid", "TEXT", "NOT NULL"},
                               {"name", "TEXT", "NOT NULL"},
                               {"str_val", "TEXT", ""},
                               {"int_val", "INTEGER", "DEFAULT 0"},
                               {"num_val", "NUMBER", "DEFAULT 0"},
                               {"ts", "NUMBER", "DEFAULT 0"}};
    return cols;
}

SqlStatement DbInfoCore::saveToDBSql() const {
    // Converting to std::string compares the text, not the pointers. The bound values must follow
    // the order of the column list.
    if (writeMode() == std::string(INSERT))
        return {"INSERT INTO core (qid, name, str_val, int_val, num_val) VALUES (?, ?, ?, ?, ?)",
                {m_qid, m_name, m_str_val, int64_t{m_int_val}, m_num_val}};
    // Replacing removes the row with this id and inserts a new one, so ts, which is not listed,
    // returns to its default 0.
    return {"INSERT OR REPLACE INTO core (id, qid, name, str_val, int_val, num_val) VALUES (?, ?, ?, ?, ?, ?)",
            {int64_t{id}, m_qid, m_name, m_str_val, int64_t{m_int_val}, m_num_val}};
}

std::vector<SqlStatement> DbInfoCore::genStartupDataSqls() const {
    // Only when missing: a migration that runs again must not add a second
    // current-user row.
    return {
        {"INSERT INTO core (qid, name, str_val) SELECT ?, ?, ? WHERE NOT EXISTS "
         "(SELECT 1 FROM core WHERE qid = ? AND name = ?)",
         {std::string("APP_SHARE"), std::string("CUR_USER"), std::string("LOCAL_DEVICE"), std::string("APP_SHARE"),
          std::string("CUR_USER")}}};
}

std::vector<std::shared_ptr<DbInfoCore>> DbInfoCore::getAllFromDB(const std::string& owner) const {
    std::vector<std::shared_ptr<DbInfoCore>> out;
    for (const auto& row : loadRows(getUserAllFromDBSql(owner))) {
        auto rid = colInt(row, "id");
        auto q = colText(row, "qid");
        auto n = colText(row, "name");
        auto s = colText(row, "str_val");
        auto i = colInt(row, "int_val");
        auto d = colNum(row, "num_val");
        // One unusable column drops the whole row. A NULL int_val does so, whereas a NULL str_val
        // reads as empty text and a NULL num_val as 0.
        if (!rid || !q || !n || !s || !i || !d) continue;
        auto o = std::make_shared<DbInfoCore>();
        o->id = *rid;
        o->m_qid = *q;
        o->m_name = *n;
        o->m_str_val = *s;
        o->m_int_val = *i;
        o->m_num_val = *d;
        out.push_back(std::move(o));
    }
    return out;
}

// Each of the three setters changes one value slot and leaves the other two and the id alone. On a
// loaded object, a new owner or key therefore renames the existing row at the next save.
void DbInfoCore::setStrValue(const std::string& owner, const std::string& key, const std::string& v) {
    m_qid = owner;
    m_name = key;
    m_str_val = v;
}
void DbInfoCore::setIntValue(const std::string& owner, const std::string& key, int32_t v) {
    m_qid = owner;
    m_name = key;
    m_int_val = v;
}
void DbInfoCore::setNumValue(const std::string& owner, const std::string& key, double v) {
    m_qid = owner;
    m_name = key;
    m_num_val = v;
}

}  // namespace engine
