#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Transactions/Transaction.h"

namespace engine {

/// Reports one cross-promotion action of an offer to the server. An action
/// name outside the table makes no call: the manager drops it unperformed.
class TCrossPromoAction : public Transaction {
public:
    static constexpr const char* VIEW = "view";
    static constexpr const char* ACCEPT = "accept";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* VIEW_CONGRATULATIONS_ON_COMPLETE = "view_congratulations_on_complete";
    static constexpr const char* VIEW_CONGRATULATIONS_ON_REWARD = "view_congratulations_on_reward";
    static constexpr const char* VIEW_CONGRATULATIONS_ON_PARTIAL_REWARD = "view_congratulations_on_partial_reward";

    TCrossPromoAction(const std::string& action, std::string offerId,
                      std::function<void(const Json&)> callback = nullptr);
    void perform() override;

protected:
    void onComplete(const Json& data) override {
        if (m_callback) m_callback(data);
    }

private:
    std::string m_call;
    std::vector<std::string> m_extra;  // arguments after the offer id
    std::string m_offerId;
    std::function<void(const Json&)> m_callback;
};

}  // namespace engine
