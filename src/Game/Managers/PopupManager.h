#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "norvo2/rad/dialogs/DialogData.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

/// One popup request. `priority` is kept as given and plays no part in the
/// order, which is the order of scheduling.
struct PopupRequest {
    std::string type;
    int priority = 0;
    /// The type's data; an empty object when the caller gave none.
    nlohmann::ordered_json para = nlohmann::ordered_json::object();
};

/// The popup scheduler: popup requests by type go into named queues and are
/// shown later through the toolkit's popup queue (one dialog at a time, a
/// completion event when nothing waits). In quiet mode requests are dropped,
/// never held.
///
/// Dialogs receive their data through `setData` as the dialog's own `Data`
/// struct, built from the request's record where the type carries one.
class PopupManager {
public:
    using Json = nlohmann::ordered_json;
    using DialogPtr = std::shared_ptr<platform::DisplayObject>;

    static constexpr const char* LANDING_SCREEN_FIRST = "LANDING_SCREEN_FIRST";
    static constexpr const char* LANDING_SCREEN_BACK = "LANDING_SCREEN_BACK";
    static constexpr const char* ONE_GAME_FINISH = "ONE_GAME_FINISH";

    static constexpr const char* NEW_HIGH_SCORE = "NEW_HIGH_SCORE";
    static constexpr const char* EXCEED_FRIEND = "EXCEED_FRIEND";
    static constexpr const char* GOOD_POSITION = "SPECIAL_POSITION";
    static constexpr const char* LEVEL_UP = "LEVEL_UP";
    static constexpr const char* THANK_FRIEND = "THANK_FRIEND";
    static constexpr const char* WEEKLY_PRIZE = "WEEKLY_PRIZE";
    static constexpr const char* VIRAL_COMBO = "VIRAL_COMBO";
    static constexpr const char* MFS_WALL = "MFS_WALL";
    static constexpr const char* MFS_MYSTERY_GIFT = "MFS_MYSTERY_GIFT";
    static constexpr const char* UNLOCKPOWERUP = "UNLOCK_POWERUP";

    static constexpr const char* USER_SEND_GIFT = "USER_SEND_GIFT";
    static constexpr const char* USER_ADD_FRIEND = "USER_ADD_FRIEND";
    static constexpr const char* USER_ADD_COINS_AND_CASH = "USER_ADD_COINS_AND_CASH";

    static constexpr const char* NORMAL = "NORMAL";
    static constexpr const char* QUIET = "QUIET";

    /// Refused (ProgrammingError) unless getInstance or setInstance is making it.
    PopupManager();
    virtual ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    /// The scheduler, made on the first call through the class factory name "PopupManager".
    static PopupManager& getInstance();
    /// Installs `make()`'s scheduler while none exists.
    static bool setInstance(const std::function<std::shared_ptr<PopupManager>()>& make);
    static bool hasInstance();

    /// The mode: NORMAL at start; other parts may assign it directly.
    static std::string& MODE();

    void schedulePopup(const std::string& queueName, const std::string& type, int priority = 0,
                       const Json& para = nullptr);
    virtual void show(const std::string& queueName);
    void clear(const std::string& queueName);
    virtual void clearAll();
    void closeAllPopups();
    void closeAllPopupsAndReset();
    void pushState(const std::string& mode);
    void popState();
    /// Empties the mode stack and sets NORMAL (the tutorial's end).
    void resetState();

    /// Hands one dialog to the toolkit's popup queue (queued, or at once over
    /// what is shown) after giving it `data` (its class's `Data`) through setData.
    virtual void oldShowDialog(const std::string& dialogClass, bool queued, const norvo2::DialogData& data);
    /// Calls `showFunction` unless the dialog is already marked shown.
    void oldDisplayDialog(const DialogPtr& dialog, const std::function<void()>& showFunction);
    /// Clears the dialog's mark and calls `closeFunction`.
    void oldCloseDialog(const DialogPtr& dialog, const std::function<void()>& closeFunction);
    bool isMarkedShown(const platform::DisplayObject* dialog) const { return m_shown.count(dialog) != 0; }

    /// The browser page's and leaderboard's requests (base only).
    void showUserInvokedPopup(const std::string& kind);

    /// The queue's waiting requests (tests and the round-end telemetry).
    const std::vector<PopupRequest>* queue(const std::string& queueName) const;
    size_t modeStackSize() const { return m_modes.size(); }

protected:
    /// Gives `dialog` its data and puts it into the toolkit queue.
    void queueDialog(const DialogPtr& dialog, bool queued, const norvo2::DialogData& data);
    std::map<std::string, std::vector<PopupRequest>> m_queues;

private:
    std::vector<std::string> m_modes;
    std::set<const platform::DisplayObject*> m_shown;
};

}  // namespace qrx
