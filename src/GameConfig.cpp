/*
 * Reads XML configuration into one process-wide State and into static GameConfig members, then
 * answers lookups from them. The load methods feed one another: file text, parsed XML, then
 * section handlers picked by name, with experiment variants resolved on the way. After parsing,
 * the tables are checked against each other, and rollBackConfig copies the parsed round rules into
 * the static members. Faults make the load report failure, yet what was read stays in use. Tables
 * hold nodes of the loaded documents, so State keeps those documents until reset.
 */
#include "GameConfig.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "Game/Utils/MathUtil.h"
#include "Game/Utils/MathX.h"
#include "GameConfigEnvironment.h"
#include "platform/codec/Xml.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

// Marks a number that was not given. Ordered comparisons with NaN are false, so code has to test
// for it with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---- text conversions: the shared rules ---------------------------------------

double toReal(std::string_view text) { return platform::toNumber(text); }
using platform::leadingInt;
using platform::toInt32;

// Text without a leading integer counts as 0, so a missing attribute and "0" give the same result;
// leadingIntOrNaN keeps the two apart.
int32_t leadingIntOr0(std::string_view text) { return leadingInt(text).value_or(0); }

// pugixml gives an empty string for a missing attribute, so no check is needed first. Where
// missing and empty must differ, use hasAttr, which tests the handle and not the text.
std::string attr(pugi::xml_node n, const char* name) { return n.attribute(name).value(); }

bool hasAttr(pugi::xml_node n, const char* name) { return !n.attribute(name).empty(); }

// Builds the path-like place name used in fault messages. Section BlobSettings and a Property with
// key "a" give BlobSettings/Property[@key='a']; the bracket part is left off if keyAttr is null or
// the attribute is missing.
std::string describe(const std::string& section, pugi::xml_node n, const char* keyAttr) {
    std::string out = section + "/" + n.name();
    if (keyAttr && hasAttr(n, keyAttr)) out += "[@" + std::string(keyAttr) + "='" + attr(n, keyAttr) + "']";
    return out;
}

// ---- state ----------------------------------------------------------------------

struct ParsedRules {
    // Loaded round rules, kept apart from the static members so that rollBackConfig can restore
    // them. It copies every field, so after a load that lacks an attribute the default here holds,
    // not the one from reset: without TotalTimeLimit, TIME_LENGTH goes from 60 to 0.
    bool timeBarVisible = true;
    bool gameOverOnTimeUp = true;
    int32_t timeLength = 0;
    int32_t timeStartLength = 0;
    double timeLeftToStartDrillDown = NaN;
    int32_t timeAlert = 0;
    int32_t timeToHint = 0;
    bool rushModeOn = true;
    int32_t friendDrillMaxNumPerround = 0;
    int32_t friendsDrillLevelLimit = 0;
    bool enableExtraTime = false;
    double powerUpSpawnTime = NaN;
    double powerUpAccumulateTime = NaN;
    std::string powerUpEffectSuffix;
};

// Holds the tables read from the documents in one object, so that reset can drop them by assigning
// a fresh State. The xml_node members are handles that own nothing. Over several loads the record
// vectors grow, while a map entry with the same key is overwritten.
struct State {
    // Owns the XML behind the node handles below. Releasing a document while a table still refers
    // to it would leave dangling nodes.
    std::vector<std::shared_ptr<const pugi::xml_document>> documents;
    ParsedRules parsed;
    platform::Status lastStatus;
    // Grows over successive loads until reset, so loadConfigWithXml notes the size beforehand to
    // find the faults of its own run.
    std::vector<ConfigFault> faults;
    // Number of cells the checks expect in each dirt rule; parsing does not use it.
    int validationCols = 10;

    std::vector<TimeGivenOnDrillDownRecord> timeGivenOnDrillDown;
    std::vector<MinimalSameColorGroupRecord> minimalSameColorGroup;
    // The whole section with its tables. dirtGenerateRules below is the one table now in use,
    // picked by the setCurrent methods; it is an empty node when no section was read or no variant
    // of the picked table fits.
    pugi::xml_node dirtGenerateRulesTotal;
    pugi::xml_node dirtGenerateRules;
    std::map<std::string, pugi::xml_node> rollTables;
    std::map<std::string, pugi::xml_node> tilesCached;
    std::map<std::string, pugi::xml_node> recipes;
    std::map<std::string, pugi::xml_node> treasures;
    std::map<std::string, RedeemRule> redeemDict;
    std::map<std::string, pugi::xml_node> scoreMultiplerConfig;

    std::vector<PowerUpValueObject> powerUpItems;
    std::map<std::string, pugi::xml_node> gameItems;
    // Keyed by the num text as written. getLevelByXP looks up std::to_string(level), so "5" is
    // found and "05" is not.
    std::map<std::string, LevelXPRecord> levelXPData;
    std::map<int32_t, pugi::xml_node> levelAwardItems;
    std::map<int32_t, pugi::xml_node> weeklyPrizes;
    std::map<int32_t, pugi::xml_node> dailyBonusRule;
    std::map<std::string, pugi::xml_node> sendGiftPrizes;
    std::map<std::string, std::vector<pugi::xml_node>> buyItemsConfig;
    std::map<std::string, pugi::xml_node> cashCoinConfig;
    std::map<std::string, pugi::xml_node> superPowerUps;
    std::vector<NPCRecord> npcs;
    std::vector<SocialFIDNPCRecord> npcSocialFIDs;
    std::map<std::string, std::string> textureMatchTable;
    std::vector<LayerRockRecord> layerRockInfo;
    pugi::xml_node bitmapFontConfig;
    std::vector<DelayedLoadingAsset> delayedLoadingAssets;
    std::map<std::string, BlobSettingsRecord> blobSettings;
    pugi::xml_node guideConfig;
};

// Built on first use, so it does not depend on the order of static initialization. The reference
// stays valid, but reset replaces the contents, so pointers to elements inside must not be kept
// across it.
State& S() {
    static State s;
    return s;
}

// The local static is constructed on the first call only, so there is one hook however many loads
// run. Each load method calls this before it stores anything.
void registerResetOnce() {
    static const platform::ProcessResetHook resetHook([] { GameConfig::reset(); });
}

// Only records the fault and lets the work go on; loadConfigWithXml decides from the number of
// records whether the load failed.
void fault(std::string element, std::string message) { S().faults.push_back({std::move(element), std::move(message)}); }

// ---- the Attribute section ----------------------------------------------------

using AttributeSetter = void (*)(double v, const std::string& text);

// Only exactly 1 switches on; 0, 2, 0.5 and NaN all mean off.
bool sw(double v) { return v == 1; }
// Multiplies before converting to an integer, so 0.5 becomes 30; converting first would lose the
// fraction.
int32_t ticks(double v) { return toInt32(v * 60); }

// Maps an attribute name to the code that stores it. Setters that write only to S().parsed take
// effect when rollBackConfig copies the value; the others set the static member at once. A rule
// that may change during a round needs a field in parsed and a line in rollBackConfig, otherwise
// nothing restores it.
const std::unordered_map<std::string, AttributeSetter>& attributeSetters() {
    using G = GameConfig;
    static const std::unordered_map<std::string, AttributeSetter> table = {
        {"TileVelocityPerSec", [](double v, const std::string&) { G::TileVelocityPerSec = v; }},
        {"NewTileVelocityPerSec", [](double v, const std::string&) { G::NewTileVelocityPerSec = v; }},
        {"NewTileDelayAppearSecs", [](double v, const std::string&) { G::NewTileDelayAppearSecs = v; }},
        {"NewTileDelayBetweenSecs", [](double v, const std::string&) { G::NewTileDelayBetweenSecs = v; }},
        {"TileDelayDropSecs", [](double v, const std::string&) { G::TileDelayDropSecs = v; }},
        {"TimeBarVisible", [](double v, const std::string&) { S().parsed.timeBarVisible = sw(v); }},
        {"GameOverOnTimeUp", [](double v, const std::string&) { S().parsed.gameOverOnTimeUp = sw(v); }},
        {"TotalTimeLimit", [](double v, const std::string&) { S().parsed.timeLength = toInt32(v); }},
        {"StartTimeLimit", [](double v, const std::string&) { S().parsed.timeStartLength = toInt32(v); }},
        {"TimeLeftToStartDrillDown",
         [](double v, const std::string&) { S().parsed.timeLeftToStartDrillDown = v; }},
        {"RushModeClick", [](double v, const std::string&) { G::RUSH_MODE_CLICK = toInt32(v); }},
        {"RushModeOn", [](double v, const std::string&) { S().parsed.rushModeOn = sw(v); }},
        {"PowerUpSpawnTime",
         [](double v, const std::string&) { G::POWER_UP_SPAWN_TIME = S().parsed.powerUpSpawnTime = v; }},
        {"PowerUpAccumulateTime",
         [](double v, const std::string&) { G::POWER_UP_ACCUMULATE_TIME = S().parsed.powerUpAccumulateTime = v; }},
        {"FriendDrillMaxNumPerRound",
         [](double v, const std::string&) {
             // Written to both places. With the static member alone, rollBackConfig would
             // overwrite the value with the 0 still in parsed.
             G::FRIEND_DRILL_MAX_NUM_PER_ROUND = S().parsed.friendDrillMaxNumPerround = toInt32(v);
         }},
        {"FriendDrillLevelLimit",
         [](double v, const std::string&) {
             G::FRIEND_DRILL_LEVEL_LIMIT = S().parsed.friendsDrillLevelLimit = toInt32(v);
         }},
        {"EnableSocialFriendsInDirt", [](double v, const std::string&) { G::ENABLE_SOCIAL_FRIENDS_IN_DIRT = sw(v); }},
        {"EnableIncentiveGift", [](double v, const std::string&) { G::ENABLE_INCENTIVE_GIFT = sw(v); }},
        {"EnablePowerUpCut", [](double v, const std::string&) { G::ENABLE_POWERUP_CUT = sw(v); }},
        {"EnableDailyBonus", [](double v, const std::string&) { G::ENANBLE_DAILY_BONUS = sw(v); }},
        {"LeaderBoardCountDownType", [](double v, const std::string&) { G::LEADER_BOARD_COUNTDOWN_TYPE = toInt32(v); }},
        {"EnableUnSelectPowerUpMessage",
         [](double v, const std::string&) { G::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX = toInt32(v); }},
        {"EnableFreeGiftAnnounce", [](double v, const std::string&) { G::ENANBLE_FREEGIFT_ANNOUNCE = sw(v); }},
        {"EnableAspirationDialog", [](double v, const std::string&) { G::ENABLE_ASPIRATION_DIALOG = sw(v); }},
        {"EnableExtraTime", [](double v, const std::string&) { S().parsed.enableExtraTime = sw(v); }},
        {"ExtraTimeItems", [](double, const std::string& text) { G::EXTRA_TIME_ITEMS = platform::splitList(text); }},
        {"RushModeBaseTime", [](double v, const std::string&) { G::RUSH_MODE_BASE_TIME = ticks(v); }},
        {"RushModeAwardTime", [](double v, const std::string&) { G::RUSH_MODE_REWARD_TIME = ticks(v); }},
        {"RushModePunishTime", [](double v, const std::string&) { G::RUSH_MODE_PUNISH_TIME = ticks(v); }},
        {"RushModeTotalTime", [](double v, const std::string&) { G::RUSH_MODE_TOTAL_TIME = ticks(v); }},
        {"RushModeRewardAccumulatePoints",
         [](double v, const std::string&) { G::RUSH_MODE_REWARD_ACCUMULATE_POINTS = toInt32(v); }},
        {"RushModePunishAccumulatePoints",
         [](double v, const std::string&) { G::RUSH_MODE_PUNISH_ACCUMULATE_POINTS = toInt32(v); }},
        {"RushModeDecreaseAccumulatePoints",
         [](double v, const std::string&) { G::RUSH_MODE_DECREASE_ACCUMULATE_POINTS = v; }},
        {"RushModeMaxAccumulatePoints",
         [](double v, const std::string&) { G::RUSH_MODE_MAX_ACCUMULATE_POINTS = toInt32(v); }},
        {"RushModeMinAccumulatePoints",
         [](double v, const std::string&) { G::RUSH_MODE_MIN_ACCUMULATE_POINTS = toInt32(v); }},
        {"LeaderboardResetTime", [](double v, const std::string&) { G::LEADERBOARD_RESET_TIME = v; }},
        {"ActiveFriendsRequiredToWinWeeklyPrize",
         [](double v, const std::string&) { G::ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE = toInt32(v); }},
        {"TimeAlert", [](double v, const std::string&) { S().parsed.timeAlert = toInt32(v); }},
        {"TimeToHint", [](double v, const std::string&) { S().parsed.timeToHint = toInt32(v); }},
        {"PlantSpreadTime", [](double v, const std::string&) { G::PLANT_SPREAD_TIME = v; }},
        {"PlantSpreadCount", [](double v, const std::string&) { G::PLANT_SPREAD_COUNT = toInt32(v); }},
        {"KalithRushGenerateCount", [](double v, const std::string&) { G::KALITH_RUSH_GENERATE_COUNT = toInt32(v); }},
        {"RushmodeScoreRatio", [](double v, const std::string&) { G::RUSHMODE_SCORE_RATIO = toInt32(v); }},
        {"LevelMultiplerScoreRatio", [](double v, const std::string&) { G::LEVELMULTIPLER_SCORE_RATIO = toInt32(v); }},
        {"ScoreGemNormal", [](double v, const std::string&) { G::SCORE_GEM_NORMAL = toInt32(v); }},
        {"ScoreDirtNormal", [](double v, const std::string&) { G::SCORE_DIRT_NORMAL = toInt32(v); }},
        {"ScoreDirtPacked", [](double v, const std::string&) { G::SCORE_DIRT_PACKED = toInt32(v); }},
        {"ScoreDirtOthers", [](double v, const std::string&) { G::SCORE_DIRT_OTHERS = toInt32(v); }},
        {"PowerupScoreRatio", [](double v, const std::string&) { G::POWERUP_SCORE_RATIO = toInt32(v); }},
        {"SpecialGemScoreRatio", [](double v, const std::string&) { G::SPECIALGEM_SCORE_RATIO = toInt32(v); }},
        {"GoldObtainForDirtGold", [](double v, const std::string&) { G::GOLD_OBTAIN_FOR_DIRTGOLD = toInt32(v); }},
        {"BaseGoldForEachRound", [](double v, const std::string&) { G::BASE_GOLD_FOR_EACH_ROUND = toInt32(v); }},
        {"EnableConsoleLog",
         [](double v, const std::string&) {
             // The hook may be unset, as it is after reset, and the attribute then has no effect.
             // It receives the raw number, not a bool, and must be installed before the load.
             if (G::consoleLogSwitch) G::consoleLogSwitch(v);
         }},
        {"MFSMaxAmfPendingTime", [](double v, const std::string&) { G::MFS_MAX_AMF_PENDING = v; }},
        {"ViralShareBtnMode", [](double v, const std::string&) { G::VIRAL_SHARE_BTN_MODE = toInt32(v); }},
        {"LeaderBoardRequestMode", [](double v, const std::string&) { G::LEADER_BOARD_REQUEST_MODE = toInt32(v); }},
        {"LeaderBoardViralCoverMode",
         [](double v, const std::string&) { G::LEADER_BOARD_VIRAL_COVER_MODE = toInt32(v); }},
    };
    return table;
}

// The name comes from the Property, because the chosen variant may be an Experiment child; the
// value comes from the Value child of that variant. If no variant fits, Value is missing or the
// name is unknown, the old setting stays and no fault is recorded.
void readAttribute(pugi::xml_node prop) {
    std::string key = attr(prop, "name");
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    if (!chosen) return;
    pugi::xml_node value = chosen.child("Value");
    if (!value) return;
    std::string text = attr(value, "attValue");
    auto it = attributeSetters().find(key);
    if (it == attributeSetters().end()) return;
    // Both forms are passed because ExtraTimeItems is a list and needs the text, while the other
    // setters use the number.
    it->second(toReal(text), text);
}

// ---- record handlers -----------------------------------------------------------

/// Keyed record with record variants: key from the Property, the rest from the chosen element.
void keyedWithVariant(std::map<std::string, pugi::xml_node>& table, pugi::xml_node prop, const char* key = "name") {
    std::string k = attr(prop, key);
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    // Without a fitting variant the key is left out, or keeps its node from an earlier document.
    // Storing the empty node would make count() report a name that has no data.
    if (!chosen) return;
    table[k] = chosen;
}

// Works like keyedWithVariant but turns the key into an integer, so lookups by level, rank or day
// need no text. Records whose keys convert to the same integer collapse into the last one.
void keyedIntWithVariant(std::map<int32_t, pugi::xml_node>& table, pugi::xml_node prop, const char* key) {
    int32_t k = toInt32(toReal(attr(prop, key)));
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    if (!chosen) return;
    table[k] = chosen;
}

// Appends a record without looking for duplicates. completePowerUps later copies limit and hit
// points to the static members, and checkItemsAndAwards reports unknown types. gem, hp, value and
// unlockNumber become 0 when they hold no number.
void readPowerUp(pugi::xml_node p) {
    PowerUpValueObject o;
    o.type = attr(p, "name");
    o.limit = leadingIntOr0(attr(p, "gem"));
    o.hitPoint = leadingIntOr0(attr(p, "hp"));
    o.moneyType = attr(p, "costType");
    o.price = leadingIntOr0(attr(p, "value"));
    o.lockType = attr(p, "unlockType");
    o.lockNumber = leadingIntOr0(attr(p, "unlockNumber"));
    o.iconUrl = attr(p, "icon");
    o.icon30 = attr(p, "icon_30");
    o.icon80 = attr(p, "icon_80");
    S().powerUpItems.push_back(std::move(o));
}

// Copies limit and hit points into the static pair of each known type. It goes through the whole
// list in order, so of two records with one type the later sets the statics, while
// getPowerUpItemByType returns the first.
void completePowerUps() {
    using G = GameConfig;
    for (const auto& o : S().powerUpItems) {
        int* limit = nullptr;
        int* hp = nullptr;
        if (o.type == "Super")
            limit = &G::KALITH_PLUS_LIMIT, hp = &G::KALITH_PLUS_HP;
        else if (o.type == "StarFallBomb")
            limit = &G::STAR_FALL_LIMIT, hp = &G::STAR_FALL_HP;
        else if (o.type == "FireBall")
            limit = &G::FIRE_BALL_LIMIT, hp = &G::FIRE_BALL_HP;
        else if (o.type == "ScrambleBomb")
            limit = &G::SCRAMBLE_BOMB_LIMIT, hp = &G::SCRAMBLE_BOMB_HP;
        else if (o.type == "SplatterBomb")
            limit = &G::SPLATTER_LIMIT, hp = &G::SPLATTER_HP;
        else if (o.type == "TimeAwardBomb")
            limit = &G::TIME_AWARD_LIMIT, hp = &G::TIME_AWARD_HP;
        else if (o.type == "ColorMagicBomb")
            limit = &G::COLOR_MAGIC_LIMIT, hp = &G::COLOR_MAGIC_HP;
        else if (o.type == "NuclearBomb")
            limit = &G::NUCLEAR_LIMIT, hp = &G::NUCLEAR_HP;
        else if (o.type == "RainbowBomb")
            limit = &G::RAINBOW_LIMIT, hp = &G::RAINBOW_HP;
        // limit and hp are set together, so one test covers both. A type outside the chain changes
        // nothing here and is reported later through kPowerUpKinds, which lists the same nine
        // names; a new type needs an entry in both.
        if (limit) {
            *limit = o.limit;
            *hp = o.hitPoint;
        }
    }
}

void readGameSetting(pugi::xml_node p) {
    using G = GameConfig;
    // Unknown keys are ignored without a fault. A key the document leaves out keeps its static
    // value, so for these settings the values from reset act as defaults.
    static const std::unordered_map<std::string, int*> fields = {
        {"EnergySpentForSingleRound", &G::ENERGY_SPENT_FOR_SINGLE_ROUND},
        {"StartingGold", &G::STARTING_GOLD},
        {"StartingCash", &G::STARTING_CASH},
        {"StartingLevel", &G::STARTING_LEVEL},
        {"StartingXp", &G::STARTING_XP},
        {"StartingEnergy", &G::STARTING_ENERGY},
        {"StartingEnergyMax", &G::STARTING_ENERGY_MAX},
        {"EnergyMax", &G::ENERGY_MAX},
        {"EnergyRegenerationSeconds", &G::ENERGY_REG_SECONDS},
        {"EnergyRegenerationAmount", &G::ENERGY_REG_AMOUNT},
        {"HighestLevel", &G::HIGHEST_LEVEL},
    };
    auto it = fields.find(attr(p, "key"));
    if (it != fields.end()) *it->second = toInt32(toReal(attr(p, "value")));
}

// Returns a double so that "no number" can be told from 0: an NPC without a score gets NaN, one
// with score="0" gets 0.
double leadingIntOrNaN(std::string_view text) {
    auto v = leadingInt(text);
    return v ? static_cast<double>(*v) : NaN;
}

// The variant is picked per named config, not per offer; the Property children of the chosen
// element become the offers in document order. A config without children is stored as an empty
// list, one without a fitting variant is not stored.
void readBuyItems(pugi::xml_node prop) {
    std::string k = attr(prop, "name");
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    if (!chosen) return;
    std::vector<pugi::xml_node> offers;
    for (pugi::xml_node o : chosen.children("Property")) offers.push_back(o);
    S().buyItemsConfig[k] = std::move(offers);
}

// Keeps the section unresolved, because variants belong to its single tables and are picked when
// setCurrentDirtGenerateRules selects one.
void readDirtGenerateRules(pugi::xml_node section) { S().dirtGenerateRulesTotal = section; }

void readDelayedLoadingAssets(pugi::xml_node section) {
    auto& out = S().delayedLoadingAssets;
    std::string mode = config_env::gameMode();
    // Gives the first list with that name, or an empty node, which the loop further down skips.
    auto findList = [&](const std::string& name) {
        for (pugi::xml_node p : section.children("Property"))
            if (attr(p, "name") == name) return p;
        return pugi::xml_node();
    };
    std::vector<pugi::xml_node> lists;
    // Only the exact text "false" or the launch parameter selects the debug lists, so a section
    // without optimizedMode counts as optimized. For a mode "x" that means CommonAssets followed
    // by OptionalAssets_x.
    if (attr(section, "optimizedMode") == "false" || config_env::hasLaunchParameter("disableACO")) {
        lists = {findList("DebugModeAssets_Common"), findList("DebugModeAssets_" + mode)};
        GameConfig::USING_OPTIMIZED_ASSETS = false;
    } else {
        lists = {findList("CommonAssets"), findList("OptionalAssets_" + mode)};
        GameConfig::USING_OPTIMIZED_ASSETS = true;
    }
    for (pugi::xml_node list : lists) {
        if (!list) continue;
        for (pugi::xml_node a : list.children("Property")) {
            if (!hasAttr(a, "name")) continue;
            out.push_back({attr(a, "name"), attr(a, "url")});
        }
    }
}

void readBlobSettings(pugi::xml_node section) {
    // Filled locally and moved in at the end, so a later BlobSettings section replaces the whole
    // table instead of merging with it. Within a section, the last Property with a given key wins.
    std::map<std::string, BlobSettingsRecord> table;
    for (pugi::xml_node p : section.children("Property")) {
        BlobSettingsRecord rec;
        rec.type = attr(p, "key");
        for (pugi::xml_node e : p.children("Property")) {
            std::string key = attr(e, "key");
            // This key holds nested Item pairs instead of one value. hasQsaas is set even without
            // items, so an empty list differs from none.
            if (key == "qsaas") {
                rec.hasQsaas = true;
                for (pugi::xml_node item : e.children("Item")) rec.qsaas[attr(item, "key")] = attr(item, "value");
            } else {
                rec.entries[key] = attr(e, "value");
            }
        }
        // The blob is reported but still stored. This fault arises during parsing, which is why
        // loadConfigWithXml counts faults from before parseDocument and not from before
        // checkContent.
        if (rec.clientRoot().empty())
            fault(describe("BlobSettings", p, "key"),
                  "Blob of type [" + rec.name() + "] does not have a clientRoot property set");
        // std::move is only a cast, so rec.type is still intact when it serves as the key; the
        // move happens in the assignment itself.
        table[rec.type] = std::move(rec);
    }
    S().blobSettings = std::move(table);
}

// ---- section table ---------------------------------------------------------------

struct SectionHandler {
    // Records calls record for each Property of the chosen variant and then complete, if set.
    // Whole hands over the raw section, and the handler deals with variants itself. The pointer
    // that belongs to the kind must be set, since parseDocument calls it without a null test.
    enum class Kind { Records, Whole } kind = Kind::Records;
    void (*record)(pugi::xml_node) = nullptr;
    void (*complete)() = nullptr;
    void (*whole)(pugi::xml_node) = nullptr;
};

// Section names are matched exactly, including case, and a name not listed is skipped without a
// fault. The lambdas must capture nothing, or they would not convert to the plain function
// pointers of SectionHandler.
const std::unordered_map<std::string, SectionHandler>& sections() {
    using K = SectionHandler::Kind;
    static const std::unordered_map<std::string, SectionHandler> table = {
        {"Attribute", {K::Records, readAttribute, nullptr, nullptr}},
        {"Texture",
         {K::Records, [](pugi::xml_node p) { S().textureMatchTable[attr(p, "name")] = attr(p, "texture"); }, nullptr,
          nullptr}},
        {"LayerRock",
         {K::Records,
          [](pugi::xml_node p) {
              LayerRockRecord r;
              r.leftLayer = attr(p, "textureLeft");
              r.rightLayer = attr(p, "textureRight");
              int32_t rep = leadingIntOr0(attr(p, "repeat"));
              // A repeat that is missing, zero or negative becomes the largest int, in practice no
              // limit; repeat="3" stays 3.
              r.repeat = rep > 0 ? rep : std::numeric_limits<int>::max();
              S().layerRockInfo.push_back(std::move(r));
          },
          nullptr, nullptr}},
        {"Levels",
         {K::Records,
          [](pugi::xml_node p) {
              std::string num = attr(p, "num");
              S().levelXPData[num] = {num, toInt32(toReal(attr(p, "requiredXP")))};
          },
          nullptr, nullptr}},
        {"PowerUps", {K::Records, readPowerUp, completePowerUps, nullptr}},
        {"TimeGivenOnDrillDown",
         {K::Records,
          [](pugi::xml_node p) {
              TimeGivenOnDrillDownRecord r;
              r.depth = toInt32(toReal(attr(p, "depth")));
              // The explicit 0 makes the result for a missing attribute independent of how toReal
              // treats empty text.
              r.given = hasAttr(p, "given") ? toReal(attr(p, "given")) : 0;
              S().timeGivenOnDrillDown.push_back(r);
          },
          [] {
              // Deepest first, because getTimeGivenOnDrillDown takes the first record whose depth
              // is not above the one asked for. With depths 10, 5 and 1, a depth of 7 must stop at
              // 5; in ascending order it would stop at 1. The stable sort keeps equal depths in
              // document order.
              auto& t = S().timeGivenOnDrillDown;
              std::stable_sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
          },
          nullptr}},
        {"MinimalSameColorGroup",
         {K::Records,
          [](pugi::xml_node p) {
              S().minimalSameColorGroup.push_back({toInt32(toReal(attr(p, "num"))), toInt32(toReal(attr(p, "depth")))});
          },
          [] {
              // getMinimalSameColorGroup takes the first match in the same way and needs the same
              // order.
              auto& t = S().minimalSameColorGroup;
              std::stable_sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
          },
          nullptr}},
        {"dirtGenerateRules", {K::Whole, nullptr, nullptr, readDirtGenerateRules}},
        {"rollTables", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().rollTables, p); }, nullptr, nullptr}},
        {"tiles", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().tilesCached, p); }, nullptr, nullptr}},
        {"ScoreMultiplerConfigs",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().scoreMultiplerConfig, p); }, nullptr, nullptr}},
        {"recipes", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().recipes, p); }, nullptr, nullptr}},
        {"treasures", {K::Records, [](pugi::xml_node p) { S().treasures[attr(p, "name")] = p; }, nullptr, nullptr}},
        {"DelayedLoadingAssets", {K::Whole, nullptr, nullptr, readDelayedLoadingAssets}},
        {"superPowerUps",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().superPowerUps, p); }, nullptr, nullptr}},
        {"GameItems", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().gameItems, p); }, nullptr, nullptr}},
        {"cashCoinConfigs",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().cashCoinConfig, p); }, nullptr, nullptr}},
        {"buyItemConfigs", {K::Records, readBuyItems, nullptr, nullptr}},
        {"Guide", {K::Whole, nullptr, nullptr, [](pugi::xml_node s) { S().guideConfig = s; }}},
        {"redeemRule",
         {K::Records,
          [](pugi::xml_node p) {
              // Redeem rules are read straight from the Property, without variants. A repeated
              // name overwrites the earlier rule, and a redeemValue without a number counts as 0.
              S().redeemDict[attr(p, "name")] = {attr(p, "redeemType"), leadingIntOr0(attr(p, "redeemValue"))};
          },
          nullptr, nullptr}},
        {"LevelAwardItems",
         {K::Records, [](pugi::xml_node p) { keyedIntWithVariant(S().levelAwardItems, p, "level"); }, nullptr,
          nullptr}},
        {"WeeklyPrizes",
         {K::Records, [](pugi::xml_node p) { keyedIntWithVariant(S().weeklyPrizes, p, "rank"); }, nullptr, nullptr}},
        {"SendGiftPrizes",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().sendGiftPrizes, p); }, nullptr, nullptr}},
        {"DailyBonus",
         {K::Records, [](pugi::xml_node p) { keyedIntWithVariant(S().dailyBonusRule, p, "day"); }, nullptr, nullptr}},
        {"GameSettings", {K::Records, readGameSetting, nullptr, nullptr}},
        {"NPC",
         {K::Records,
          [](pugi::xml_node p) {
              S().npcs.push_back({attr(p, "id"), attr(p, "name"), leadingIntOrNaN(attr(p, "xp")),
                                  leadingIntOrNaN(attr(p, "score")), attr(p, "gender"), attr(p, "icon")});
          },
          nullptr, nullptr}},
        {"NPC_SOCIAL_FID",
         {K::Records,
          [](pugi::xml_node p) {
              S().npcSocialFIDs.push_back(
                  {attr(p, "id"), attr(p, "name"), attr(p, "gender"), attr(p, "icon"), attr(p, "seenFlag")});
          },
          nullptr, nullptr}},
        {"BlobSettings", {K::Whole, nullptr, nullptr, readBlobSettings}},
        {"BitmapFont", {K::Whole, nullptr, nullptr, [](pugi::xml_node s) { S().bitmapFontConfig = s.child("font"); }}},
        {"FreeGift",
         {K::Records,
          [](pugi::xml_node p) {
              // One record sets the whole list, so a later one replaces it, and a missing
              // attribute leaves an empty string in its place.
              GameConfig::FREE_GIFT_ITEMS = {attr(p, "item"), attr(p, "mystery"), attr(p, "coin"), attr(p, "energy")};
          },
          nullptr, nullptr}},
    };
    return table;
}

// Handles sections in document order, and a name may occur more than once. Sections may refer to
// tables that come later, since references are checked only after the whole document is read.
void parseDocument(pugi::xml_node root) {
    for (pugi::xml_node section : root.children("BasicConfig")) {
        auto it = sections().find(attr(section, "name"));
        if (it == sections().end()) continue;
        const SectionHandler& h = it->second;
        if (h.kind == SectionHandler::Kind::Whole) {
            h.whole(section);
            continue;
        }
        // A section can carry expName itself, and then only the fitting Experiment child is read.
        // Without a fit neither record nor complete runs, and earlier data stays.
        pugi::xml_node chosen = GameConfig::getPropertyByExperiment(section);
        if (!chosen) continue;
        for (pugi::xml_node p : chosen.children("Property")) h.record(p);
        // Runs after each section over all records gathered so far, so a complete function must
        // cope with data it has already handled.
        if (h.complete) h.complete();
    }
}

// ---- content checks ----------------------------------------------------------------
// Faults the board would otherwise only meet in the middle of a round.

const std::set<std::string> kDirtKinds = {"DirtNormal", "DirtIron", "DirtLavaStone", "DirtScoreMultipler",
                                          "DirtSuperKalith"};
// Contains the empty string, so that a tile that hides nothing passes the check.
const std::set<std::string> kHiddenKinds = {"",    "DirtCollection",    "DirtGold", "DirtKalithGem", "Friend",
                                            "Red", "DirtScoreMultipler"};
const std::set<std::string> kPowerUpKinds = {"Super",          "StarFallBomb", "ScrambleBomb",
                                             "FireBall",       "SplatterBomb", "TimeAwardBomb",
                                             "ColorMagicBomb", "NuclearBomb",  "RainbowBomb"};
const std::set<std::string> kMoneyTypes = {"gold", "treasure1", "treasure2"};
const std::set<std::string> kItemTypes = {"coin",         "cash",           "energy", "treasure",
                                          "mystery_gift", "friend_in_dirt", "time"};

// Looks at the tile variants that were stored, not at the rejected ones. A faulty tile is reported
// but stays in the table.
void checkTiles() {
    for (const auto& [name, t] : S().tilesCached) {
        std::string where = "tiles/Property[@name='" + name + "']";
        // A tile without a type counts as DirtNormal, while an empty type attribute is reported as
        // unknown.
        std::string type = hasAttr(t, "type") ? attr(t, "type") : "DirtNormal";
        if (!kDirtKinds.count(type)) fault(where, "unknown tile type \"" + type + "\"");
        std::string hidden = attr(t, "hiddenType");
        if (!kHiddenKinds.count(hidden)) fault(where, "unknown hiddenType \"" + hidden + "\"");
        if (!hidden.empty() && hidden != "DirtCollection" && hidden != "Friend" && attr(t, "hiddenTexture").empty())
            fault(where, "hiddenType \"" + hidden + "\" without a hiddenTexture");
        if (hasAttr(t, "guide") && attr(t, "guideSeenFlag").empty())
            fault(where, "Missing guideSeenFlag setting to the guide: " + attr(t, "guide"));
        // hp may be left out. If it is given, text without a number becomes 0 and is reported just
        // like a real 0.
        if (hasAttr(t, "hp") && leadingIntOr0(attr(t, "hp")) < 1)
            fault(where, "hp must be a whole number of 1 or more");
    }
}

/// A name a dirt rule may give a cell: "empty", a tile, or a roll table drawing tiles.
bool isTileName(const std::string& n) { return n == "empty" || S().tilesCached.count(n); }

// Checks one table in two passes: first the cells of each rule against the tiles and roll tables,
// then all depth ranges together for gaps. Rules are numbered from 1 in the messages, as XPath
// does.
void checkRuleTable(const std::string& where, pugi::xml_node table) {
    const int cols = S().validationCols;
    std::vector<std::pair<int, int>> ranges;
    int index = 0;
    for (pugi::xml_node rule : table.children("dirtGenerateRule")) {
        ++index;
        std::string rw = where + "/dirtGenerateRule[" + std::to_string(index) + "]";
        int lo = toInt32(toReal(attr(rule, "minDepth")));
        int hi = toInt32(toReal(attr(rule, "maxDepth")));
        if (lo > hi) fault(rw, "minDepth " + std::to_string(lo) + " is above maxDepth " + std::to_string(hi));
        // Added before the cell checks, so a rule with too few cells still counts as covering its
        // depths and does not raise a second fault for a gap.
        ranges.emplace_back(lo, hi);
        auto data = platform::splitList(attr(rule, "data"));
        auto names = platform::splitList(attr(rule, "names"));
        // Short lists must not reach the loop below, which indexes names up to cols - 1. Longer
        // lists pass, and their extra cells are not looked at.
        if (static_cast<int>(data.size()) < cols || static_cast<int>(names.size()) < cols) {
            fault(rw, "data and names must list at least " + std::to_string(cols) + " cells (data " +
                          std::to_string(data.size()) + ", names " + std::to_string(names.size()) + ")");
            continue;
        }
        for (int c = 0; c < cols; ++c) {
            const std::string& n = names[static_cast<size_t>(c)];
            if (isTileName(n)) continue;
            // A roll table is followed one level only: what it draws must be "empty" or a tile,
            // not another roll table.
            auto rt = S().rollTables.find(n);
            if (rt == S().rollTables.end()) {
                fault(rw, "cell " + std::to_string(c) + ": \"" + n + "\" is neither a tile, a roll table nor empty");
                continue;
            }
            for (pugi::xml_node roll : rt->second.children("roll"))
                if (!isTileName(attr(roll, "name")))
                    fault("rollTables/Property[@name='" + n + "']",
                          "\"" + attr(roll, "name") + "\" drawn for " + rw + " is not a tile");
        }
    }
    // Every depth a round can reach needs a rule.
    std::sort(ranges.begin(), ranges.end());
    // covered is the greatest depth reached without a gap. Ranges 1-5 and 7-9 give 5, then 7 > 6
    // ends the loop, and depth 6 is reported if MAX_DEPTH lies beyond 5. max keeps a range 2-3
    // inside 1-5 from lowering it.
    int covered = 0;
    for (auto [lo, hi] : ranges) {
        if (lo > covered + 1) break;
        covered = std::max(covered, hi);
    }
    if (covered < GameConfig::MAX_DEPTH)
        fault(where, "no dirtGenerateRule covers depth " + std::to_string(covered + 1));
}

void checkDirtRules() {
    pugi::xml_node total = S().dirtGenerateRulesTotal;
    // A configuration without dirt rules passes, and the fixed tile names at the end are then not
    // required either.
    if (!total) return;
    bool hasDefault = false;
    for (pugi::xml_node p : total.children("Property")) {
        std::string name = attr(p, "name");
        std::string where = describe("dirtGenerateRules", p, "name");
        if (name == "Default") hasDefault = true;
        if (name == "LEVEL_UNLOCK" && attr(p, "levels").empty()) fault(where, "LEVEL_UNLOCK table without levels");
        if (!attr(p, "expName").empty()) {
            // Every variant is checked, not just the active one, so a broken table shows up in
            // whichever variant it sits. The cells are compared with the tiles stored for the
            // active variants.
            for (pugi::xml_node e : p.children("Experiment"))
                checkRuleTable(where + "/Experiment[@variant='" + attr(e, "variant") + "']", e);
        } else {
            checkRuleTable(where, p);
        }
    }
    if (!hasDefault) fault("dirtGenerateRules", "no table named \"Default\"");
    for (const char* n : {"hidden_friend", "super_kalith_0", "super_kalith_1", "super_kalith_2", "super_kalith_3"})
        if (!S().tilesCached.count(n)) fault("tiles", std::string("no tile named \"") + n + "\"");
}

void checkRollTables() {
    for (const auto& [name, t] : S().rollTables) {
        std::string where = "rollTables/Property[@name='" + name + "']";
        for (pugi::xml_node roll : t.children("roll")) {
            double w = toReal(attr(roll, "percent"));
            if (std::isnan(w) || w < 0) fault(where, "roll \"" + attr(roll, "name") + "\" has no valid percent");
            // Two tables have extra rules for their names: these must start with a whole number,
            // and those of roll_recipes_default must be recipes. For other tables only the weight
            // is checked here.
            if (name == "roll_super_kalith" && !leadingInt(attr(roll, "name")))
                fault(where, "roll \"" + attr(roll, "name") + "\" is not a whole number");
            if (name == "roll_recipes_default" && !S().recipes.count(attr(roll, "name")))
                fault(where, "roll \"" + attr(roll, "name") + "\" is not a recipe");
        }
    }
}

// What a recipe consumes must be a treasure, and what it produces a super power-up. A recipe
// without a consume or produce element passes, because pugixml returns an empty node whose child
// loop does nothing.
void checkRecipesAndTreasures() {
    for (const auto& [name, r] : S().recipes) {
        std::string where = "recipes/Property[@name='" + name + "']";
        for (pugi::xml_node item : r.child("consume").children("item"))
            if (!S().treasures.count(attr(item, "name")))
                fault(where, "consumes \"" + attr(item, "name") + "\", which is not a treasure");
        for (pugi::xml_node item : r.child("produce").children("item"))
            if (!S().superPowerUps.count(attr(item, "name")))
                fault(where, "produces \"" + attr(item, "name") + "\", which is not a super power-up");
    }
    for (const auto& [name, t] : S().treasures)
        if (attr(t, "textureSmall").empty()) fault("treasures/Property[@name='" + name + "']", "no textureSmall");
}

void checkItemsAndAwards() {
    for (const auto& [name, item] : S().gameItems) {
        std::string where = "GameItems/Property[@name='" + name + "']";
        std::string type = attr(item, "type");
        if (!kItemTypes.count(type)) fault(where, "unknown item type \"" + type + "\"");
        std::string rt = attr(item, "rollTable");
        if (!rt.empty() && !S().rollTables.count(rt)) fault(where, "roll table \"" + rt + "\" does not exist");
    }
    // Without game items there is nothing to compare with, so these checks are skipped instead of
    // reporting each name.
    if (!S().gameItems.empty()) {
        for (const std::string& n : GameConfig::EXTRA_TIME_ITEMS) {
            if (n.empty()) continue;
            pugi::xml_node item = GameConfig::getGameItemInfoByName(n);
            if (!item)
                fault("Attribute/ExtraTimeItems", "\"" + n + "\" is not a game item");
            else if (attr(item, "type") != GameConfig::GAME_ITEM_TYPE_TIME)
                fault("Attribute/ExtraTimeItems", "\"" + n + "\" is not an item of type \"time\"");
        }
        // Generic because the tables have int or string keys; the stream prints either. The award
        // for level 5 is reported as LevelAwardItems/Property[@level='5'].
        auto checkAwards = [](const std::string& section, const auto& table, const char* key) {
            for (const auto& [k, node] : table) {
                std::ostringstream where;
                where << section << "/Property[@" << key << "='" << k << "']";
                for (pugi::xml_node item : node.children("Item")) {
                    if (!S().gameItems.count(attr(item, "name")))
                        fault(where.str(), "\"" + attr(item, "name") + "\" is not a game item");
                    std::string rt = attr(item, "rollTable");
                    if (!rt.empty() && !S().rollTables.count(rt))
                        fault(where.str(), "roll table \"" + rt + "\" does not exist");
                }
            }
        };
        checkAwards("LevelAwardItems", S().levelAwardItems, "level");
        checkAwards("WeeklyPrizes", S().weeklyPrizes, "rank");
        checkAwards("DailyBonus", S().dailyBonusRule, "day");
        checkAwards("SendGiftPrizes", S().sendGiftPrizes, "name");
    }
    for (const auto& o : S().powerUpItems) {
        std::string where = "PowerUps/Property[@name='" + o.type + "']";
        if (!kPowerUpKinds.count(o.type)) fault(where, "unknown power-up \"" + o.type + "\"");
        if (!kMoneyTypes.count(o.moneyType)) fault(where, "unknown costType \"" + o.moneyType + "\"");
        if (!o.lockType.empty() && !o.isLock()) fault(where, "unknown unlockType \"" + o.lockType + "\"");
    }
}

// Needs the whole document parsed first, since the tables refer to each other. It goes over
// everything stored so far, so a fault left from an earlier document counts again in each later
// load.
void checkContent() {
    checkTiles();
    checkDirtRules();
    checkRollTables();
    checkRecipesAndTreasures();
    checkItemsAndAwards();
}

// Common end of the load paths. The status is stored before the callback runs, so lastLoadStatus
// called inside the callback already gives this result. An empty callback is allowed.
platform::Status finishLoad(const GameConfig::LoadCallback& callback, platform::Status status) {
    S().lastStatus = status;
    if (!status.ok()) {
        engine::GlobalEngine::error(std::string("GameConfig"), status.error().message);
        platform::ErrorSink::report("GameConfig", status.error().message);
    }
    if (callback) callback(status);
    return status;
}

}  // namespace

// ---- loading --------------------------------------------------------------------------

void GameConfig::loadConfig(const std::string& url, LoadCallback callback) {
    registerResetOnce();
    // Here the callback runs before loadConfig returns; in the other cases the scheduled task
    // reports the result.
    if (url.empty()) {
        finishLoad(callback, platform::Status::fail("GameConfig: this build embeds no configuration document"));
        return;
    }
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    // path and callback are captured by value, because the caller's objects may be gone when the
    // task runs. The same goes for this object, so the task makes its own GameConfig; that works
    // because the data lives in S() and static members.
    platform::Scheduler::current().setTimeout(
        [path, callback] {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                finishLoad(callback, platform::Status::fail("GameConfig: cannot read \"" + path + "\""));
                return;
            }
            std::ostringstream ss;
            ss << in.rdbuf();
            GameConfig reader;
            reader.loadConfigWithText(ss.str(), callback);
        },
        0);
}

// A parse failure ends before a table is touched, so the earlier configuration stays in force. The
// callback is used once, either here or by loadConfigWithXml.
platform::Status GameConfig::loadConfigWithText(std::string_view text, LoadCallback callback) {
    registerResetOnce();
    auto doc = platform::Xml::parse(text);
    if (!doc.ok())
        return finishLoad(
            callback, platform::Status::fail("GameConfig: the document is no well-formed XML: " + doc.error().message));
    return loadConfigWithXml(std::move(doc.value()), std::move(callback));
}

platform::Status GameConfig::loadConfigWithXml(std::shared_ptr<const pugi::xml_document> document,
                                               LoadCallback callback) {
    registerResetOnce();
    // Tested before anything is stored, so a null or empty document leaves the configuration as it
    // was.
    if (!document || !document->document_element())
        return finishLoad(callback, platform::Status::fail("GameConfig: the document has no root element"));
    // The tables will hold handles into this document, so it must stay alive even if the caller
    // drops its pointer. It is kept when faults are found, too.
    S().documents.push_back(document);
    size_t faultsBefore = S().faults.size();
    parseDocument(document->document_element());
    checkContent();
    // Must follow parseDocument, which fills the parsed rules and the dirt section used here. It
    // also runs when there are faults, so a failed status does not mean that the old values are
    // still in place.
    rollBackConfig();
    const auto& faults = S().faults;
    // Counts this run only: with 3 faults before and 5 after, found is 2 and the message starts at
    // index 3.
    size_t found = faults.size() - faultsBefore;
    if (found == 0) return finishLoad(callback, platform::Status());
    std::string msg = "GameConfig: " + std::to_string(found) + " configuration fault(s):";
    for (size_t i = faultsBefore; i < faults.size(); ++i) msg += "\n  " + faults[i].element + ": " + faults[i].message;
    return finishLoad(callback, platform::Status::fail(msg));
}

const platform::Status& GameConfig::lastLoadStatus() { return S().lastStatus; }
// Holds the faults since the last reset, while the message in lastLoadStatus covers the last load
// alone.
const std::vector<ConfigFault>& GameConfig::getConfigFaults() { return S().faults; }
// Must be called before the load, since the checks read the number while they run. reset puts it
// back to 10.
void GameConfig::setBoardColumnsForValidation(int cols) { S().validationCols = cols; }

// ---- variants ---------------------------------------------------------------------------

pugi::xml_node GameConfig::getChildXmlByExperiment(pugi::xml_node element, const std::string& experimentName) {
    // With this flag only the automation variant counts. If the element has none, the result is an
    // empty node and not the variant of the experiment.
    if (config_env::staticBoardFlag()) {
        for (pugi::xml_node e : element.children("Experiment"))
            if (attr(e, "variant") == GAME_CONFIG_EXP_NAME_AUTOMATION) return e;
        return {};
    }
    // Variants are compared as text with whole list items: variant 2 fits "1,2" but not "12". The
    // first fitting Experiment in document order wins.
    std::string v = std::to_string(config_env::variantOf(experimentName));
    for (pugi::xml_node e : element.children("Experiment")) {
        std::string list = attr(e, "variant");
        if (list == GAME_CONFIG_EXP_NAME_AUTOMATION) continue;
        for (const std::string& item : platform::splitList(list))
            if (item == v) return e;
    }
    return {};
}

// An element without expName is its own variant and comes back unchanged. With expName, an empty
// node means that no variant fits, so callers must test the result before they store or read it.
pugi::xml_node GameConfig::getPropertyByExperiment(pugi::xml_node element) {
    std::string exp = attr(element, "expName");
    if (exp.empty()) return element;
    return getChildXmlByExperiment(element, exp);
}

// Sets the round rules to their loaded values and selects the "Default" dirt table, which undoes
// changes made to these static members since the load. It is also the step that puts freshly
// parsed rules into effect.
void GameConfig::rollBackConfig() {
    const ParsedRules& p = S().parsed;
    TIME_BAR_VISIBLE = p.timeBarVisible;
    GAME_OVER_ON_TIME_UP = p.gameOverOnTimeUp;
    TIME_LENGTH = p.timeLength;
    TIME_START_LENGTH = p.timeStartLength;
    TIME_LEFT_TO_START_DRILL_DOWN = p.timeLeftToStartDrillDown;
    TIME_ALERT = p.timeAlert;
    TIME_TO_HINT = p.timeToHint;
    RUSH_MODE_ON = p.rushModeOn;
    FRIEND_DRILL_MAX_NUM_PER_ROUND = p.friendDrillMaxNumPerround;
    FRIEND_DRILL_LEVEL_LIMIT = p.friendsDrillLevelLimit;
    ENABLE_EXTRA_TIME = p.enableExtraTime;
    POWER_UP_SPAWN_TIME = p.powerUpSpawnTime;
    POWER_UP_ACCUMULATE_TIME = p.powerUpAccumulateTime;
    POWER_UP_EFFECT_SUFFIX = p.powerUpEffectSuffix;
    setCurrentDirtGenerateRules("Default");
}

// ---- board tables -------------------------------------------------------------------------

double GameConfig::getTimeGivenOnDrillDown(int depth) {
    // Relies on the deepest-first order made after parsing. A depth smaller than that of every
    // record gives 0.
    for (const auto& r : S().timeGivenOnDrillDown)
        if (r.depth <= depth) return r.given;
    return 0;
}

int GameConfig::getMinimalSameColorGroup(int depth) {
    // The result is at least 1: a num of 0 or less is raised, and a depth before the first record
    // gives 1 as well.
    for (const auto& r : S().minimalSameColorGroup)
        if (r.depth <= depth) return std::max(1, r.num);
    return 1;
}

void GameConfig::setCurrentDirtGenerateRules(const std::string& name) {
    pugi::xml_node total = S().dirtGenerateRulesTotal;
    if (!total) {
        // With an empty node, later lookups by depth find nothing instead of using an old table.
        S().dirtGenerateRules = {};
        return;
    }
    for (pugi::xml_node p : total.children("Property")) {
        if (attr(p, "name") == name) {
            // The search ends at the first table with this name even if none of its variants fits;
            // the current rules are then an empty node.
            S().dirtGenerateRules = getPropertyByExperiment(p);
            return;
        }
    }
    // No table has the name, so the first one of the section is taken as it stands, or an empty
    // node if there is none.
    S().dirtGenerateRules = total.child("Property");
}

// Searches the LEVEL_UNLOCK tables for one whose levels list names this level, and falls back to
// "Default". If two tables name the level, the first wins.
void GameConfig::setCurrentDirtGenerateRulesForLevel(int level) {
    pugi::xml_node total = S().dirtGenerateRulesTotal;
    std::string wanted = std::to_string(level);
    if (total) {
        for (pugi::xml_node p : total.children("Property")) {
            if (attr(p, "name") != "LEVEL_UNLOCK") continue;
            // Whole comma-separated items: level 1 must not pick a table for 10, 11, 12.
            for (const std::string& item : platform::splitList(attr(p, "levels"))) {
                if (item == wanted) {
                    S().dirtGenerateRules = getPropertyByExperiment(p);
                    return;
                }
            }
        }
    }
    setCurrentDirtGenerateRules("Default");
}

pugi::xml_node GameConfig::getCurrentDirtGenerateRules() { return S().dirtGenerateRules; }

pugi::xml_node GameConfig::getDirtGenerateRuleByDepth(int depth) {
    // Depths beyond MAX_DEPTH reuse its rule, so a round can go on deeper than the tables
    // describe. checkRuleTable therefore asks for cover only up to MAX_DEPTH.
    int d = std::min(depth, MAX_DEPTH);
    for (pugi::xml_node rule : S().dirtGenerateRules.children("dirtGenerateRule")) {
        int lo = toInt32(toReal(attr(rule, "minDepth")));
        int hi = toInt32(toReal(attr(rule, "maxDepth")));
        // Both ends belong to the range, so 1-5 includes depth 5. Where ranges overlap, the first
        // rule in the document wins.
        if (lo <= d && d <= hi) return rule;
    }
    return {};
}

bool GameConfig::hasDifficultyPointInDirtRule() {
    for (pugi::xml_node rule : S().dirtGenerateRules.children("dirtGenerateRule"))
        if (std::string_view(rule.attribute("data").value()).find('2') != std::string_view::npos) return true;
    return false;
}

namespace {
// An unknown key gives an empty node, not a fault. pugixml treats it as false and its children as
// none, so callers may loop over the result without a test.
template <class Map>
pugi::xml_node findNode(const Map& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? pugi::xml_node() : it->second;
}
}  // namespace

pugi::xml_node GameConfig::getRollTableByName(const std::string& name) { return findNode(S().rollTables, name); }

// Draws one name by weight. The two lists are filled side by side, so an index drawn from the
// weights fits the names. nullopt means an unknown table, a table without rolls or a draw that
// gave no usable index.
std::optional<std::string> GameConfig::getRandomNameFromRollTable(const std::string& name, bool useBoardGenerator) {
    pugi::xml_node table = getRollTableByName(name);
    if (!table) return std::nullopt;
    std::vector<double> weights;
    std::vector<std::string> names;
    for (pugi::xml_node roll : table.children("roll")) {
        weights.push_back(toReal(attr(roll, "percent")));
        names.push_back(attr(roll, "name"));
    }
    if (weights.empty()) return std::nullopt;
    int32_t i = useBoardGenerator ? MathX::randomIndexWeighed(weights) : MathUtil::randomIndexWeighed(weights);
    if (i < 0 || static_cast<size_t>(i) >= names.size()) return std::nullopt;
    return names[static_cast<size_t>(i)];
}

pugi::xml_node GameConfig::getTileInfoByName(const std::string& name) { return findNode(S().tilesCached, name); }
pugi::xml_node GameConfig::getRecipeInfoByName(const std::string& name) { return findNode(S().recipes, name); }
const std::map<std::string, pugi::xml_node>& GameConfig::getAllRecipes() { return S().recipes; }
pugi::xml_node GameConfig::getTreasureInfoByName(const std::string& name) { return findNode(S().treasures, name); }

// nullptr means there is no rule for this kind. The pointer leads into the map and must not be
// kept across reset.
const RedeemRule* GameConfig::getRedeemRuleByTileName(const std::string& kind) {
    auto it = S().redeemDict.find(kind);
    return it == S().redeemDict.end() ? nullptr : &it->second;
}

pugi::xml_node GameConfig::getScoreMultiplerConfigByName(const std::string& name) {
    return findNode(S().scoreMultiplerConfig, name);
}

const std::vector<TimeGivenOnDrillDownRecord>& GameConfig::getTimeGivenOnDrillDownTable() {
    return S().timeGivenOnDrillDown;
}
const std::vector<MinimalSameColorGroupRecord>& GameConfig::getMinimalSameColorGroupTable() {
    return S().minimalSameColorGroup;
}

// ---- items, power-ups and other tables -----------------------------------------------------

const std::vector<PowerUpValueObject>& GameConfig::powerUpItems() { return S().powerUpItems; }

// Returns the first record of the type, or nullptr. The pointer leads into a vector that a later
// load may grow and thus move, so look the record up again after a load.
const PowerUpValueObject* GameConfig::getPowerUpItemByType(const std::string& type) {
    for (const auto& o : S().powerUpItems)
        if (o.type == type) return &o;
    return nullptr;
}

// Finds the power-up with the highest LOCK_KALITHGEM lock that xp has reached. With locks 100, 300
// and 500, an xp of 350 gives the one at 300. bestLock starts at 0, so a lockNumber of 0 or less
// is not picked; of equal locks the first stays, and nullptr means none is reached.
const PowerUpValueObject* GameConfig::getUnlockPowerUpObject(int xp) {
    const PowerUpValueObject* best = nullptr;
    int bestLock = 0;
    for (const auto& o : S().powerUpItems) {
        if (o.lockType == PowerUpValueObject::LOCK_KALITHGEM && o.lockNumber > bestLock && xp >= o.lockNumber) {
            best = &o;
            bestLock = o.lockNumber;
        }
    }
    return best;
}

// Walks up the levels and keeps the last one whose requiredXP is not above xp. With 0, 100 and 250
// for levels 1 to 3, an xp of 120 gives 2. The result is -1 if the table is empty or even its
// lowest level is out of reach.
int GameConfig::getLevelByXP(int xp) {
    int level = -1;
    for (int l = 1; l <= HIGHEST_LEVEL; ++l) {
        auto it = S().levelXPData.find(std::to_string(l));
        // A gap in the table is stepped over and does not end the search.
        if (it == S().levelXPData.end()) continue;
        // Stopping here relies on requiredXP not falling as levels rise; a higher level with a
        // smaller requirement would not be seen.
        if (it->second.requiredXP > xp) break;
        level = toInt32(toReal(it->second.num));
    }
    return level;
}

// Treats the lockNumber of the power-up as an amount of XP and converts it to a level. -1 stands
// both for an unknown type and for an amount below the first level.
int GameConfig::getPowerUpUnlockLevel(const std::string& type) {
    const PowerUpValueObject* o = getPowerUpItemByType(type);
    if (!o) return -1;
    return getLevelByXP(o->lockNumber);
}

pugi::xml_node GameConfig::getGameItemInfoByName(const std::string& name) { return findNode(S().gameItems, name); }
const std::map<std::string, LevelXPRecord>& GameConfig::getLevelXPData() { return S().levelXPData; }

namespace {
std::vector<ItemCount> itemCounts(pugi::xml_node node) {
    std::vector<ItemCount> out;
    for (pugi::xml_node item : node.children("Item"))
        out.push_back({attr(item, "name"), toInt32(toReal(attr(item, "num")))});
    return out;
}
}  // namespace

std::optional<std::vector<ItemCount>> GameConfig::getAwardItemsByLevel(int level) {
    auto it = S().levelAwardItems.find(level);
    // nullopt means no record for this level, whereas a record without items gives an empty list.
    // getWeeklyPrizesByRank returns an empty list in both cases.
    if (it == S().levelAwardItems.end()) return std::nullopt;
    return itemCounts(it->second);
}

std::vector<ItemCount> GameConfig::getWeeklyPrizesByRank(int rank) {
    auto it = S().weeklyPrizes.find(rank);
    return it == S().weeklyPrizes.end() ? std::vector<ItemCount>{} : itemCounts(it->second);
}

std::vector<ItemCount> GameConfig::getDailyBonusByDay(int day) {
    // Amounts from roll tables are drawn on each call, so two calls for one day can differ. A
    // caller that shows a bonus and then grants it must keep one result for both.
    auto it = S().dailyBonusRule.find(day);
    if (it == S().dailyBonusRule.end()) return {};
    std::vector<ItemCount> out;
    for (pugi::xml_node item : it->second.children("Item")) {
        ItemCount c{attr(item, "name"), toInt32(toReal(attr(item, "num")))};
        std::string rt = attr(item, "rollTable");
        if (!rt.empty() && getRollTableByName(rt)) {
            // The names in such a table are read as amounts: a draw of "50" replaces num by 50. If
            // nothing is drawn, or the number is 0 or less, the num from the document stays.
            if (auto drawn = getRandomNameFromRollTable(rt)) {
                int32_t n = toInt32(toReal(*drawn));
                if (n > 0) c.num = n;
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

namespace {
// Days run from 1 to 7 and start again: 6 gives 7, and 7 gives 1. Larger numbers are not wrapped,
// so 8 gives 9.
int nextDay(int day) { return day == 7 ? 1 : day + 1; }
}  // namespace

// Makes its own draw, so a random amount shown in advance need not be the one drawn when that day
// comes.
std::vector<ItemCount> GameConfig::getDailyBonusNextDay(int day) { return getDailyBonusByDay(nextDay(day)); }

// Only looks for an item that names a roll table; it neither draws nor tests whether the table
// exists.
bool GameConfig::isDailyBonusRandom(int day) {
    auto it = S().dailyBonusRule.find(day);
    if (it == S().dailyBonusRule.end()) return false;
    for (pugi::xml_node item : it->second.children("Item"))
        if (!attr(item, "rollTable").empty()) return true;
    return false;
}

bool GameConfig::isNextDailyBonusRandom(int day) { return isDailyBonusRandom(nextDay(day)); }

std::vector<SendGiftPrize> GameConfig::getSendGiftPrizesByName(const std::string& name) {
    std::vector<SendGiftPrize> out;
    pugi::xml_node node = findNode(S().sendGiftPrizes, name);
    for (pugi::xml_node item : node.children("Item"))
        out.push_back({attr(item, "name"), toInt32(toReal(attr(item, "num"))),
                       toInt32(toReal(attr(item, "acceptNeeded"))), attr(item, "mcName")});
    return out;
}

const std::map<std::string, std::vector<pugi::xml_node>>& GameConfig::getBuyItemsConfig() { return S().buyItemsConfig; }
pugi::xml_node GameConfig::getCashCoinConfigByName(const std::string& name) {
    return findNode(S().cashCoinConfig, name);
}
pugi::xml_node GameConfig::getSuperPowerUpInfoByName(const std::string& name) {
    return findNode(S().superPowerUps, name);
}
const std::map<std::string, pugi::xml_node>& GameConfig::getAllSuperPowerUps() { return S().superPowerUps; }
const std::vector<NPCRecord>& GameConfig::getNPCs() { return S().npcs; }

// The pointer leads into a vector, so it must not be kept once another load adds records or reset
// runs. The same holds for getSocialFIDNPC.
const NPCRecord* GameConfig::getNPC(const std::string& qid) {
    for (const auto& n : S().npcs)
        if (n.qid == qid) return &n;
    return nullptr;
}

const std::vector<SocialFIDNPCRecord>& GameConfig::getSocialFIDNPCs() { return S().npcSocialFIDs; }

const SocialFIDNPCRecord* GameConfig::getSocialFIDNPC(const std::string& qid) {
    for (const auto& n : S().npcSocialFIDs)
        if (n.qid == qid) return &n;
    return nullptr;
}

// A name without an entry, or with an empty texture, stands for itself, so only names that differ
// from their texture need a record.
std::string GameConfig::getTextureName(const std::string& name) {
    auto it = S().textureMatchTable.find(name);
    if (it == S().textureMatchTable.end() || it->second.empty()) return name;
    return it->second;
}

const LayerRockRecord* GameConfig::getLayerRock(int index) {
    const auto& l = S().layerRockInfo;
    // The sign is tested before the cast, which would turn -1 into the largest size_t.
    if (index < 0 || static_cast<size_t>(index) >= l.size()) return nullptr;
    return &l[static_cast<size_t>(index)];
}

pugi::xml_node GameConfig::bitmapFontConfig() { return S().bitmapFontConfig; }
// Drops only the handle; the XML itself stays in memory with its document until reset.
void GameConfig::clearBitmapFontConfig() { S().bitmapFontConfig = {}; }
const std::vector<DelayedLoadingAsset>& GameConfig::getDelayedLoadingAssets() { return S().delayedLoadingAssets; }
const std::map<std::string, BlobSettingsRecord>& GameConfig::getBlobSettings() { return S().blobSettings; }

// The pointer is good until reset or until a later BlobSettings section replaces the table.
const BlobSettingsRecord* GameConfig::getBlobSettings(const std::string& type) {
    auto it = S().blobSettings.find(type);
    return it == S().blobSettings.end() ? nullptr : &it->second;
}

pugi::xml_node GameConfig::getGuideConfig() { return S().guideConfig; }

// ---- reset ------------------------------------------------------------------------------

void GameConfig::reset() {
    // Drops the tables and State's share of the documents; nodes and record pointers handed out
    // earlier must not be used afterwards. The static members are not part of State and are set
    // one by one below. A new member that a load can change needs a line here, or its value
    // carries over into the next run.
    S() = State();
    NewTileYPos = -200;
    // The members from here to POWER_UP_EFFECT_SUFFIX are the ones rollBackConfig sets, so these
    // values hold only until its next call.
    TIME_BAR_VISIBLE = true;
    GAME_OVER_ON_TIME_UP = true;
    TIME_LENGTH = 60;
    TIME_START_LENGTH = 60;
    TIME_LEFT_TO_START_DRILL_DOWN = 1;
    TIME_ALERT = 10;
    TIME_TO_HINT = 2;
    RUSH_MODE_ON = true;
    FRIEND_DRILL_MAX_NUM_PER_ROUND = 3;
    FRIEND_DRILL_LEVEL_LIMIT = 4;
    ENABLE_EXTRA_TIME = true;
    POWER_UP_SPAWN_TIME = 0.2;
    POWER_UP_ACCUMULATE_TIME = 0.3;
    POWER_UP_EFFECT_SUFFIX.clear();
    TileVelocityPerSec = 1600;
    NewTileVelocityPerSec = 3200;
    NewTileDelayAppearSecs = 0.12;
    NewTileDelayBetweenSecs = 0.025;
    TileDelayDropSecs = 0;
    RUSH_MODE_CLICK = 10;
    ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;
    ENABLE_INCENTIVE_GIFT = true;
    ENABLE_POWERUP_CUT = false;
    ENANBLE_DAILY_BONUS = false;
    LEADER_BOARD_COUNTDOWN_TYPE = 0;
    DISABLE_UNSELECT_POWERUP_MESSAGE_MAX = 5;
    ENANBLE_FREEGIFT_ANNOUNCE = false;
    ENABLE_ASPIRATION_DIALOG = true;
    EXTRA_TIME_ITEMS.clear();
    // This and the next three are already multiplied, unlike the attributes that go through ticks:
    // 30 here would match an attribute value of 0.5.
    RUSH_MODE_BASE_TIME = 18;
    RUSH_MODE_REWARD_TIME = 3;
    RUSH_MODE_PUNISH_TIME = 7;
    RUSH_MODE_TOTAL_TIME = 36;
    RUSH_MODE_REWARD_ACCUMULATE_POINTS = 1;
    RUSH_MODE_PUNISH_ACCUMULATE_POINTS = 2;
    RUSH_MODE_DECREASE_ACCUMULATE_POINTS = 0;
    RUSH_MODE_MAX_ACCUMULATE_POINTS = 8;
    RUSH_MODE_MIN_ACCUMULATE_POINTS = 5;
    LEADERBOARD_RESET_TIME = 0;
    ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE = 5;
    PLANT_SPREAD_TIME = 5;
    PLANT_SPREAD_COUNT = 4;
    KALITH_RUSH_GENERATE_COUNT = 2;
    RUSHMODE_SCORE_RATIO = 2;
    LEVELMULTIPLER_SCORE_RATIO = 1;
    SCORE_GEM_NORMAL = 100;
    SCORE_DIRT_NORMAL = 500;
    SCORE_DIRT_PACKED = 1000;
    SCORE_DIRT_OTHERS = 2000;
    POWERUP_SCORE_RATIO = 25;
    SPECIALGEM_SCORE_RATIO = 1000;
    GOLD_OBTAIN_FOR_DIRTGOLD = 5;
    BASE_GOLD_FOR_EACH_ROUND = 200;
    MFS_MAX_AMF_PENDING = 0.5;
    VIRAL_SHARE_BTN_MODE = 0;
    LEADER_BOARD_REQUEST_MODE = 0;
    LEADER_BOARD_VIRAL_COVER_MODE = 0;
    // The hook is dropped as well and has to be installed again before the next load for
    // EnableConsoleLog to act.
    consoleLogSwitch = nullptr;
    ENERGY_SPENT_FOR_SINGLE_ROUND = 5;
    STARTING_GOLD = 1000;
    STARTING_CASH = 15;
    STARTING_LEVEL = 1;
    STARTING_XP = 0;
    STARTING_ENERGY = 25;
    STARTING_ENERGY_MAX = 25;
    ENERGY_MAX = 999;
    ENERGY_REG_SECONDS = 420;
    ENERGY_REG_AMOUNT = 1;
    HIGHEST_LEVEL = 30;
    // From here to RAINBOW_HP are the pairs that completePowerUps overwrites; a type without a
    // record keeps these values.
    KALITH_PLUS_LIMIT = 25;
    KALITH_PLUS_HP = 3;
    STAR_FALL_LIMIT = 30;
    STAR_FALL_HP = 3;
    FIRE_BALL_LIMIT = 10;
    FIRE_BALL_HP = 3;
    SCRAMBLE_BOMB_LIMIT = 35;
    SCRAMBLE_BOMB_HP = 3;
    SPLATTER_LIMIT = 10;
    SPLATTER_HP = 1;
    TIME_AWARD_LIMIT = 15;
    TIME_AWARD_HP = 3;
    COLOR_MAGIC_LIMIT = 10;
    COLOR_MAGIC_HP = 1;
    NUCLEAR_LIMIT = 10;
    NUCLEAR_HP = 1;
    RAINBOW_LIMIT = 10;
    RAINBOW_HP = 1;
    FREE_GIFT_ITEMS = {"energy_3", "coin_50", "treasure1", "mystery"};
    USING_OPTIMIZED_ASSETS = true;
}

}  // namespace qrx
