/*
 * Stores which friends belong to which local user, using the shared relation columns and nothing
 * more. Checking, binding and reading are left to the base class; the code here adds the table's
 * columns and its two write statements. The friend and photo loaders join on these rows to find an
 * owner's friends.
 */
#include "Engine/LocalDB/SnInfoR.h"

namespace engine {

SnInfoR& SnInfoR::shared_instance() {
    static SnInfoR s;
    return s;
}

const ColsDesc& SnInfoR::dataColsDesc() const {
    static const ColsDesc cols{{"id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"},
                               {"qid", "TEXT", "NOT NULL"},
                               {"f_qid", "TEXT", ""},
                               {"info_ts", "NUMBER", ""},
                               {"hidden", "TEXT", ""},
                               {"hidden_reason", "TEXT", ""}};
    return cols;
}

void SnInfoR::update(const std::string& owner, const std::string& friendQid, double time) {
    // False refuses a time of 0, which the cool-down updates accept.
    setRelation(owner, friendQid, time, false);
}

SqlStatement SnInfoR::saveToDBSql() const {
    const bool insert = writeMode() == std::string(INSERT);
    std::vector<SqlValue> v;
    // The id and the five relation columns; an insert leaves the id for the database to assign.
    v.reserve(6);
    bindRelation(v, !insert);
    // In both returns marks(v.size()) is evaluated before v is moved from, because a braced list
    // is evaluated left to right.
    if (insert)
        return {std::string("INSERT INTO sn_info_r (") + RELATION_COLS + ") VALUES (" + marks(v.size()) + ")",
                std::move(v)};
    return {
        std::string("INSERT OR REPLACE INTO sn_info_r (id, ") + RELATION_COLS + ") VALUES (" + marks(v.size()) + ")",
        std::move(v)};
}

std::vector<std::shared_ptr<SnInfoR>> SnInfoR::getAllFromDB(const std::string& owner) const {
    std::vector<std::shared_ptr<SnInfoR>> out;
    for (const auto& row : loadRows(getUserAllFromDBSql(owner))) {
        auto o = std::make_shared<SnInfoR>();
        if (o->readRelation(row)) out.push_back(std::move(o));
    }
    return out;
}

}  // namespace engine
