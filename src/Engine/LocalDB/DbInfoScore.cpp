/*
 * Maps score rows, one per qid, between table score and objects. The general columns ext_1 to
 * ext_4 hold the achievement points and the three trophy counts, so the column list, the save
 * statements and the loader must agree on that mapping. Saving picks its statement by id, and
 * loading reads the whole table.
 */
#include "Engine/LocalDB/DbInfoScore.h"

namespace engine {

DbInfoScore& DbInfoScore::shared_instance() {
    static DbInfoScore s;
    return s;
}

const ColsDesc& DbInfoScore::dataColsDesc() const {
    static const ColsDesc cols{{"id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"},
                               {"qid", "TEXT", "UNIQUE NOT NULL"},
                               {"weekly_high_score", "INTEGER", "DEFAULT -1"},
                               {"kalith_collect", "INTEGER", "DEFAULT -1"},
                               {"ext_1", "INTEGER", "DEFAULT -1"},
                               {"ext_2", "INTEGER", "DEFAULT -1"},
                               {"ext_3", "INTEGER", "DEFAULT -1"},
                               {"ext_4", "INTEGER", "DEFAULT -1"},
                               {"ext_5", "INTEGER", "DEFAULT -1"}};
    return cols;
}

SqlStatement DbInfoScore::saveToDBSql() const {
    std::vector<SqlValue> v;
    // Nine is the longest case: id, qid and seven integers. An insert leaves out the id and binds
    // eight.
    v.reserve(9);
    if (writeMode() != std::string(INSERT)) v.emplace_back(int64_t{id});
    v.emplace_back(qid);
    // The order follows the column list, with achievement_point going to ext_1 and the trophies to
    // ext_2 to ext_4. The closing -1 fills ext_5, which has no field.
    for (int32_t n : {weekly_high_score, kalith_collect, achievement_point, trophy_1st, trophy_2nd, trophy_3rd, -1})
        v.emplace_back(int64_t{n});
    // Because qid is unique, inserting a qid that is already stored replaces the old row, and the
    // object receives the new row's id.
    if (writeMode() == std::string(INSERT))
        return {
            "INSERT OR REPLACE INTO score (qid, weekly_high_score, kalith_collect, ext_1, ext_2, ext_3, ext_4, "
            "ext_5) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            std::move(v)};
    return {
        "INSERT OR REPLACE INTO score (id, qid, weekly_high_score, kalith_collect, ext_1, ext_2, ext_3, ext_4, "
        "ext_5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        std::move(v)};
}

std::vector<SqlStatement> DbInfoScore::genStartupDataSqls() const {
    // The listed counters start at 0 instead of the column default -1; ext_5 is not listed and
    // keeps -1.
    return {
        {"INSERT INTO score (qid, weekly_high_score, kalith_collect, ext_1, ext_2, ext_3, ext_4) VALUES (?, 0, 0, "
         "0, 0, 0, 0)",
         {std::string("LOCAL_DEVICE")}}};
}

std::vector<std::shared_ptr<DbInfoScore>> DbInfoScore::getAllFromDB(const std::string& /*owner*/) const {
    std::vector<std::shared_ptr<DbInfoScore>> out;
    // No owner filter and no bound values: rows of every qid are returned.
    for (const auto& row : loadRows({getAllFromDBSql(), {}})) {
        auto rid = colInt(row, "id");
        auto q = colText(row, "qid");
        auto w = colInt(row, "weekly_high_score");
        auto k = colInt(row, "kalith_collect");
        auto a = colInt(row, "ext_1");
        auto t1 = colInt(row, "ext_2");
        auto t2 = colInt(row, "ext_3");
        auto t3 = colInt(row, "ext_4");
        // A NULL in any of the integer columns read here makes colInt give nullopt, and the row is
        // skipped.
        if (!rid || !q || !w || !k || !a || !t1 || !t2 || !t3) continue;
        auto o = std::make_shared<DbInfoScore>();
        o->id = *rid;
        o->qid = *q;
        o->weekly_high_score = *w;
        o->kalith_collect = *k;
        o->achievement_point = *a;
        o->trophy_1st = *t1;
        o->trophy_2nd = *t2;
        o->trophy_3rd = *t3;
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace engine
