/*
 * Builds and reads the SQL rows that hold one owner's send times for one friend. An update runs
 * the shared relation check first and then sets a single time, and a save binds the shared columns
 * followed by the thirteen cool-down columns. Loading goes the other way and leaves out a row as
 * soon as one needed column can't be read.
 */
#include "Engine/LocalDB/SnCoolDown.h"

namespace engine {

SnCoolDown& SnCoolDown::shared_instance() {
    static SnCoolDown s;
    return s;
}

const ColsDesc& SnCoolDown::dataColsDesc() const {
    static const ColsDesc cols = [] {
        ColsDesc c{{"id", "INTEGER", "PRIMARY KEY AUTOINCREMENT"},
                   {"qid", "TEXT", "NOT NULL"},
                   {"f_qid", "TEXT", ""},
                   {"cd_myst", "NUMBER", "DEFAULT 0"},
                   {"cd_energy", "NUMBER", "DEFAULT 0"},
                   {"cd_invite", "NUMBER", "DEFAULT 0"}};
        // Appends cd_ext_1 to cd_ext_10. The insert in saveToDBSql and the loop in getAllFromDB
        // spell out the same names, so all three must change together.
        for (int i = 1; i <= 10; ++i) c.push_back({"cd_ext_" + std::to_string(i), "NUMBER", "DEFAULT 0"});
        c.push_back({"info_ts", "NUMBER", ""});
        c.push_back({"hidden", "TEXT", ""});
        c.push_back({"hidden_reason", "TEXT", ""});
        return c;
    }();
    return cols;
}

void SnCoolDown::updateCoolDownMyst(const std::string& owner, const std::string& friendQid, double time) {
    // Must come first: it throws on bad input, and the cool-down value then stays as it was.
    setRelation(owner, friendQid, time, true);
    m_cd_myst = time;
}

void SnCoolDown::updateCoolDownMystBonus(const std::string& owner, const std::string& friendQid, double time) {
    setRelation(owner, friendQid, time, true);
    // Slot 0 is column cd_ext_1, the one cd_myst_bonus() returns.
    m_cd_ext[0] = time;
}

SqlStatement SnCoolDown::saveToDBSql() const {
    static const std::string cols = std::string(RELATION_COLS) +
                                    ", cd_myst, cd_energy, cd_invite, cd_ext_1, cd_ext_2, cd_ext_3, cd_ext_4, "
                                    "cd_ext_5, cd_ext_6, cd_ext_7, cd_ext_8, cd_ext_9, cd_ext_10";
    const bool insert = writeMode() == std::string(INSERT);
    std::vector<SqlValue> v;
    // Room for the longer form: id, 5 shared columns, 3 named times and 10 extras make 19; an
    // insert binds 18.
    v.reserve(19);
    bindRelation(v, !insert);
    // Values are bound by position, so this order must match `cols`.
    for (double d : {m_cd_myst, m_cd_energy, m_cd_invite}) v.emplace_back(d);
    for (double d : m_cd_ext) v.emplace_back(d);
    if (insert) return {"INSERT INTO sn_cool_down (" + cols + ") VALUES (" + marks(v.size()) + ")", std::move(v)};
    return {"INSERT OR REPLACE INTO sn_cool_down (id, " + cols + ") VALUES (" + marks(v.size()) + ")", std::move(v)};
}

std::vector<std::shared_ptr<SnCoolDown>> SnCoolDown::getAllFromDB(const std::string& owner) const {
    std::vector<std::shared_ptr<SnCoolDown>> out;
    for (const auto& row : loadRows(getUserAllFromDBSql(owner))) {
        auto m = colNum(row, "cd_myst");
        auto e = colNum(row, "cd_energy");
        auto in = colNum(row, "cd_invite");
        if (!m || !e || !in) continue;
        auto o = std::make_shared<SnCoolDown>();
        // Fills a fresh object, so a row rejected here or below leaves nothing behind in the
        // result.
        if (!o->readRelation(row)) continue;
        bool ok = true;
        for (int i = 0; i < 10 && ok; ++i) {
            auto x = colNum(row, "cd_ext_" + std::to_string(i + 1));
            if (x)
                o->m_cd_ext[static_cast<size_t>(i)] = *x;
            else
                ok = false;
        }
        if (!ok) continue;
        o->m_cd_myst = *m;
        o->m_cd_energy = *e;
        o->m_cd_invite = *in;
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace engine
