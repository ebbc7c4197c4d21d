#pragma once
#include <string>
#include <vector>

#include "Engine/LocalDB/BaseOrmObj.h"

namespace engine {

/// A row of one local user's (`qid`) relation to a friend (`f_qid`): the
/// columns `sn_info_r` and `sn_cool_down` share.
class SnRelationObj : public BaseOrmObj {
public:
    static constexpr const char* YES = "yes";
    static constexpr const char* NO = "no";
    static constexpr const char* INVALID = "invalid";

    const std::string& qid() const { return m_qid; }
    const std::string& f_qid() const { return m_f_qid; }
    double info_ts() const { return m_info_ts; }
    const std::string& hidden() const { return m_hidden; }
    const std::string& hidden_reason() const { return m_hidden_reason; }

protected:
    /// "qid, f_qid, info_ts, hidden, hidden_reason", the order bindRelation writes.
    static constexpr const char* RELATION_COLS = "qid, f_qid, info_ts, hidden, hidden_reason";

    /// Throws "fail to get my qid", "fail to get friend qid" or "invalid update
    /// time stamp" (NaN, negative, or 0 unless `zeroAllowed`) before changing anything.
    void setRelation(const std::string& owner, const std::string& friendQid, double time, bool zeroAllowed);
    /// The row's id (for a replace) and the shared columns.
    void bindRelation(std::vector<SqlValue>& v, bool withId) const;
    /// Takes the id and the shared columns of a loaded row; false when one is missing.
    bool readRelation(const SqlRow& row);
    static std::string marks(size_t n);

private:
    std::string m_qid, m_f_qid;
    double m_info_ts = 0;
    std::string m_hidden, m_hidden_reason;
};

}  // namespace engine
