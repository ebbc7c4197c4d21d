#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/Managers/PopupQueueManager.h"
#include "platform/core/Seam.h"

namespace qrx {

/// A friend to overtake, as the pass-friend offer shows it.
struct ExtraTimeFriend {
    std::string qid;
    std::string name;
    double score = -1;
    /// Browser leaderboard entries: a computer player of the configuration.
    bool isNPC = false;
};

/// One extra-time offer and the data handed to its dialog.
struct ExtraTimeOffer {
    static inline const std::string PASS_LAST = "BuyTimeToPassLast";
    static inline const std::string COLLECT_SUPER_KALITH = "BuyTimeToCollectSuperKalith";
    static inline const std::string PASS_FRIEND = "BuyTimeToPassFriend";

    /// The offer's name, also its dialog name.
    std::string dialogName;
    /// The class handed to the popup manager.
    std::string className;
    double roundScore = 0;
    double weeklyBest = -1;
    int superKalithDepth = 0;
    int currentDepth = 0;
    ExtraTimeFriend friendRecord;
    int seconds = 0;
    int price = 0;
    int ordinal = 0;
};

/// The store's extra-time offers as the time-up component uses them: show an
/// offer at once, and tell whether it is displayed. The default shows
/// nothing and asks the popup queue; the store installs the real one.
class ExtraTimeOffers : public platform::Seam<ExtraTimeOffers> {
public:
    static constexpr const char* seamName = "ExtraTimeOffers";
    /// Seconds bought, 0 when the offer was closed without buying; called
    /// after the offer's close animation.
    using Closed = std::function<void(int seconds)>;

    virtual ~ExtraTimeOffers() = default;

    /// Shows the offer's dialog at once rather than queued. May throw.
    virtual void oldShowDialog(const ExtraTimeOffer& /*offer*/, Closed /*onClosed*/) {}
    /// Whether the dialog queue's shown stack holds a dialog of that name.
    virtual bool isDialogDisplayed(const std::string& dialogName) {
        return engine::PopupQueueManager::getInstance().isDialogDisplayed(dialogName);
    }
};

}  // namespace qrx
