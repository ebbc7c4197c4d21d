#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/SnRelationObj.h"

namespace engine {

/// Per owner and friend, the device times (ms) of the last gifts sent, in
/// `sn_cool_down`.
class SnCoolDown : public SnRelationObj {
public:
    static SnCoolDown& shared_instance();

    /// Throws "fail to get my qid", "fail to get friend qid" or "invalid
    /// update time stamp" (NaN or negative; 0 clears) before changing anything.
    void updateCoolDownMyst(const std::string& owner, const std::string& friendQid, double time);
    void updateCoolDownMystBonus(const std::string& owner, const std::string& friendQid, double time);
    std::vector<std::shared_ptr<SnCoolDown>> getAllFromDB(const std::string& owner) const;
    std::string tableName() const override { return "sn_cool_down"; }

    double cd_myst() const { return m_cd_myst; }
    double cd_energy() const { return m_cd_energy; }
    double cd_invite() const { return m_cd_invite; }
    double cd_myst_bonus() const { return m_cd_ext[0]; }
    /// cd_ext_2 … cd_ext_10 (n from 2 to 10).
    double cd_ext(int n) const { return m_cd_ext.at(static_cast<size_t>(n - 1)); }

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;

private:
    double m_cd_myst = 0, m_cd_energy = 0, m_cd_invite = 0;
    std::array<double, 10> m_cd_ext{};
};

}  // namespace engine
