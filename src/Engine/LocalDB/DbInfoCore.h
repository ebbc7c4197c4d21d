/*
 * Declares the row type for named values, which are changed in memory and reach the database only
 * through the inherited save methods. The read accessors and setters work on private fields, while
 * the table name, columns and save statement plug into the statement building of the base class.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/BaseOrmObj.h"

namespace engine {

/// One named value of one owner (a user id or "APP_SHARE") in table `core`,
/// with a text, an integer and a number slot.
class DbInfoCore : public BaseOrmObj {
public:
    static DbInfoCore& shared_instance();

    std::vector<std::shared_ptr<DbInfoCore>> getAllFromDB(const std::string& owner) const;
    std::vector<SqlStatement> genStartupDataSqls() const override;
    std::string tableName() const override { return "core"; }

    const std::string& qid() const { return m_qid; }
    const std::string& name() const { return m_name; }
    const std::string& str_val() const { return m_str_val; }
    int32_t int_val() const { return m_int_val; }
    double num_val() const { return m_num_val; }

    void setStrValue(const std::string& owner, const std::string& key, const std::string& v);
    void setIntValue(const std::string& owner, const std::string& key, int32_t v);
    void setNumValue(const std::string& owner, const std::string& key, double v);
    // The update methods keep owner and key, so they suit an object that was loaded or already
    // set. None of them saves.
    void updateStrValue(const std::string& v) { m_str_val = v; }
    void updateIntValue(int32_t v) { m_int_val = v; }
    void updateNumValue(double v) { m_num_val = v; }

protected:
    const ColsDesc& dataColsDesc() const override;
    SqlStatement saveToDBSql() const override;

private:
    std::string m_qid, m_name, m_str_val;
    int32_t m_int_val = 0;
    double m_num_val = 0;
};

}  // namespace engine
