#pragma once
#include <optional>
#include <string>

#include "Engine/Transactions/Transaction.h"

namespace qrx {

/// One feed post composed by the game server ("FeedService.streamPublish":
/// viral type, creative type, tokens, ontology, data, target id) and handed
/// to the page through the social layer, never published automatically.
class TFeedPublish : public engine::Transaction {
public:
    TFeedPublish(std::string viralType, std::string creativeType, Json tokens, Json ontology = nullptr,
                 Json data = nullptr, std::optional<std::string> targetId = std::nullopt);
    void perform() override;
    bool isCorvaneWhiteListed() const override { return true; }
    /// The answer as the page gets it ("viralType", "creativeType", feed
    /// "auto_publish" false).
    Json pageFeed(Json answer) const;

    std::string m_viralType, m_creativeType;
    Json m_tokens, m_ontology, m_data;
    std::optional<std::string> m_targetId;

protected:
    void onComplete(const Json& data) override;
    void onFault(int code, const std::string& message) override;
};

}  // namespace qrx
