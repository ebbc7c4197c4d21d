/*
 * Installs the player-side answers that other code asks for through hooks: the delta-blob handler,
 * the ids and token for the data client, and the seen flags and new-user test for the play scene.
 * The hooks look up Global::player when called, so installing before a player exists is fine. A
 * listener also carries friend ids from FacebookManager to the player and then refreshes the
 * leaderboard score.
 */
#include "Game/Init/PlayerProfile.h"

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameDeltaBlobHandler.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Global.h"
#include "platform/core/Connection.h"

namespace qrx {

void PlayerProfile::install(const platform::WiringKey& key) {
    engine::DeltaBlobHandler::setInstance(std::make_unique<GameDeltaBlobHandler>());
    GameModelInit::installPlayerHooks(key);
    CorvaneStubInit_mobile::anonymousId().install(key, [] { return QIDManager::getAQID(); });
    // The data client's token comes from the mobile web service.
    CorvaneStubInit_mobile::tokenRequest().install(
        key, [](const std::string& storeId, CorvaneStubInit_mobile::TokenReply reply) {
            auto request = BaseMobileRequest::create(
                [reply](const BaseMobileRequest::Json& r) {
                    // Three outcomes reach the caller. An object with a string "authtoken" of
                    // "abc" replies true with "abc", an object without one replies true with no
                    // token, and anything that is not an object replies false, as does a failed
                    // request.
                    if (!r.is_object()) return reply(false, std::nullopt);
                    if (r.contains("authtoken") && r["authtoken"].is_string())
                        return reply(true, r["authtoken"].get<std::string>());
                    reply(true, std::nullopt);
                },
                [reply] { reply(false, std::nullopt); });
            // The token belongs to the data service: ask where that service says.
            if (const std::string url = engine::Config::tokenRequestUrl(); !url.empty()) request->setTarget(url);
            request->StartRequest(QIDManager::getUserKey(), "UserInfo", "GetCorvaneAuthToken",
                                  BaseMobileRequest::Json{{"qid", storeId}});
        });
    engine::GlobalEngine::registerSecret(engine::Config::SCORE_CHECK_KEY);
    // The friends who play reach the player and the week's board when the social layer has them.
    static platform::ScopedConnection friends;
    // The static connection keeps the listener subscribed after install() has returned.
    friends = FacebookManager::getInstance().addEventListener(
        FacebookManager::IN_APP_FRIENDS_DATA_COMPLETED, [](platform::Event&) {
            const auto ids = FacebookManager::getInstance().getFriendQids();
            if (Global::player) Global::player->setFriendsInAppIds(&ids);
            // Runs even without a player, since the board does not depend on the test above.
            LeaderBoardManager::getInstance().refreshScore();
        });
    auto& h = GameBoard::hooks();
    // Both hooks get the same answer from GameModelManager.
    h.blobIsNew.install(key, [] { return GameModelManager::userIsNew(); });
    h.userIsNew.install(key, [] { return GameModelManager::userIsNew(); });
    // Without a player, a flag reads as not seen, and setting one below has no effect.
    h.hasSeenFlag.install(key,
                          [](const std::string& name) { return Global::player && Global::player->getSeenFlag(name); });
    h.setSeenFlag.install(key, [](const std::string& name) {
        if (Global::player) Global::player->setSeenFlag(name, true);
    });
}

}  // namespace qrx
