#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/BaseOrmObj.h"

namespace engine {

/// One known user (a friend or the player) in `sn_info_friend`, shared by
/// every local user; the display name is stored percent-escaped.
class SnInfoFriend : public BaseOrmObj {
public:
    static SnInfoFriend& shared_instance();

    /// Nothing changes for an empty qid.
    void setInfo(const std::string& qid, const std::string& uid, const std::string& name);
    /// The friends of `owner`: rows named by the owner's relation rows.
    std::vector<std::shared_ptr<SnInfoFriend>> getAllFromDB(const std::string& owner) const;
    std::shared_ptr<SnInfoFriend> getSingleFromDB(const std::string& qid) const;
    std::vector<SqlStatement> genStartupDataSqls() const override;
    std::string tableName() const override { return "sn_info_friend"; }

    const std::string& qid() const { return m_qid; }
    const std::string& uid() const { return m_uid; }
    const std::string& user_name() const { return m_user_name; }
    const std::string& photo_url() const { return m_photo_url; }

    /// UTF-8 bytes: letters, digits and @-_.*+/ stay, others become %XX.
    static std::string escapeName(const std::string& name);
    /// Every %XX back to its byte; anything else unchanged.
    static std::string unescapeName(const std::string& stored);

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;

private:
    static std::shared_ptr<SnInfoFriend> fromRow(const SqlRow& row);
    std::string m_qid, m_uid, m_user_name, m_photo_url;
};

}  // namespace engine
