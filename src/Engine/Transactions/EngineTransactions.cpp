/*
 * Handles the server's replies to the engine's transactions and supplies the default social
 * network hooks. A session reply is spread over the blob loader, the idle queue and the cross
 * promotion manager before the caller hears of it; a neighbour reply is turned into a social
 * network request, and a neighbour bar reply is kept for listeners. The session and neighbour
 * request handlers ignore a null reply.
 */
#include "Engine/Transactions/EngineTransactions.h"

#include "Engine/CrossPromo/CrossPromoManager.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/FreezeManager.h"
#include "Engine/Managers/IdleTaskQueue.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Managers/SurveyIdleTask.h"
#include "Engine/Model/BlobDefinitions.h"
#include "Engine/Transactions/SocialNetworkHooks.h"
#include "QLocalization/ILocalizer.h"

namespace engine {

platform::Hook<std::string()>& SocialNetworkHooks::loggedInUserId() {
    // Until a hook is installed the user id is "0", and the session's blobs are loaded under it.
    static platform::Hook<std::string()> h{"SocialNetworkHooks.loggedInUserId", [] { return std::string("0"); }};
    return h;
}

SocialNetworkHooks::SendRequest& SocialNetworkHooks::sendRequest() {
    // The default does nothing, so the transaction can finish without a social network.
    static SendRequest h{"SocialNetworkHooks.sendRequest",
                         [](const std::vector<std::string>&, const std::string&, const std::string&, const std::string&,
                            const nlohmann::ordered_json&) {}};
    return h;
}

namespace {
std::string typeNameOf(const nlohmann::ordered_json& v) {
    switch (v.type()) {
        case nlohmann::ordered_json::value_t::object:
            return "Object";
        case nlohmann::ordered_json::value_t::array:
            return "Array";
        case nlohmann::ordered_json::value_t::string:
            return "String";
        case nlohmann::ordered_json::value_t::boolean:
            return "Boolean";
        case nlohmann::ordered_json::value_t::null:
            return "null";
        // Signed, unsigned and floating-point values are separate kinds in the JSON library; they
        // all end here.
        default:
            return "Number";
    }
}
}  // namespace

void TStartSession::onComplete(const Json& data) {
    // A null reply loads nothing, leaves freezing locked and never runs the callback.
    if (data.is_null()) return;
    StatsManager::getInstance().count("start_session");
    const auto defs = blobDefinitions();
    const std::string userId = SocialNetworkHooks::loggedInUserId()();
    // The key is checked first because operator[] on a const object must not be given an absent
    // key.
    const Json blobs = data.is_object() && data.contains("blobs") ? data["blobs"] : Json();
    if (blobs.is_object()) {
        for (const auto& [type, blob] : blobs.items()) {
            auto def = defs.find(type);
            // A type that is unknown or has a null definition is reported and skipped; the other
            // blobs still load.
            if (def == defs.end() || !def->second) {
                ErrorManager::addError("Received a blob of type [" + type +
                                       "] from the server with no definition from CMS");
                continue;
            }
            loadBlobFromData(userId, type, *def->second, blob);
        }
    }
    if (data.is_object()) {
        auto survey = data.find("qsurveyUrl");
        // Only a non-empty string queues the survey task; a missing or null address queues none.
        if (survey != data.end() && survey->is_string() && !survey->get<std::string>().empty())
            IdleTaskQueue::getInstance().addTask(std::make_shared<SurveyIdleTask>(survey->get<std::string>()));
        auto promo = data.find("crossPromoData");
        if (promo != data.end()) {
            CrossPromoManager::instance().setData(*promo);
            GlobalEngine::info("CrossPromo", " result.crossPromoData = " + typeNameOf(*promo));
        }
    }
    FreezeManager::getInstance().freezingUnlocked = true;
    if (m_callback) {
        // Runs last, after the blobs are handed to the loader. Only keys present in the reply are
        // copied: one with "blobs" and "ts" yields just "blobs".
        Json out = Json::object();
        for (const char* k : {"blobs", "crossPromoData", "qsurveyUrl"})
            if (data.is_object() && data.contains(k)) out[k] = data[k];
        m_callback(out);
    }
}

TSyncModelUpdate::TSyncModelUpdate(std::string name, const Json& attributes, Json clientParams)
    : m_name(std::move(name)), m_clientParams(std::move(clientParams)) {
    // A JSON value is already plain data; copying it is the deep copy.
    m_attributes = attributes.is_array() ? attributes : Json::array();
}

void TSendNeighborRequest::onComplete(const Json& data) {
    if (data.is_null()) return;
    // Keys missing from the reply go out as null rather than stopping the request.
    Json request{{"sendkey", data.is_object() && data.contains("outgoingSendKey") ? data["outgoingSendKey"] : Json()},
                 {"ts", data.is_object() && data.contains("ts") ? data["ts"] : Json()}};
    std::string title, body;
    // Without a localizer the title and body stay empty and the request is still sent.
    if (auto loc = GlobalEngine::localizer) {
        title = loc->translate("Requests", "NeighborRequestTitle");
        body = loc->translate("Requests", "NeighborRequestBody");
    }
    SocialNetworkHooks::sendRequest()(m_neighborIds, NEIGHBOR_REQUEST, title, body, request);
}

void TGetNeighborBarInfo::onComplete(const Json& data) {
    // Stored before the event, since listeners read result() while handling it. A null reply also
    // completes.
    m_result = data;
    dispatchEventType(platform::Event::COMPLETE);
}

}  // namespace engine
