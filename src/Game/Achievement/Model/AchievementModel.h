#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The keyed record a list row shows ("icon", "icon_addition", "finished",
/// "title", "description", "value", "award", "progress"). Shared by
/// address between the model and the row that draws it.
using AchievementRow = nlohmann::json;

/// One tier of a group: its progress towards the goal and whether its award
/// was taken, mirrored into the player's achievement map at every change.
class AchievementData {
public:
    AchievementData(int index, std::string gid, std::string uid);

    uint32_t progress() const { return m_progress; }
    /// Capped at the goal; reaching it announces the tier. Written through.
    void setProgress(uint32_t v);
    bool collected() const { return m_collected; }
    /// Collecting lifts the progress to the goal in memory. Written through.
    void setCollected(bool v);
    bool hasFinished() const { return m_progress >= m_goal || m_collected; }
    /// Progress 0, not collected: no event, nothing written.
    void reset();
    /// Loads progress and status from the player's map.
    void syncData();

    int index() const { return m_index; }
    const std::string& gid() const { return m_gid; }
    const std::string& uid() const { return m_uid; }
    const std::string& title() const { return m_title; }
    const std::string& description() const { return m_description; }
    uint32_t value() const { return m_value; }
    const std::string& award() const { return m_award; }
    uint32_t goal() const { return m_goal; }
    /// The player map's key: gid, "&", uid.
    const std::string& key() const { return m_key; }

private:
    int m_index;
    std::string m_gid, m_uid, m_key, m_title, m_description, m_award;
    uint32_t m_value = 0, m_goal = 0, m_progress = 0;
    bool m_collected = false;
};

/// One group of up to three tiers, one row of the list.
class AchievementItemModel {
public:
    AchievementItemModel(int index, std::string gid);

    void update(const std::string& uid, uint32_t n);
    void increase(const std::string& uid);
    void accumulate(const std::string& uid, uint32_t n);
    bool hasFinished(const std::string& uid) const;
    int getAmount() const { return static_cast<int>(m_uids.size()); }
    /// The leading run of collected tiers, and their points.
    int getCollectedAmount() const;
    uint32_t getCollectedValue() const;
    /// Fixes the pending tier (the first finished, uncollected one) when none is.
    bool needCollect();
    /// Marks the pending tier collected.
    void collect();
    /// Rebuilds the row record.
    void invalidate();
    void reset();
    void syncData();

    int index() const { return m_index; }
    const std::string& gid() const { return m_gid; }
    const std::string& icon() const { return m_icon; }
    const std::shared_ptr<AchievementRow>& data() const { return m_data; }
    const std::vector<std::string>& uids() const { return m_uids; }
    AchievementData& tier(const std::string& uid);
    const AchievementData& tier(const std::string& uid) const;
    const std::string& pendingUid() const { return m_pending; }

private:
    void refreshProgress();
    int m_index;
    std::string m_gid, m_name, m_icon, m_pending;
    std::vector<std::string> m_uids;
    std::map<std::string, AchievementData> m_tiers;
    std::shared_ptr<AchievementRow> m_data = std::make_shared<AchievementRow>(AchievementRow::object());
};

/// All groups in configuration order. Unknown gids and uids throw.
class AchievementModel : public platform::EventDispatcher {
public:
    /// Built from the configuration's tables as they stand; titles are localised now.
    AchievementModel();

    void update(const std::string& gid, const std::string& uid, uint32_t n);
    void increase(const std::string& gid, const std::string& uid);
    void accumulate(const std::string& gid, const std::string& uid, uint32_t n);
    bool hasFinished(const std::string& gid, const std::string& uid) const;
    int getAmount() const;
    int getCollectedAmount() const;
    uint32_t getCollectedValue() const;
    int getIndex(const std::string& gid) const;
    std::string getIcon(const std::string& gid) const;
    bool needCollect();
    int nextCollectPosition();
    /// Marks the pending group's pending tier collected, then raises
    /// ACHIEVEMENT_COLLECTED (gid only) on the model.
    void collect();
    void invalidate(const std::string& gid);
    void reset();
    void syncData();
    /// The row records, in group order (the list's data).
    const std::vector<std::shared_ptr<AchievementRow>>& data() const { return m_data; }
    const std::vector<std::string>& gids() const { return m_gids; }
    AchievementItemModel& group(const std::string& gid);
    const AchievementItemModel& group(const std::string& gid) const;
    const std::string& pendingGid() const { return m_pending; }

private:
    std::vector<std::string> m_gids;
    std::map<std::string, std::unique_ptr<AchievementItemModel>> m_groups;
    std::vector<std::shared_ptr<AchievementRow>> m_data;
    std::string m_pending;
};

}  // namespace qrx
