/*
 * Asks the game server to compose a feed post and hands the answer to the social network, counting
 * each stage in the stats. perform() sends the call; then onComplete() shapes the answer with
 * pageFeed() and passes it on, or onFault() records the error.
 */
#include "Game/Virals/TFeedPublish.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/StatsManager.h"

namespace qrx {

TFeedPublish::TFeedPublish(std::string viralType, std::string creativeType, Json tokens, Json ontology, Json data,
                           std::optional<std::string> targetId)
    : m_viralType(std::move(viralType)),
      m_creativeType(std::move(creativeType)),
      m_tokens(std::move(tokens)),
      m_ontology(std::move(ontology)),
      m_data(std::move(data)),
      m_targetId(std::move(targetId)) {}

void TFeedPublish::perform() {
    engine::StatsManager::getInstance().count("viral", "init", m_viralType, m_creativeType);
    // A missing target id is sent as JSON null, which keeps the number of arguments constant.
    signedCall("FeedService.streamPublish", m_viralType, m_creativeType, m_tokens, m_ontology, m_data,
               m_targetId ? Json(*m_targetId) : Json());
}

// Works on its own copy and accepts any JSON: a null answer still yields both types and a feed
// object. auto_publish is overwritten even if the server sent true.
TFeedPublish::Json TFeedPublish::pageFeed(Json answer) const {
    if (!answer.is_object()) answer = Json::object();
    answer["viralType"] = m_viralType;
    answer["creativeType"] = m_creativeType;
    if (!answer.contains("feed") || !answer["feed"].is_object()) answer["feed"] = Json::object();
    answer["feed"]["auto_publish"] = false;
    return answer;
}

void TFeedPublish::onComplete(const Json& data) {
    // Counted when the answer arrives, before it is known whether the network is an
    // OrvexSocialNetwork; with another or none, the post goes no further.
    engine::StatsManager::getInstance().count("viral", "send", m_viralType, m_creativeType);
    const Json feed = pageFeed(data);
    auto sn = std::dynamic_pointer_cast<engine::OrvexSocialNetwork>(engine::GlobalEngine::socialNetwork);
    // Passing through text yields a plain nlohmann::json, whatever JSON type the transaction uses.
    if (sn) sn->orvexStreamPublish(nlohmann::json::parse(feed.dump()));
}

void TFeedPublish::onFault(int code, const std::string& message) {
    engine::StatsManager::getInstance().count("viral", "fail_content", m_viralType, m_creativeType,
                                              std::to_string(code), message);
}

}  // namespace qrx
