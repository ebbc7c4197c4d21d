/*
 * Turns a loosely typed server record into an offer with plain text and integer fields, and
 * reports the player's actions on it. The constructor reads everything through textAt and intAt,
 * which replace absent values with defaults, so isValid has to be asked afterwards whether the
 * offer is usable. The reporting methods all pass through report, which queues a transaction
 * holding the action and the offer's id. The redirect methods share one check of the address
 * before a browser window is opened.
 */
#include "Engine/CrossPromo/CrossPromo.h"

#include <cmath>
#include <memory>

#include "Engine/CrossPromo/TCrossPromoAction.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Text.h"

namespace engine {

namespace {
std::string textAt(const nlohmann::ordered_json& raw, const char* key) {
    if (!raw.is_object()) return "";
    auto it = raw.find(key);
    if (it == raw.end() || it->is_null()) return "";
    // A value that is not text is kept as its JSON form, so a numeric id 42 becomes "42" and still
    // passes isValid.
    return it->is_string() ? it->get<std::string>() : it->dump();
}
int intAt(const nlohmann::ordered_json& raw, const char* key) {
    if (!raw.is_object()) return 0;
    auto it = raw.find(key);
    if (it == raw.end()) return 0;
    double d = 0;
    if (it->is_number()) d = it->get<double>();
    // Numbers sent as text are accepted as well, so "3" and 3 give the same priority. Other kinds,
    // null included, leave d at 0.
    if (it->is_string()) d = platform::toNumber(it->get<std::string>());
    // NaN and infinity become 0 here, before the conversion to an integer.
    return std::isfinite(d) ? platform::toInt32(d) : 0;
}
}  // namespace

CrossPromo::CrossPromo(const Json& raw)
    : id(textAt(raw, "id")),
      state(textAt(raw, "state")),
      priority(intAt(raw, "priority")),
      startDate(textAt(raw, "start_date")),
      endDate(textAt(raw, "end_date")),
      justRewarded(textAt(raw, "just_rewarded")),
      completionScreensShown(intAt(raw, "completion_screens_shown")),
      rewardScreensShown(intAt(raw, "reward_screens_shown")),
      partialRewardScreensShown(intAt(raw, "partial_reward_screens_shown")),
      popupTitle(textAt(raw, "ui_title")),
      popupText(textAt(raw, "ui_text")),
      imageURL(textAt(raw, "ui_image_url")),
      buttonText(textAt(raw, "ui_button_text")),
      offerImage(textAt(raw, "ui_offer_image")),
      offerText(textAt(raw, "ui_offer_text")),
      neighborImage(textAt(raw, "ui_neighbor_image")),
      neighborText(textAt(raw, "ui_neighbor_text")),
      redirectPlayURL(textAt(raw, "ui_redirect_play_url")),
      redirectInstallURL(textAt(raw, "ui_redirect_install_url")),
      redirectCompletedURL(textAt(raw, "ui_redirect_completed_url")) {}

int CrossPromo::orderByPriority(const CrossPromo& a, const CrossPromo& b) {
    // Smaller numbers come first: priority 1 sorts before 2. Comparing instead of subtracting
    // avoids overflow at the ends of the int range.
    return a.priority < b.priority ? -1 : (a.priority > b.priority ? 1 : 0);
}

int CrossPromo::orderByPriorityAndStartDate(const CrossPromo& a, const CrossPromo& b) {
    if (int p = orderByPriority(a, b)) return p;
    // Dates are compared as text, character by character, so "10" sorts before "9"; the order
    // follows time only if the server's format sorts that way.
    return a.startDate < b.startDate ? -1 : (a.startDate > b.startDate ? 1 : 0);
}

bool CrossPromo::isValid() const {
    // Only what the popup itself needs is required. Offer, neighbor and redirect fields may be
    // empty, so a valid offer can lack an address to launch.
    return !id.empty() && !state.empty() && !startDate.empty() && !endDate.empty() && !popupText.empty() &&
           !popupTitle.empty() && !imageURL.empty() && !buttonText.empty();
}

void CrossPromo::report(const std::string& action, bool sendNow) const {
    // Only the server is told: the state held here does not change, so isNew stays true after
    // setUserHasViewed.
    TransactionManager::addTransaction(std::make_shared<TCrossPromoAction>(action, id), sendNow);
}

void CrossPromo::setUserHasViewed(bool sendNow) const { report(TCrossPromoAction::VIEW, sendNow); }
void CrossPromo::setUserHasAccepted(bool sendNow) const { report(TCrossPromoAction::ACCEPT, sendNow); }
void CrossPromo::setUserHasCompleted(bool sendNow) const { report(TCrossPromoAction::COMPLETE, sendNow); }
void CrossPromo::setUserCongratulatedOnCompletion(bool sendNow) const {
    report(TCrossPromoAction::VIEW_CONGRATULATIONS_ON_COMPLETE, sendNow);
}
void CrossPromo::setUserCongratulatedOnReward(bool sendNow) const {
    report(TCrossPromoAction::VIEW_CONGRATULATIONS_ON_REWARD, sendNow);
}
void CrossPromo::setUserCongratulatedOnPartialReward(bool sendNow) const {
    report(TCrossPromoAction::VIEW_CONGRATULATIONS_ON_PARTIAL_REWARD, sendNow);
}

void CrossPromo::launch(const std::string& url) {
    // Only an address that starts with a web scheme: a server text holding
    // one somewhere inside could open anything else.
    if (LaunchParamCheck::isWebUrl(url)) Utilities::launchURL(url, "_blank");
}

}  // namespace engine
