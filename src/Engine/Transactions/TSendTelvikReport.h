#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "Engine/Transactions/Transaction.h"

namespace engine {

/// One batch of performance reports as one signed server call.
class TSendTelvikReport : public Transaction {
public:
    explicit TSendTelvikReport(Json reports) : m_reports(std::move(reports)) {
        setCanPerform(m_reports.is_array() && !m_reports.empty());
    }
    void perform() override { signedCall("CommonService.sendTelvikReport", m_reports); }
    bool isFaultable() const override { return false; }
    const Json& reports() const { return m_reports; }

private:
    Json m_reports;
};

}  // namespace engine
