#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Managers/PopupDialogData.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}
namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

/// A strip of slot icons above the combo's steps: one icon per step, the
/// current one highlighted. The even strip has four slots, the odd one five,
/// so the slots in use always sit centred.
class ViralComboSlots : public norvo2::EmptyContainer {
public:
    using Json = nlohmann::ordered_json;
    /// Binds and hides the slot clips (the art places them after construction).
    void bind();
    /// Lays the strip out for `count` steps and loads the icons of the queue's entries.
    void initDisplay(int count, const Json& queue);
    /// Moves the highlight from the current step to the next.
    void gotoNextSlot();
    /// The load callback of the slot icons: slot number and icon.
    void cacheIconMC(int index, const std::shared_ptr<platform::MovieClip>& icon);

    int currentCount() const { return m_currentCount; }
    int currentIndex() const { return m_currentIndex; }
    /// The slot clip of a slot number (1-based), or null.
    platform::MovieClip* slot(int number) const;
    /// The back label a slot shows now ("" when it has none).
    std::string backLabel(int number) const;
    /// The frame of the icon in a slot (0 when none has arrived).
    int iconFrame(int number) const;

protected:
    ViralComboSlots(std::string prefix, int slots, bool even);

private:
    std::string label(size_t position, bool enabled) const;
    void setSlot(size_t position, bool enabled);
    std::string m_prefix;
    int m_slotCount;
    bool m_even;
    bool m_bound = false;
    int m_currentCount = 0, m_currentIndex = 0, m_loadedCount = 0;
    std::vector<int> m_inUse;
    std::map<int, std::shared_ptr<platform::MovieClip>> m_cachedIconMC;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class ViralComboSlotsEven : public ViralComboSlots {
public:
    ViralComboSlotsEven() : ViralComboSlots("symbo_even_", 4, true) {}
};

class ViralComboSlotsOdd : public ViralComboSlots {
public:
    ViralComboSlotsOdd() : ViralComboSlots("symbo_odd_", 5, false) {}
};

/// One friend's picture in the thank-friend step; only the last asked-for
/// friend's picture is shown.
class ThankFriendsPictureItem : public norvo2::EmptyContainer {
public:
    ThankFriendsPictureItem();
    void showFriendPicture(const std::string& id);
    const std::string& friendUid() const { return m_friendUid; }
    std::shared_ptr<platform::DisplayObjectContainer> mcFriendHolder;

private:
    void bind();
    bool m_bound = false;
    std::string m_friendUid;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// After a round, the round's moments (friends to thank, a new level, a
/// better position, a passed friend, a new high score) and a won weekly
/// prize, as the steps of one dialog with Share and Skip.
class ViralComboDialog : public norvo2::QBaseDialog {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int DIALOG_FRAME_NUM_THANK_FRIEND = 1;
    static constexpr int DIALOG_FRAME_NUM_LEVEL_UP = 2;
    static constexpr int DIALOG_FRAME_NUM_LEVEL_UP_UNLOCK = 3;
    static constexpr int DIALOG_FRAME_NUM_RANK = 3;
    static constexpr int DIALOG_FRAME_NUM_EXCEED_FRIEND = 4;
    static constexpr int DIALOG_FRAME_NUM_HIGH_SCORE = 5;
    static constexpr int DIALOG_FRAME_NUM_WEEKLY_PRIZE = 6;
    static constexpr const char* FIREWORKS = "assets/rad_kalith_dialog/web/LevelUpsFireworks";

    static constexpr const char* FRAME_NAME_LEFT_ENABLED = "frame_left_enabled";
    static constexpr const char* FRAME_NAME_LEFT_DISABLED = "frame_left_disabled";
    static constexpr const char* FRAME_NAME_NORMAL_ENABLED = "frame_normal_enabled";
    static constexpr const char* FRAME_NAME_NORMAL_DISABLED = "frame_normal_disabled";
    static constexpr const char* FRAME_NAME_RIGHT_ENABLED = "frame_right_enabled";
    static constexpr const char* FRAME_NAME_RIGHT_DISABLED = "frame_right_disabled";
    static constexpr int SLOT_ICON_ENABLED = 1;
    static constexpr int SLOT_ICON_DISABLED = 2;
    static constexpr const char* SLOT_ICON_URL_THANK = "assets/rad_kalith_dialog/web/Viral_Combo_Slot_Thank";
    static constexpr const char* SLOT_ICON_URL_LEVEL = "assets/rad_kalith_dialog/web/Viral_Combo_Slot_Level";
    static constexpr const char* SLOT_ICON_URL_RANK = "assets/rad_kalith_dialog/web/Viral_Combo_Slot_Cup";
    static constexpr const char* SLOT_ICON_URL_EXCEED = "assets/rad_kalith_dialog/web/Viral_Combo_Slot_Exceed";
    static constexpr const char* SLOT_ICON_URL_HIGH = "assets/rad_kalith_dialog/web/Viral_Combo_Slot_High";
    static constexpr const char* SLOT_ICON_URL_WEEKLY = SLOT_ICON_URL_EXCEED;

    /// The asset path of a step type's slot-icon package; "" for another type.
    static std::string getUrlForSlotIcon(const std::string& type);
    /// Loads the step type's slot icon into `slot` (dimmed, at (5, 3)), then calls back.
    static void addIconToSlot(const std::string& type, platform::DisplayObjectContainer& slot, int index,
                              std::function<void(int, const std::shared_ptr<platform::MovieClip>&)> callback);

    ViralComboDialog();
    ~ViralComboDialog() override;

    void initDisplay() override;
    using Data = ViralComboDialogData;
    /// Without data nothing changes.
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data);
    void show() override;
    void close() override;

    int status() const { return m_status; }
    int maxStatus() const { return m_maxStatus; }
    /// The type of the current step ("" when none).
    std::string currentType() const;
    bool hasUnlockItems() const { return m_hasUnlockItems; }
    bool hasAwardItems() const { return m_hasAwardItems; }
    /// Whether the level step's unlock display has shown.
    bool unlockShown() const { return m_unlockShown; }

    std::shared_ptr<norvo2::QButton> shareBtn, cancelBtn;
    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<platform::DisplayObject> headerTitleLayOut, descTxt_EmptyContainer;
    std::shared_ptr<platform::DisplayObjectContainer> slots_single;
    std::shared_ptr<ViralComboSlotsEven> evenSlots;
    std::shared_ptr<ViralComboSlotsOdd> oddSlots;
    std::shared_ptr<platform::MovieClip> itemContainer, kalithBack, kalithCharacter;

private:
    void displayDialogFrame(const std::string& type);
    void displayThankFriendDialog(const Json& para);
    void displayLevelUpDialog();
    void displayUnlockItem();
    void displayGoodPositionDialog(const Json& para);
    void displayExceedFriendDialog(const Json& para);
    void displayNewHighScoreDialog(const Json& para);
    void displayWeeklyPrizeDialog(const Json& para);
    void doSkipOrShare(bool share);
    void sendViral(const Json& entry);
    void recordSkipCounter(const Json& entry);
    void sendExceedFriendViral();
    void sendWeeklyPrizeViral();
    void celebrate();
    void removeFireworks();
    void layOut();
    const Json* entry(int index) const;

    Json m_popupQueue;
    bool m_hasQueue = false, m_closed = false;
    int m_status = -1, m_maxStatus = -1;
    std::vector<std::string> m_friends_thank;
    Json m_friends_exceed = Json::array();
    std::shared_ptr<platform::DisplayObject> m_fireworkLoader;
    bool m_hasUnlockItems = false, m_hasAwardItems = false, m_unlockShown = false;
    std::string m_unlock_icon;
    int m_unlock_num = 0;
    int m_myRanking = 0;
    int32_t m_myScore = 0;
    std::string m_beatQid;
    /// Bumped when a step is left: its pending displays and sounds are dropped.
    std::shared_ptr<int> m_step = std::make_shared<int>(0);
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
