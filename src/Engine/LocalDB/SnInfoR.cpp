#include "Engine/LocalDB/SnInfoR.h"

#include <cmath>
#include <stdexcept>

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
    if (owner.empty()) throw std::invalid_argument("fail to get my qid");
    if (friendQid.empty()) throw std::invalid_argument("fail to get friend qid");
    if (std::isnan(time) || time <= 0) throw std::invalid_argument("invalid update time stamp");
    m_qid = owner;
    m_f_qid = friendQid;
    m_info_ts = time;
}

SqlStatement SnInfoR::saveToDBSql() const {
    const bool insert = writeMode() == std::string(INSERT);
    std::vector<SqlValue> v;
    v.reserve(6);
    if (!insert) v.emplace_back(int64_t{id});
    v.emplace_back(m_qid);
    v.emplace_back(m_f_qid);
    v.emplace_back(m_info_ts);
    v.emplace_back(m_hidden);
    v.emplace_back(m_hidden_reason);
    if (insert)
        return {"INSERT INTO sn_info_r (qid, f_qid, info_ts, hidden, hidden_reason) VALUES (?, ?, ?, ?, ?)",
                std::move(v)};
    return {
        "INSERT OR REPLACE INTO sn_info_r (id, qid, f_qid, info_ts, hidden, hidden_reason) VALUES (?, ?, ?, ?, "
        "?, ?)",
        std::move(v)};
}

std::vector<std::shared_ptr<SnInfoR>> SnInfoR::getAllFromDB(const std::string& owner) const {
    std::vector<std::shared_ptr<SnInfoR>> out;
    for (const auto& row : loadRows(getUserAllFromDBSql(owner))) {
        auto rid = colInt(row, "id");
        auto q = colText(row, "qid");
        auto f = colText(row, "f_qid");
        auto h = colText(row, "hidden");
        auto hr = colText(row, "hidden_reason");
        if (!rid || !q || !f || !h || !hr) continue;
        auto o = std::make_shared<SnInfoR>();
        o->id = *rid;
        o->m_qid = *q;
        o->m_f_qid = *f;
        o->m_hidden = *h;
        o->m_hidden_reason = *hr;
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace engine
