#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/Model/ModelManager.h"

namespace qrx {

class UserData;

/// The game's model manager: shortcuts to the logged-in user's blob "user".
class GameModelManager : public engine::ModelManager {
public:
    /// Set by resetUserBlob; never cleared.
    static inline bool reset = false;

    /// The logged-in user's blob after its repairs, or none.
    static std::shared_ptr<UserData> loggedInUserBlob();
    static std::shared_ptr<UserData> getUserBlob(const std::string& userId);
    static bool userIsNew();
    /// Back to starting values (after a logout from the social network).
    static void resetUserBlob();
    static void clearUserOptions();
    static void clearFlags();
    static void clearAchievementData();
    /// Records a change of the logged-in blob and asks for an immediate save.
    static void forceSaveUserBlob();

    /// The player object's save request (Player.saveModelNow + triggerSave);
    /// on the stand-in, a zero-delay saveBlobsNow.
    static platform::Hook<void()>& triggerSave();
    /// Raises a PlayerEvent of this type on the player hub (none on the stand-in).
    static platform::Hook<void(const std::string&)>& playerEvent();
    /// The id the blobs are kept under: Global::loggedInUserId, "0" before one is known.
    static std::string loggedInUserId();
    /// Whether an option key survives clearUserOptions.
    static bool keepsOption(const std::string& key);
};

}  // namespace qrx
