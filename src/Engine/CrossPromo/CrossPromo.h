#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// One cross-promotion offer, read once from the server's raw record (a
/// missing text gives "", a missing or non-numeric number 0).
class CrossPromo {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* STATE_NEW = "NEW";
    static constexpr const char* STATE_VIEWED = "VIEWED";
    static constexpr const char* STATE_ACCEPTED = "ACCEPTED";
    static constexpr const char* STATE_COMPLETED = "COMPLETED";
    static constexpr const char* STATE_REWARDED = "REWARDED";
    static constexpr const char* STATE_DECLINED = "DECLINED";
    static constexpr const char* STATE_UNKNOWN = "UNKNOWN";
    static constexpr const char* STATE_REMOVED = "REMOVED";
    static constexpr const char* STATE_INVALID = "INVALID";
    static constexpr const char* STATE_INACTIVE = "INACTIVE";
    static constexpr const char* STATE_NOTSTARTED = "NOTSTARTED";

    explicit CrossPromo(const Json& raw);

    /// Comparisons (negative: a first): by priority, then by start-date text.
    static int orderByPriority(const CrossPromo& a, const CrossPromo& b);
    static int orderByPriorityAndStartDate(const CrossPromo& a, const CrossPromo& b);

    bool isValid() const;
    bool isNew() const { return state == STATE_NEW; }
    bool isViewed() const { return state == STATE_VIEWED; }
    bool isAccepted() const { return state == STATE_ACCEPTED; }

    /// Report what the player did to the server (one action each).
    void setUserHasViewed(bool sendNow = true) const;
    void setUserHasAccepted(bool sendNow = true) const;
    void setUserHasCompleted(bool sendNow = true) const;
    void setUserCongratulatedOnCompletion(bool sendNow = true) const;
    void setUserCongratulatedOnReward(bool sendNow = true) const;
    void setUserCongratulatedOnPartialReward(bool sendNow = true) const;

    /// Open the redirect address in a browser window, only when it is an
    /// http or https address (it comes from the server).
    void launchRedirectPlayURL() const { launch(redirectPlayURL); }
    void launchRedirectCompletedURL() const { launch(redirectCompletedURL); }
    void launchRedirectInstallURL() const { launch(redirectInstallURL); }

    std::string id, state;
    int priority = 0;
    std::string startDate, endDate, justRewarded;
    int completionScreensShown = 0, rewardScreensShown = 0, partialRewardScreensShown = 0;
    std::string popupTitle, popupText, imageURL, buttonText, offerImage, offerText, neighborImage, neighborText;
    std::string redirectPlayURL, redirectInstallURL, redirectCompletedURL;

private:
    void report(const std::string& action, bool sendNow) const;
    static void launch(const std::string& url);
};

}  // namespace engine
