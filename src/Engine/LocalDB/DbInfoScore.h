#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/BaseOrmObj.h"

namespace engine {

/// One user's leaderboard values in table `score` (one row per user id);
/// -1 means no value known.
class DbInfoScore : public BaseOrmObj {
public:
    static DbInfoScore& shared_instance();

    /// Every row of the table; the owner is not used.
    std::vector<std::shared_ptr<DbInfoScore>> getAllFromDB(const std::string& owner) const;
    std::vector<SqlStatement> genStartupDataSqls() const override;
    std::string tableName() const override { return "score"; }

    std::string qid;
    int32_t weekly_high_score = -1;
    int32_t kalith_collect = -1;
    int32_t achievement_point = -1;
    int32_t trophy_1st = -1;
    int32_t trophy_2nd = -1;
    int32_t trophy_3rd = -1;

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;
};

}  // namespace engine
