/*
 * Sends a popup's friend request or feed story through FacebookManager and waits for the outcome
 * event. Each kind has one Pending slot, filled before the call goes out because the answer may
 * arrive inside it. Either outcome runs finish, which empties the slot and closes the popup. The
 * success handlers then work from the name and ids that finish returns, since the slot itself is
 * blank by that time.
 */
#include "Game/Managers/SocialShareManager.h"

#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/InboxManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/TrackManager.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

SocialShareManager::Pending SocialShareManager::finish(Pending& p) {
    Pending done;
    done.dialog = std::move(p.dialog);
    done.dialogName = std::move(p.dialogName);
    done.ids = std::move(p.ids);
    // The connections are not moved into the result, so this assignment is what ends both
    // subscriptions. It comes before close so that code run by the closing popup already finds the
    // slot free.
    p = Pending{};
    // The popup is held weakly: one that is already gone fails the lock and is skipped, while the
    // name and ids still reach the caller.
    if (auto d = std::dynamic_pointer_cast<norvo2::QBaseDialog>(done.dialog.lock())) d->close();
    return done;
}

void SocialShareManager::sendRequest(norvo2::QBaseDialog& dialog, const std::vector<std::string>& ids,
                                     const std::string& title, const std::string& body) {
    auto& fb = FacebookManager::getInstance();
    // Subscribed before the call (an answer may come within it), dropped when it is turned down.
    Pending p;
    p.dialog = dialog.weak_from_this();
    p.dialogName = dialog.dialogName();
    p.ids = ids;
    p.conns += fb.addEventListener(FacebookEvent::SendRequestCompleted, [this](platform::Event&) { onSendSuccess(); });
    p.conns += fb.addEventListener(FacebookEvent::SendRequestFailed, [this](platform::Event&) { onSendFailed(); });
    // After the swap p holds the slot's former content. A refusal swaps it back, so an earlier
    // request still waiting keeps its subscriptions and the new ones end with p.
    std::swap(m_request, p);
    if (!fb.sendRequest(ids, title, body)) std::swap(m_request, p);
}

void SocialShareManager::publishFeed(norvo2::QBaseDialog& dialog, const std::string& name, const std::string& caption,
                                     const std::string& description, const nlohmann::ordered_json& data,
                                     const std::string& imageUrl) {
    auto& fb = FacebookManager::getInstance();
    Pending p;
    p.dialog = dialog.weak_from_this();
    p.dialogName = dialog.dialogName();
    p.conns +=
        fb.addEventListener(FacebookEvent::PublishFeedCompleted, [this](platform::Event&) { onPublishSuccess(); });
    p.conns += fb.addEventListener(FacebookEvent::PublishFeedFailed, [this](platform::Event&) { onPublishFailed(); });
    std::swap(m_feed, p);
    // The text round trip turns ordered JSON into the plain type, so keys go out sorted and not in
    // insertion order.
    if (!fb.publishFeed(name, caption, description, nlohmann::json::parse(data.dump()), imageUrl)) std::swap(m_feed, p);
}

void SocialShareManager::onSendSuccess() {
    const Pending done = finish(m_request);
    // Other popups' requests need nothing beyond the closing that finish has done.
    if (done.dialogName != "ThankFriends") return;
    TrackManager::getInstance().messageToQIDList(done.ids, "request", "send_gift", "thank_friend", "mystery_gift", "");
    InboxManager::getInstance().sendGift(PushNotificationManager::Type_GiftSent, done.ids, "thankfriends");
}

void SocialShareManager::onSendFailed() { finish(m_request); }

void SocialShareManager::onPublishSuccess() {
    const Pending done = finish(m_feed);
    static const std::pair<const char*, const char*> categories[] = {{"ExceedFriend", "pass_friend"},
                                                                     {"NewHighScore", "new_high_score"},
                                                                     {"NewRank", "new_rank"},
                                                                     {"LevelUp", "level_up"}};
    // The names differ, so at most one category is counted; a popup missing from the table closes
    // uncounted.
    for (const auto& [dialogName, category] : categories)
        if (done.dialogName == dialogName) TrackManager::getInstance().messageWithNoQid("feed", category);
}

void SocialShareManager::onPublishFailed() { finish(m_feed); }

}  // namespace qrx
