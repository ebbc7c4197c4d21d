/*
 * Turns an action name into the server call that reports it: the constructor chooses the call
 * once, and perform later sends it with the offer id.
 */
#include "Engine/CrossPromo/TCrossPromoAction.h"

namespace engine {

TCrossPromoAction::TCrossPromoAction(const std::string& action, std::string offerId,
                                     std::function<void(const Json&)> callback)
    : m_offerId(std::move(offerId)), m_callback(std::move(callback)) {
    if (action == VIEW) {
        m_call = "CrossPromoService.onView";
    } else if (action == ACCEPT) {
        m_call = "CrossPromoService.onAccept";
    } else if (action == COMPLETE) {
        m_call = "CrossPromoService.onComplete";
    } else if (action == VIEW_CONGRATULATIONS_ON_COMPLETE) {
        // The three congratulations share one call and are told apart by the word sent after the
        // offer id.
        m_call = "CrossPromoService.onCongratulate";
        m_extra = {"completed"};
    } else if (action == VIEW_CONGRATULATIONS_ON_REWARD) {
        m_call = "CrossPromoService.onCongratulate";
        m_extra = {"rewarded"};
    } else if (action == VIEW_CONGRATULATIONS_ON_PARTIAL_REWARD) {
        m_call = "CrossPromoService.onCongratulate";
        m_extra = {"partially_rewarded"};
    } else {
        // m_call stays empty on this path, so perform would return without calling the server even
        // if it were run.
        setCanPerform(false);
    }
}

void TCrossPromoAction::perform() {
    if (m_call.empty()) return;
    if (m_extra.empty())
        signedCall(m_call, m_offerId);
    else
        signedCall(m_call, m_offerId, m_extra.front());
}

}  // namespace engine
