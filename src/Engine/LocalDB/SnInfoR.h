#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/BaseOrmObj.h"

namespace engine {

/// One relation of a local user (`qid`) to a friend (`f_qid`) in `sn_info_r`.
class SnInfoR : public BaseOrmObj {
public:
    static constexpr const char* YES = "yes";
    static constexpr const char* NO = "no";
    static constexpr const char* INVALID = "invalid";

    static SnInfoR& shared_instance();

    /// Throws "fail to get my qid", "fail to get friend qid" or "invalid
    /// update time stamp" (time not above 0) before changing anything.
    void update(const std::string& owner, const std::string& friendQid, double time);
    std::vector<std::shared_ptr<SnInfoR>> getAllFromDB(const std::string& owner) const;
    std::string tableName() const override { return "sn_info_r"; }

    const std::string& qid() const { return m_qid; }
    const std::string& f_qid() const { return m_f_qid; }
    double info_ts() const { return m_info_ts; }
    const std::string& hidden() const { return m_hidden; }
    const std::string& hidden_reason() const { return m_hidden_reason; }

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;

private:
    std::string m_qid, m_f_qid, m_hidden, m_hidden_reason;
    double m_info_ts = 0;
};

}  // namespace engine
