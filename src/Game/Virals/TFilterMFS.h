#pragma once
#include <functional>
#include <string>

#include "Engine/Transactions/Transaction.h"
#include "Game/Managers/Viral/MFSManager.h"

namespace qrx {

/// The friend filter of the game server: "DataServicesService.filterMFS"
/// (player level as text, list type). Its answer goes to `onAnswer`;
/// faults answer nothing (the buffer's time-out covers them).
class TFilterMFS : public engine::Transaction {
public:
    static constexpr const char* GIFT = "gift";
    static constexpr const char* INVITE = "invite";
    static constexpr const char* PRESELECTED_GIFT = "preselected_gift";
    static constexpr const char* PRESELECTED_INVITE = "preselected_invite";

    explicit TFilterMFS(std::string type = GIFT, std::function<void(const FriendAnswer&)> onAnswer = {});
    void perform() override;
    bool isCorvaneWhiteListed() const override { return true; }
    /// A server answer as groups ({"name", "qids"}; other entries skipped).
    static FriendAnswer parse(const Json& data);

    std::string m_request_type;

protected:
    void onComplete(const Json& data) override;

private:
    std::function<void(const FriendAnswer&)> m_onAnswer;
};

}  // namespace qrx
