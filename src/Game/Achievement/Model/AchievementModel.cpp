/*
 * Keeps achievement state in three layers: the model routes calls by gid to a group, the group by
 * uid to a tier, and the tier stores progress and the collected mark, announces changes on the
 * notification hub and writes them to the player. Each group also keeps one row of display data
 * describing its first uncollected tier. Looking for an award fixes it as pending in both model
 * and group until collect or reset clears it. syncData takes over the player's saved state and
 * builds the rows.
 */
#include "Game/Achievement/Model/AchievementModel.h"

#include <stdexcept>

#include "Game/Achievement/AchievementConfig.h"
#include "Game/Achievement/AchievementNotificationManager.h"
#include "Game/Achievement/Event/AchievementEvent.h"
#include "Game/Classes/Player.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"

namespace qrx {

namespace {
constexpr const char* PACKAGE = "Achievements";

[[noreturn]] void noGid(const std::string& gid) { throw std::invalid_argument("Has not this gid ----->" + gid); }
[[noreturn]] void noUid(const std::string& uid) { throw std::invalid_argument("Has not this uid ----->" + uid); }

// The reference points into the static config table and dies with a reset, so the constructor
// copies what it needs.
const AchievementConfig::Tier& configTier(const std::string& gid, const std::string& uid) {
    auto it = AchievementConfig::sMappingContents.find(gid);
    if (it == AchievementConfig::sMappingContents.end()) noGid(gid);
    for (const auto& t : it->second)
        if (t.uid == uid) return t;
    noUid(uid);
}

// Goal 10 at progress 3 gives "3/10"; a goal of 0 or 1 gives no text.
std::string progressText(const AchievementData& t) {
    return t.goal() > 1 ? std::to_string(t.progress()) + "/" + std::to_string(t.goal()) : "";
}
}  // namespace

// ---- one tier -----------------------------------------------------------------

AchievementData::AchievementData(int index, std::string gid, std::string uid)
    : m_index(index), m_gid(std::move(gid)), m_uid(std::move(uid)), m_key(m_gid + "&" + m_uid) {
    const auto& t = configTier(m_gid, m_uid);
    m_title = t.title.empty() ? "" : QLocalization::QLoc::t(PACKAGE, t.title);
    m_description = t.description.empty() ? "" : QLocalization::QLoc::t(PACKAGE, t.description);
    m_value = t.value;
    m_award = t.award;
    m_goal = t.goal;
}

// With goal 10 and progress 8, a call with 15 stores 10, sends ACHIEVEMENT_FINISHED and writes 10
// to the player. An unchanged value ends at once without event or write.
void AchievementData::setProgress(uint32_t v) {
    if (v == m_progress) return;
    m_progress = v;
    if (m_progress >= m_goal) {
        m_progress = m_goal;
        AchievementEvent e(AchievementEvent::ACHIEVEMENT_FINISHED);
        e.achievementGid = m_gid;
        e.achievementUid = m_uid;
        e.achievementIndex = m_index;
        e.achievementTitle = m_title;
        AchievementNotificationManager::getInstance().dispatchEvent(e);
    }
    if (Global::player) Global::player->setAchievementProgress(key(), m_progress);
}

void AchievementData::setCollected(bool v) {
    if (v == m_collected) return;
    m_collected = v;
    if (v) {
        // Lifts progress to the goal directly, so no finished event goes out for a tier that is
        // already being collected.
        if (m_progress < m_goal) m_progress = m_goal;
        AchievementEvent e(AchievementEvent::ACHIEVEMENT_COLLECTED);
        e.achievementGid = m_gid;
        e.achievementUid = m_uid;
        e.achievementTitle = m_title;
        e.achievementValue = m_value;
        AchievementNotificationManager::getInstance().dispatchEvent(e);
    }
    if (Global::player) Global::player->setAchievementStatus(key(), "collected", v);
}

// Sets the fields directly, so no event is sent and the player's saved data stays.
void AchievementData::reset() {
    m_progress = 0;
    m_collected = false;
}

void AchievementData::syncData() {
    auto* p = Global::player.get();
    // Progress goes first because setCollected can lift it: a saved 4 of 10 with the collected
    // mark ends at 10, while the reverse order would end at 4. Without a player the two fall back
    // to 0 and false.
    setProgress(p ? p->getAchievementProgress(key()) : 0);
    setCollected(p ? p->getAchievementStatus(key(), "collected") : false);
}

// ---- one group ----------------------------------------------------------------

AchievementItemModel::AchievementItemModel(int index, std::string gid) : m_index(index), m_gid(std::move(gid)) {
    auto node = AchievementConfig::sMappingNode.find(m_gid);
    auto uids = AchievementConfig::sMappingUids.find(m_gid);
    if (node == AchievementConfig::sMappingNode.end() || uids == AchievementConfig::sMappingUids.end()) noGid(m_gid);
    m_name = node->second.name;
    m_icon = node->second.icon;
    m_uids = uids->second;
    // The position in the list becomes the tier index. try_emplace keeps the first tier when a uid
    // repeats.
    for (size_t i = 0; i < m_uids.size(); ++i) m_tiers.try_emplace(m_uids[i], static_cast<int>(i), m_gid, m_uids[i]);
}

AchievementData& AchievementItemModel::tier(const std::string& uid) {
    auto it = m_tiers.find(uid);
    if (it == m_tiers.end()) noUid(uid);
    return it->second;
}
const AchievementData& AchievementItemModel::tier(const std::string& uid) const {
    auto it = m_tiers.find(uid);
    if (it == m_tiers.end()) noUid(uid);
    return it->second;
}

void AchievementItemModel::update(const std::string& uid, uint32_t n) {
    tier(uid).setProgress(n);
    refreshProgress();
}
void AchievementItemModel::increase(const std::string& uid) { accumulate(uid, 1); }
void AchievementItemModel::accumulate(const std::string& uid, uint32_t n) {
    auto& t = tier(uid);
    // Adding in 64 bits shows an overflow: 4,294,967,290 + 10 is capped at 4,294,967,295 instead
    // of wrapping to 4.
    const uint64_t sum = static_cast<uint64_t>(t.progress()) + n;
    t.setProgress(sum > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(sum));
    refreshProgress();
}
bool AchievementItemModel::hasFinished(const std::string& uid) const { return tier(uid).hasFinished(); }

// Counts only the unbroken run from the first tier: collected, open, collected gives 1.
int AchievementItemModel::getCollectedAmount() const {
    int n = 0;
    for (const auto& uid : m_uids) {
        if (!m_tiers.at(uid).collected()) break;
        ++n;
    }
    return n;
}
uint32_t AchievementItemModel::getCollectedValue() const {
    uint32_t v = 0;
    for (const auto& uid : m_uids) {
        const auto& t = m_tiers.at(uid);
        if (!t.collected()) break;
        v += t.value();
    }
    return v;
}

bool AchievementItemModel::needCollect() {
    // A tier once found stays the answer until it is collected or reset, so the award scrolled to
    // and the one marked are the same.
    if (!m_pending.empty()) return true;
    for (const auto& uid : m_uids) {
        const auto& t = m_tiers.at(uid);
        if (t.hasFinished() && !t.collected()) {
            m_pending = uid;
            return true;
        }
    }
    return false;
}

void AchievementItemModel::collect() {
    if (m_pending.empty()) return;
    const std::string uid = std::move(m_pending);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; an empty pending
    // uid means no tier has been picked.
    m_pending.clear();
    tier(uid).setCollected(true);
}

// Walks the tiers in order up to the first uncollected one. With one of three collected,
// icon_addition is 1, finished is false and the texts, value and award come from the second tier.
void AchievementItemModel::invalidate() {
    auto& d = *m_data;
    // Keys are set one by one: a finished group keeps the points it showed.
    d["icon"] = m_icon;
    d["icon_addition"] = 0;
    d["finished"] = true;
    const AchievementData* current = nullptr;
    for (const auto& uid : m_uids) {
        const auto& t = m_tiers.at(uid);
        if (t.collected()) {
            d["icon_addition"] = d["icon_addition"].get<int>() + 1;
            continue;
        }
        current = &t;
        d["finished"] = false;
        d["value"] = t.value();
        d["award"] = t.award();
        break;
    }
    // With all tiers collected, the last one supplies the texts and the award is blank. A group
    // without tiers skips this and shows empty texts.
    if (!current && !m_uids.empty()) {
        current = &m_tiers.at(m_uids.back());
        d["award"] = "";
        if (!d.contains("value")) d["value"] = current->value();
    }
    d["title"] = current ? current->title() : "";
    d["description"] = current ? current->description() : "";
    d["progress"] = current ? progressText(*current) : "";
}

void AchievementItemModel::refreshProgress() {
    auto& d = *m_data;
    if (d.empty()) return;
    // The row shows the first uncollected tier, which need not be the one just changed.
    for (const auto& uid : m_uids) {
        const auto& t = m_tiers.at(uid);
        if (t.collected()) continue;
        d["progress"] = progressText(t);
        return;
    }
}

// The row data is left as it was until the next invalidate.
void AchievementItemModel::reset() {
    m_pending.clear();
    for (auto& [uid, t] : m_tiers) t.reset();
}

void AchievementItemModel::syncData() {
    for (const auto& uid : m_uids) m_tiers.at(uid).syncData();
    invalidate();
}

// ---- all groups ---------------------------------------------------------------

AchievementModel::AchievementModel() {
    int index = 0;
    for (const auto& gid : AchievementConfig::sGids) {
        // Only accepted groups advance the index, so it matches the place in m_data: gids a, b, a,
        // c give 0, 1 and 2.
        if (m_groups.count(gid)) continue;
        auto g = std::make_unique<AchievementItemModel>(index++, gid);
        m_data.push_back(g->data());
        m_gids.push_back(gid);
        m_groups.emplace(gid, std::move(g));
    }
}

AchievementItemModel& AchievementModel::group(const std::string& gid) {
    auto it = m_groups.find(gid);
    if (it == m_groups.end()) noGid(gid);
    return *it->second;
}
const AchievementItemModel& AchievementModel::group(const std::string& gid) const {
    auto it = m_groups.find(gid);
    if (it == m_groups.end()) noGid(gid);
    return *it->second;
}

void AchievementModel::update(const std::string& gid, const std::string& uid, uint32_t n) { group(gid).update(uid, n); }
void AchievementModel::increase(const std::string& gid, const std::string& uid) { group(gid).increase(uid); }
void AchievementModel::accumulate(const std::string& gid, const std::string& uid, uint32_t n) {
    group(gid).accumulate(uid, n);
}
bool AchievementModel::hasFinished(const std::string& gid, const std::string& uid) const {
    return group(gid).hasFinished(uid);
}

int AchievementModel::getAmount() const {
    int n = 0;
    for (const auto& [gid, g] : m_groups) n += g->getAmount();
    return n;
}
int AchievementModel::getCollectedAmount() const {
    int n = 0;
    for (const auto& [gid, g] : m_groups) n += g->getCollectedAmount();
    return n;
}
uint32_t AchievementModel::getCollectedValue() const {
    uint32_t v = 0;
    for (const auto& [gid, g] : m_groups) v += g->getCollectedValue();
    return v;
}
int AchievementModel::getIndex(const std::string& gid) const {
    // An unknown gid gives -1 here, where group() would throw.
    auto it = m_groups.find(gid);
    return it == m_groups.end() ? -1 : it->second->index();
}
std::string AchievementModel::getIcon(const std::string& gid) const {
    auto it = m_groups.find(gid);
    return it == m_groups.end() ? "" : it->second->icon();
}

bool AchievementModel::needCollect() {
    if (!m_pending.empty()) return true;
    // Groups are asked in document order, so the topmost row with an award comes first.
    for (const auto& gid : m_gids)
        if (m_groups.at(gid)->needCollect()) {
            m_pending = gid;
            return true;
        }
    return false;
}

int AchievementModel::nextCollectPosition() { return needCollect() ? getIndex(m_pending) : -1; }

void AchievementModel::collect() {
    if (m_pending.empty()) return;
    const std::string gid = std::move(m_pending);
    // Cleared before the event goes out, because the controller's listener asks for the next
    // position and would otherwise get this same group again.
    m_pending.clear();
    group(gid).collect();
    AchievementEvent e(AchievementEvent::ACHIEVEMENT_COLLECTED);
    e.achievementGid = gid;
    dispatchEvent(e);
}

void AchievementModel::invalidate(const std::string& gid) { group(gid).invalidate(); }

void AchievementModel::reset() {
    m_pending.clear();
    for (auto& [gid, g] : m_groups) g->reset();
}

// Through the tier setters this also sends finished and collected events for saved tiers; the hub
// ignores them while AchievementManager reports a sync.
void AchievementModel::syncData() {
    for (const auto& gid : m_gids) m_groups.at(gid)->syncData();
}

}  // namespace qrx
