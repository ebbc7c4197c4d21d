/*
 * Holds the checks, binding and reading that the relation tables have in common. Derived classes
 * call setRelation before changing their own fields, and bindRelation before binding their own
 * columns.
 */
#include "Engine/LocalDB/SnRelationObj.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void SnRelationObj::setRelation(const std::string& owner, const std::string& friendQid, double time, bool zeroAllowed) {
    if (owner.empty()) throw std::invalid_argument("fail to get my qid");
    if (friendQid.empty()) throw std::invalid_argument("fail to get friend qid");
    // NaN needs its own test because every comparison with it is false.
    if (std::isnan(time) || time < 0 || (time == 0 && !zeroAllowed))
        throw std::invalid_argument("invalid update time stamp");
    m_qid = owner;
    m_f_qid = friendQid;
    m_info_ts = time;
}

void SnRelationObj::bindRelation(std::vector<SqlValue>& v, bool withId) const {
    // The id goes first, matching the replace statements, which list it ahead of RELATION_COLS.
    if (withId) v.emplace_back(int64_t{id});
    v.emplace_back(m_qid);
    v.emplace_back(m_f_qid);
    v.emplace_back(m_info_ts);
    v.emplace_back(m_hidden);
    v.emplace_back(m_hidden_reason);
}

bool SnRelationObj::readRelation(const SqlRow& row) {
    auto rid = colInt(row, "id");
    auto q = colText(row, "qid");
    auto f = colText(row, "f_qid");
    auto h = colText(row, "hidden");
    auto hr = colText(row, "hidden_reason");
    // Tested before the first assignment, so a rejected row leaves the object unchanged.
    if (!rid || !q || !f || !h || !hr) return false;
    id = *rid;
    m_qid = *q;
    m_f_qid = *f;
    m_hidden = *h;
    m_hidden_reason = *hr;
    return true;
}

// Gives "?, ?, ?" for 3 and an empty string for 0.
std::string SnRelationObj::marks(size_t n) {
    std::string m;
    for (size_t i = 0; i < n; ++i) m += i ? ", ?" : "?";
    return m;
}

}  // namespace engine
