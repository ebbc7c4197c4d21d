#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/SnRelationObj.h"

namespace engine {

/// One relation of a local user (`qid`) to a friend (`f_qid`) in `sn_info_r`.
class SnInfoR : public SnRelationObj {
public:
    static SnInfoR& shared_instance();

    /// Throws "fail to get my qid", "fail to get friend qid" or "invalid
    /// update time stamp" (time not above 0) before changing anything.
    void update(const std::string& owner, const std::string& friendQid, double time);
    std::vector<std::shared_ptr<SnInfoR>> getAllFromDB(const std::string& owner) const;
    std::string tableName() const override { return "sn_info_r"; }

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;
};

}  // namespace engine
