/*
 * Turns XML configuration documents into settings and lookup tables, checks their content and
 * answers the game's queries. Loading ends in loadConfigWithXml, which keeps the document, hands
 * its BasicConfig sections to the handlers in sections(), runs the content checks and finally
 * calls rollBackConfig to make the round rules live. Everything read lands in one process-wide
 * State or in static fields of GameConfig. Many tables hold only pugixml node handles, so the
 * documents they point into must stay loaded as long as the tables. Several documents can be
 * loaded in turn: most keyed tables overwrite by key, while the lists grow.
 */
#include "config/GameConfig.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <unordered_map>
#include <variant>

#include "config/GameConfigEnvironment.h"
#include "config/MathUtil.h"
#include "config/MathX.h"
#include "platform/codec/Xml.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

// Marks an NPC number that the document leaves out, so that it differs from a real 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---- text conversions: the shared rules ---------------------------------------

double toReal(std::string_view text) { return platform::toNumber(text); }
using platform::leadingInt;
using platform::toInt32;

int32_t leadingIntOr0(std::string_view text) { return leadingInt(text).value_or(0); }

// An absent attribute reads as "", because pugixml answers an empty handle with an empty string.
// Code that must tell an absent attribute from an empty one asks hasAttr.
std::string attr(pugi::xml_node n, const char* name) { return n.attribute(name).value(); }

bool hasAttr(pugi::xml_node n, const char* name) { return !n.attribute(name).empty(); }

// Builds the place text of a fault. Section "BlobSettings" and a Property whose key is "x" give
// BlobSettings/Property[@key='x']; without the key attribute the bracket part is left out.
std::string describe(const std::string& section, pugi::xml_node n, const char* keyAttr) {
    std::string out = section + "/" + n.name();
    if (keyAttr && hasAttr(n, keyAttr)) out += "[@" + std::string(keyAttr) + "='" + attr(n, keyAttr) + "']";
    return out;
}

// ---- state ----------------------------------------------------------------------

struct State {
    // Owns the XML that the node handles below point into. A pugi::xml_node does not keep its
    // document alive, so dropping an entry here would leave the tables with dangling handles.
    std::vector<std::shared_ptr<const pugi::xml_document>> documents;
    /// What the document gave the round rules the tutorial may change:
    /// rollBackConfig copies these over the live fields. A rule the document
    /// lacks keeps its default, so a missing key never means a 0-second round.
    GameConfigValues parsed;
    /// What the document being loaded filled: its content checks look at
    /// these entries only, so one load never reports another's faults.
    struct Filled {
        // Two tables may use the same key, so the address of the table is part of the lookup. The
        // addresses hold because the State object is a static that reset() assigns to and does not
        // replace.
        std::map<const void*, std::set<std::string>> keys;  ///< table address to the keys filled
        // Length of powerUpItems before this load; entries from this index on belong to the
        // document being loaded.
        size_t powerUpsFrom = 0;
        bool dirtRules = false;
        bool attributes = false;
        std::set<std::string> attributeKeys;
        pugi::xml_node guide, webGuide;
    } filled;
    platform::Status lastStatus;
    // Grows over all loads until a reset; loadConfigWithXml remembers the old length to pick out
    // its own faults.
    std::vector<ConfigFault> faults;
    int validationCols = 10;

    std::vector<TimeGivenOnDrillDownRecord> timeGivenOnDrillDown;
    std::vector<MinimalSameColorGroupRecord> minimalSameColorGroup;
    // The whole section with all its tables. dirtGenerateRules below is the one table in use,
    // chosen from it by setCurrentDirtGenerateRules or setCurrentDirtGenerateRulesForLevel.
    pugi::xml_node dirtGenerateRulesTotal;
    pugi::xml_node dirtGenerateRules;
    std::map<std::string, pugi::xml_node> rollTables;
    /// Parsed rows per roll-table node (`internal_object`); the nodes belong to
    /// `documents`, which stay loaded and unchanged until the state is reset.
    std::unordered_map<const void*, GameConfig::RollRows> rollRows;
    std::map<std::string, pugi::xml_node> tilesCached;
    std::map<std::string, pugi::xml_node> recipes;
    std::map<std::string, pugi::xml_node> treasures;
    std::map<std::string, RedeemRule> redeemDict;
    std::map<std::string, pugi::xml_node> scoreMultiplerConfig;

    // Lookups hand out pointers into this vector. A later load may append and move the elements,
    // so such a pointer holds only until the next load or reset; the NPC and layer rock lists work
    // the same way.
    std::vector<PowerUpValueObject> powerUpItems;
    std::map<std::string, pugi::xml_node> gameItems;
    // Keyed by the level as text, so the map order puts "10" before "2". Code that needs rising
    // levels has to count the numbers itself, as getLevelByXP does.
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
    pugi::xml_node guideConfig, webGuideConfig;
};

// Built at the first call, so code that runs early does not depend on the order in which statics
// are initialised.
State& S() {
    static State s;
    return s;
}

// The static makes the hook register once, however many loads follow. Each load function calls
// this because each can be the entry point.
void registerResetOnce() {
    static const platform::ProcessResetHook resetHook([] { GameConfig::reset(); });
}

// A blocking fault makes the whole load end in failure; any other is reported while the load still
// succeeds.
void fault(std::string element, std::string message, bool blocking = false) {
    S().faults.push_back({std::move(element), std::move(message), blocking});
}

// The table must be the State member itself, passed by reference. A copy would have another
// address, and filledNow would not find the key.
template <class Map>
void markFilled(const Map& table, const std::string& key) {
    S().filled.keys[&table].insert(key);
}

/// Whether the document being loaded filled `key` of `table`.
template <class Map>
bool filledNow(const Map& table, const std::string& key) {
    auto it = S().filled.keys.find(&table);
    return it != S().filled.keys.end() && it->second.count(key);
}

// ---- the Attribute section ----------------------------------------------------
// One row per key: the field it sets and how its text converts.

enum class Kind {
    Switch,  ///< true exactly at 1
    Int,     ///< cut toward zero to 32 bits
    Real,
    Ticks,  ///< seconds to board steps of 1/60 s
    List,   ///< the text as a comma list
    ConsoleLog,
};

enum Target : unsigned {
    LIVE = 1,      ///< the live field
    PARSED = 2,    ///< the parsed value that rollBackConfig restores
    REQUIRED = 4,  ///< a document with an Attribute section must give it
};

using V = GameConfigValues;
using Member =
    std::variant<std::monostate, bool V::*, int V::*, double V::*, std::vector<std::string> V::*, std::string V::*>;

// One row of the Attribute table. The type of member held in `field` decides which branch of
// store() runs, so Switch rows need a bool field, Ticks rows an int field and List rows a vector.
// A null key marks a field that no document can set.
struct AttributeKey {
    const char* key;
    Kind kind;
    Member field;
    unsigned targets;
};

// Without LIVE the value goes to State::parsed only and reaches the live field when rollBackConfig
// copies it, which is the last step of a load. Rows that also carry LIVE are written to both
// places.
constexpr unsigned ROUND_RULE = PARSED | REQUIRED;

const std::vector<AttributeKey>& attributeKeys() {
    using K = Kind;
    // findAttributeKey keeps pointers to these rows, so the vector must not change after it is
    // built; const enforces that.
    static const std::vector<AttributeKey> table = {
        {"TileVelocityPerSec", K::Real, &V::TileVelocityPerSec, LIVE},
        {"NewTileVelocityPerSec", K::Real, &V::NewTileVelocityPerSec, LIVE},
        {"NewTileDelayAppearSecs", K::Real, &V::NewTileDelayAppearSecs, LIVE},
        {"NewTileDelayBetweenSecs", K::Real, &V::NewTileDelayBetweenSecs, LIVE},
        {"TileDelayDropSecs", K::Real, &V::TileDelayDropSecs, LIVE},
        {"TimeBarVisible", K::Switch, &V::TIME_BAR_VISIBLE, PARSED},
        {"GameOverOnTimeUp", K::Switch, &V::GAME_OVER_ON_TIME_UP, PARSED},
        {"TotalTimeLimit", K::Int, &V::TIME_LENGTH, ROUND_RULE},
        {"StartTimeLimit", K::Int, &V::TIME_START_LENGTH, ROUND_RULE},
        {"TimeLeftToStartDrillDown", K::Real, &V::TIME_LEFT_TO_START_DRILL_DOWN, ROUND_RULE},
        {"RushModeClick", K::Int, &V::RUSH_MODE_CLICK, LIVE},
        {"RushModeOn", K::Switch, &V::RUSH_MODE_ON, PARSED},
        {"PowerUpSpawnTime", K::Real, &V::POWER_UP_SPAWN_TIME, LIVE | ROUND_RULE},
        {"PowerUpAccumulateTime", K::Real, &V::POWER_UP_ACCUMULATE_TIME, LIVE | ROUND_RULE},
        {"FriendDrillMaxNumPerRound", K::Int, &V::FRIEND_DRILL_MAX_NUM_PER_ROUND, LIVE | ROUND_RULE},
        {"FriendDrillLevelLimit", K::Int, &V::FRIEND_DRILL_LEVEL_LIMIT, LIVE | ROUND_RULE},
        {"EnableSocialFriendsInDirt", K::Switch, &V::ENABLE_SOCIAL_FRIENDS_IN_DIRT, LIVE},
        {"EnableIncentiveGift", K::Switch, &V::ENABLE_INCENTIVE_GIFT, LIVE},
        {"EnablePowerUpCut", K::Switch, &V::ENABLE_POWERUP_CUT, LIVE},
        {"EnableDailyBonus", K::Switch, &V::ENANBLE_DAILY_BONUS, LIVE},
        {"LeaderBoardCountDownType", K::Int, &V::LEADER_BOARD_COUNTDOWN_TYPE, LIVE},
        {"EnableUnSelectPowerUpMessage", K::Int, &V::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX, LIVE},
        {"EnableFreeGiftAnnounce", K::Switch, &V::ENANBLE_FREEGIFT_ANNOUNCE, LIVE},
        {"EnableAspirationDialog", K::Switch, &V::ENABLE_ASPIRATION_DIALOG, LIVE},
        {"EnableExtraTime", K::Switch, &V::ENABLE_EXTRA_TIME, ROUND_RULE},
        {"ExtraTimeItems", K::List, &V::EXTRA_TIME_ITEMS, LIVE},
        {"RushModeBaseTime", K::Ticks, &V::RUSH_MODE_BASE_TIME, LIVE},
        {"RushModeAwardTime", K::Ticks, &V::RUSH_MODE_REWARD_TIME, LIVE},
        {"RushModePunishTime", K::Ticks, &V::RUSH_MODE_PUNISH_TIME, LIVE},
        {"RushModeTotalTime", K::Ticks, &V::RUSH_MODE_TOTAL_TIME, LIVE},
        {"RushModeRewardAccumulatePoints", K::Int, &V::RUSH_MODE_REWARD_ACCUMULATE_POINTS, LIVE},
        {"RushModePunishAccumulatePoints", K::Int, &V::RUSH_MODE_PUNISH_ACCUMULATE_POINTS, LIVE},
        {"RushModeDecreaseAccumulatePoints", K::Real, &V::RUSH_MODE_DECREASE_ACCUMULATE_POINTS, LIVE},
        {"RushModeMaxAccumulatePoints", K::Int, &V::RUSH_MODE_MAX_ACCUMULATE_POINTS, LIVE},
        {"RushModeMinAccumulatePoints", K::Int, &V::RUSH_MODE_MIN_ACCUMULATE_POINTS, LIVE},
        {"LeaderboardResetTime", K::Real, &V::LEADERBOARD_RESET_TIME, LIVE},
        {"ActiveFriendsRequiredToWinWeeklyPrize", K::Int, &V::ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE, LIVE},
        {"TimeAlert", K::Int, &V::TIME_ALERT, ROUND_RULE},
        {"TimeToHint", K::Int, &V::TIME_TO_HINT, ROUND_RULE},
        {"PlantSpreadTime", K::Real, &V::PLANT_SPREAD_TIME, LIVE},
        {"PlantSpreadCount", K::Int, &V::PLANT_SPREAD_COUNT, LIVE},
        {"KalithRushGenerateCount", K::Int, &V::KALITH_RUSH_GENERATE_COUNT, LIVE},
        {"RushmodeScoreRatio", K::Int, &V::RUSHMODE_SCORE_RATIO, LIVE},
        {"LevelMultiplerScoreRatio", K::Int, &V::LEVELMULTIPLER_SCORE_RATIO, LIVE},
        {"ScoreGemNormal", K::Int, &V::SCORE_GEM_NORMAL, LIVE},
        {"ScoreDirtNormal", K::Int, &V::SCORE_DIRT_NORMAL, LIVE},
        {"ScoreDirtPacked", K::Int, &V::SCORE_DIRT_PACKED, LIVE},
        {"ScoreDirtOthers", K::Int, &V::SCORE_DIRT_OTHERS, LIVE},
        {"PowerupScoreRatio", K::Int, &V::POWERUP_SCORE_RATIO, LIVE},
        {"SpecialGemScoreRatio", K::Int, &V::SPECIALGEM_SCORE_RATIO, LIVE},
        {"GoldObtainForDirtGold", K::Int, &V::GOLD_OBTAIN_FOR_DIRTGOLD, LIVE},
        {"BaseGoldForEachRound", K::Int, &V::BASE_GOLD_FOR_EACH_ROUND, LIVE},
        {"EnableConsoleLog", K::ConsoleLog, std::monostate(), LIVE},
        {"MFSMaxAmfPendingTime", K::Real, &V::MFS_MAX_AMF_PENDING, LIVE},
        {"ViralShareBtnMode", K::Int, &V::VIRAL_SHARE_BTN_MODE, LIVE},
        {"LeaderBoardRequestMode", K::Int, &V::LEADER_BOARD_REQUEST_MODE, LIVE},
        {"LeaderBoardViralCoverMode", K::Int, &V::LEADER_BOARD_VIRAL_COVER_MODE, LIVE},
        // No key sets it; the tutorial does, and rollBackConfig restores it.
        {nullptr, K::Real, &V::POWER_UP_EFFECT_SUFFIX, PARSED},
    };
    return table;
}

const AttributeKey* findAttributeKey(const std::string& key) {
    static const std::unordered_map<std::string, const AttributeKey*> index = [] {
        std::unordered_map<std::string, const AttributeKey*> m;
        // The row without a key is skipped, since a std::string cannot be made from a null
        // pointer.
        for (const auto& k : attributeKeys())
            if (k.key) m[k.key] = &k;
        return m;
    }();
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

// Joins several lambdas into one callable, so that std::visit picks the branch by the type of
// member pointer held. The guide below lets the template arguments follow from the lambdas.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Writes one value, converted by field type. For a Ticks row "1.5" becomes 1.5 * 60 = 90 steps. A
// bool is true only when the number equals 1; 2 and NaN both give false. Lists and strings come
// from `text` and ignore `v`.
void store(GameConfigValues& into, const AttributeKey& k, double v, const std::string& text) {
    std::visit(Overload{[](std::monostate) {}, [&](bool V::*f) { into.*f = v == 1; },
                        [&](int V::*f) { into.*f = k.kind == Kind::Ticks ? toInt32(v * 60) : toInt32(v); },
                        [&](double V::*f) { into.*f = k.kind == Kind::Int ? toInt32(v) : v; },
                        [&](std::vector<std::string> V::*f) { into.*f = platform::splitList(text); },
                        [&](std::string V::*f) { into.*f = text; }},
               k.field);
}

// The generic lambda fits every kind of member pointer, so a new field type in Member needs no
// change here. A row with std::monostate has no field and copies nothing.
void copyField(const GameConfigValues& from, GameConfigValues& to, const Member& m) {
    std::visit(Overload{[](std::monostate) {}, [&](auto f) { to.*f = from.*f; }}, m);
}

// Takes the key from the Property itself but the value from the chosen variant. Without a matching
// variant or a Value child nothing is recorded, so a required key is then reported as missing.
// Keys that the table does not list are ignored without a fault.
void readAttribute(pugi::xml_node prop) {
    std::string key = attr(prop, "name");
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    if (!chosen) return;
    pugi::xml_node value = chosen.child("Value");
    if (!value) return;
    const AttributeKey* k = findAttributeKey(key);
    if (!k) return;
    const std::string text = attr(value, "attValue");
    const double v = toReal(text);
    // Recorded before the number is checked, so that a required key with unreadable text gets the
    // "not a number" fault and not a second one for being missing.
    S().filled.attributeKeys.insert(key);
    // This key sets no field; its number goes straight to the hook, which does nothing until a
    // handler is installed.
    if (k->kind == Kind::ConsoleLog) {
        GameConfig::consoleLogSwitch()(v);
        return;
    }
    // Switches are left out because store() reads any text other than 1 as false. Returning here
    // keeps the NaN from overwriting the default.
    if ((k->targets & REQUIRED) && k->kind != Kind::Switch && std::isnan(v)) {
        fault("Attribute/Property[@name='" + key + "']",
              "required attribute \"" + key + "\" is not a number (\"" + text + "\"); its default stays");
        return;
    }
    if (k->targets & PARSED) store(S().parsed, *k, v, text);
    if (k->targets & LIVE) store(GameConfig::s_values, *k, v, text);
}

void checkRequiredAttributes() {
    // A document may carry only some of the sections. The flag is set when an Attribute section
    // has been read, so a document without one is not blamed for missing keys.
    if (!S().filled.attributes) return;
    for (const auto& k : attributeKeys())
        if (k.key && (k.targets & REQUIRED) && !S().filled.attributeKeys.count(k.key))
            fault("Attribute", std::string("required attribute \"") + k.key + "\" is missing; its default stays");
}

// ---- record handlers -----------------------------------------------------------

/// Keyed record with record variants: key from the Property, the rest from the chosen element.
void keyedWithVariant(std::map<std::string, pugi::xml_node>& table, pugi::xml_node prop, const char* key = "name") {
    std::string k = attr(prop, key);
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    // Without a matching variant, the record that an earlier document stored under this key stays
    // in force.
    if (!chosen) return;
    // Replaces an earlier record of the same key. With an experiment the stored node is the
    // Experiment child, so later lookups read the attributes from it and not from the Property.
    table[k] = chosen;
    markFilled(table, k);
}

void keyedIntWithVariant(std::map<int32_t, pugi::xml_node>& table, pugi::xml_node prop, const char* key) {
    int32_t k = toInt32(toReal(attr(prop, key)));
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    if (!chosen) return;
    table[k] = chosen;
    // Marked as decimal text because `filled` holds string keys: level 7 is found again as "7" by
    // the checks, which turn their integer keys into text too.
    markFilled(table, std::to_string(k));
}

// Appends without looking for a variant or an earlier entry of the same type. When a type occurs
// twice, getPowerUpItemByType finds the first entry, while completePowerUps copies the numbers of
// the last. Numbers that cannot be read become 0.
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

// Copies limit and hit points of the listed types into the static fields of GameConfig. It runs
// after each PowerUps section and walks the whole list again, including entries from earlier
// loads.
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
        // A type without a branch above leaves every static field as it was; checkItemsAndAwards
        // reports types that it does not know.
        if (limit) {
            *limit = o.limit;
            *hp = o.hitPoint;
        }
    }
}

void readGameSetting(pugi::xml_node p) {
    using G = GameConfig;
    // Maps each key to the address of the static field it sets, so a new setting needs one row
    // here. Unlisted keys are passed over.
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
        {"DeltaCountCeiling", &G::DELTA_COUNT_CEILING},
    };
    auto it = fields.find(attr(p, "key"));
    if (it != fields.end()) *it->second = toInt32(toReal(attr(p, "value")));
}

// Used for the xp and score of NPCs, where a missing number must not look like 0.
double leadingIntOrNaN(std::string_view text) {
    auto v = leadingInt(text);
    return v ? static_cast<double>(*v) : NaN;
}

void readBuyItems(pugi::xml_node prop) {
    std::string k = attr(prop, "name");
    pugi::xml_node chosen = GameConfig::getPropertyByExperiment(prop);
    if (!chosen) return;
    // The list is built afresh and replaces the old one as a whole, so a second record of the same
    // name does not add to the offers of the first. A record without offers leaves an empty list
    // under its name.
    std::vector<pugi::xml_node> offers;
    for (pugi::xml_node o : chosen.children("Property")) offers.push_back(o);
    S().buyItemsConfig[k] = std::move(offers);
}

void readDirtGenerateRules(pugi::xml_node section) {
    // Only the section node is kept. Which variant of a table applies is decided when
    // setCurrentDirtGenerateRules selects the table, not while the document is read.
    S().dirtGenerateRulesTotal = section;
    S().filled.dirtRules = true;
}

// Gathers the assets from two lists: a common one and one for the game mode, whose name is the
// prefix plus the mode. The debug lists are used when the section says optimizedMode="false" or
// the disableACO launch parameter is present. Assets are appended to those of earlier loads.
void readDelayedLoadingAssets(pugi::xml_node section) {
    auto& out = S().delayedLoadingAssets;
    std::string mode = config_env::gameMode();
    // Gives the first list of that name, or an empty node that the loop below skips.
    auto findList = [&](const std::string& name) {
        for (pugi::xml_node p : section.children("Property"))
            if (attr(p, "name") == name) return p;
        return pugi::xml_node();
    };
    std::vector<pugi::xml_node> lists;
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
    // Filled apart and moved into place at the end, so that a new BlobSettings section replaces
    // all the records of the one before it. Merging by key, as other tables do, would keep types
    // the new document no longer lists.
    std::map<std::string, BlobSettingsRecord> table;
    for (pugi::xml_node p : section.children("Property")) {
        BlobSettingsRecord rec;
        rec.type = attr(p, "key");
        for (pugi::xml_node e : p.children("Property")) {
            std::string key = attr(e, "key");
            if (key == "qsaas") {
                rec.hasQsaas = true;
                for (pugi::xml_node item : e.children("Item")) rec.qsaas[attr(item, "key")] = attr(item, "value");
            } else {
                rec.entries[key] = attr(e, "value");
            }
        }
        // Must come before the move below, which empties the record. The record is stored even
        // when this fault is raised.
        if (rec.clientRoot().empty())
            fault(describe("BlobSettings", p, "key"),
                  "Blob of type [" + rec.name() + "] does not have a clientRoot property set");
        // Using rec.type as the key here works because std::move is only a cast: the map copies
        // the key before the assignment moves the record.
        table[rec.type] = std::move(rec);
    }
    S().blobSettings = std::move(table);
}

// ---- section table ---------------------------------------------------------------

struct SectionHandler {
    // Records handlers get the Property children of the chosen section variant one by one, then
    // `complete` if it is set. Whole handlers get the section node as it stands, with no variant
    // chosen for them.
    enum class Kind { Records, Whole } kind = Kind::Records;
    void (*record)(pugi::xml_node) = nullptr;
    void (*complete)() = nullptr;
    void (*whole)(pugi::xml_node) = nullptr;
};

const std::unordered_map<std::string, SectionHandler>& sections() {
    using K = SectionHandler::Kind;
    static const std::unordered_map<std::string, SectionHandler> table = {
        {"Attribute", {K::Records, readAttribute, [] { S().filled.attributes = true; }, nullptr}},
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
              // A missing, zero or negative count means that the layer repeats without a practical
              // end, so the largest int stands for it.
              r.repeat = rep > 0 ? rep : std::numeric_limits<int>::max();
              S().layerRockInfo.push_back(std::move(r));
          },
          nullptr, nullptr}},
        {"Levels",
         {K::Records,
          [](pugi::xml_node p) {
              std::string num = attr(p, "num");
              // The first `num` is the map key and the second is stored in the record, from which
              // getLevelByXP reads the level back.
              S().levelXPData[num] = {num, toInt32(toReal(attr(p, "requiredXP")))};
          },
          nullptr, nullptr}},
        {"PowerUps", {K::Records, readPowerUp, completePowerUps, nullptr}},
        {"TimeGivenOnDrillDown",
         {K::Records,
          [](pugi::xml_node p) {
              TimeGivenOnDrillDownRecord r;
              r.depth = toInt32(toReal(attr(p, "depth")));
              r.given = hasAttr(p, "given") ? toReal(attr(p, "given")) : 0;
              S().timeGivenOnDrillDown.push_back(r);
          },
          [] {
              auto& t = S().timeGivenOnDrillDown;
              // The lookup takes the first row at or above the asked depth, so the deepest rows
              // must come first. The stable sort keeps document order among equal depths, which
              // makes the earliest of them win. The list spans all loads and is sorted again after
              // each section.
              std::stable_sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
          },
          nullptr}},
        {"MinimalSameColorGroup",
         {K::Records,
          [](pugi::xml_node p) {
              S().minimalSameColorGroup.push_back({toInt32(toReal(attr(p, "num"))), toInt32(toReal(attr(p, "depth")))});
          },
          [] {
              auto& t = S().minimalSameColorGroup;
              // Sorted deepest first for the same reason as the table above:
              // getMinimalSameColorGroup stops at the first row whose depth has been reached.
              std::stable_sort(t.begin(), t.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
          },
          nullptr}},
        {"dirtGenerateRules", {K::Whole, nullptr, nullptr, readDirtGenerateRules}},
        {"rollTables", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().rollTables, p); }, nullptr, nullptr}},
        {"tiles", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().tilesCached, p); }, nullptr, nullptr}},
        {"ScoreMultiplerConfigs",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().scoreMultiplerConfig, p); }, nullptr, nullptr}},
        {"recipes", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().recipes, p); }, nullptr, nullptr}},
        {"treasures",
         {K::Records,
          [](pugi::xml_node p) {
              // Stores the Property itself; an expName on a treasure is not looked at.
              S().treasures[attr(p, "name")] = p;
              markFilled(S().treasures, attr(p, "name"));
          },
          nullptr, nullptr}},
        {"DelayedLoadingAssets", {K::Whole, nullptr, nullptr, readDelayedLoadingAssets}},
        {"superPowerUps",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().superPowerUps, p); }, nullptr, nullptr}},
        {"GameItems", {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().gameItems, p); }, nullptr, nullptr}},
        {"cashCoinConfigs",
         {K::Records, [](pugi::xml_node p) { keyedWithVariant(S().cashCoinConfig, p); }, nullptr, nullptr}},
        {"buyItemConfigs", {K::Records, readBuyItems, nullptr, nullptr}},
        {"Guide",
         {K::Whole, nullptr, nullptr,
          [](pugi::xml_node s) {
              S().guideConfig = s;
              // guideConfig serves lookups and outlives this load, while the copy in `filled` is
              // emptied at the next load and tells the checks that this document brought a script.
              S().filled.guide = s;
          }}},
        {"WebGuide",
         {K::Whole, nullptr, nullptr,
          [](pugi::xml_node s) {
              S().webGuideConfig = s;
              S().filled.webGuide = s;
          }}},
        {"redeemRule",
         {K::Records,
          [](pugi::xml_node p) {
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
              // xp and score may be NaN when the document gives no number, so code comparing them
              // has to expect that.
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
              // Each record replaces the whole list, so the last one counts. The order is fixed:
              // item, mystery, coin, energy.
              GameConfig::FREE_GIFT_ITEMS = {attr(p, "item"), attr(p, "mystery"), attr(p, "coin"), attr(p, "energy")};
          },
          nullptr, nullptr}},
    };
    return table;
}

// Hands the sections to their handlers in document order. Handlers only store what they read;
// links between sections are checked afterwards, so a section may name entries of one that follows
// it.
void parseDocument(pugi::xml_node root) {
    for (pugi::xml_node section : root.children("BasicConfig")) {
        auto it = sections().find(attr(section, "name"));
        if (it == sections().end()) continue;
        const SectionHandler& h = it->second;
        if (h.kind == SectionHandler::Kind::Whole) {
            h.whole(section);
            continue;
        }
        // A whole section can be under an experiment too. If no variant matches, the section is
        // skipped along with its `complete` step, so an Attribute section skipped this way does
        // not trigger the check for required keys.
        pugi::xml_node chosen = GameConfig::getPropertyByExperiment(section);
        if (!chosen) continue;
        for (pugi::xml_node p : chosen.children("Property")) h.record(p);
        if (h.complete) h.complete();
    }
}

// ---- content checks ----------------------------------------------------------------
// Faults the board would otherwise only meet in the middle of a round.

const std::set<std::string> kDirtKinds = {"DirtNormal", "DirtIron", "DirtLavaStone", "DirtScoreMultipler",
                                          "DirtSuperKalith"};
// The empty string is listed because a tile that hides nothing has no hiddenType.
const std::set<std::string> kHiddenKinds = {"",    "DirtCollection",    "DirtGold", "DirtKalithGem", "Friend",
                                            "Red", "DirtScoreMultipler"};
// Has to list the same types as the branches in completePowerUps. A type added only there would be
// reported as unknown, and one added only here would pass while its limit and hit points reach no
// static field.
const std::set<std::string> kPowerUpKinds = {"Super",          "StarFallBomb", "ScrambleBomb",
                                             "FireBall",       "SplatterBomb", "TimeAwardBomb",
                                             "ColorMagicBomb", "NuclearBomb",  "RainbowBomb"};
const std::set<std::string> kMoneyTypes = {"gold", "treasure1", "treasure2"};
const std::set<std::string> kItemTypes = {"coin",         "cash",           "energy", "treasure",
                                          "mystery_gift", "friend_in_dirt", "time"};

// Looks only at tiles from the document being loaded. An unknown type blocks the load; the other
// faults found here are only reported.
void checkTiles() {
    for (const auto& [name, t] : S().tilesCached) {
        if (!filledNow(S().tilesCached, name)) continue;
        std::string where = "tiles/Property[@name='" + name + "']";
        // A tile without a type counts as DirtNormal, so leaving the attribute out is valid, while
        // writing type="" is an unknown type.
        std::string type = hasAttr(t, "type") ? attr(t, "type") : "DirtNormal";
        if (!kDirtKinds.count(type)) fault(where, "unknown tile type \"" + type + "\"", true);
        std::string hidden = attr(t, "hiddenType");
        if (!kHiddenKinds.count(hidden)) fault(where, "unknown hiddenType \"" + hidden + "\"");
        // Every hidden kind other than DirtCollection and Friend needs a texture of its own.
        if (!hidden.empty() && hidden != "DirtCollection" && hidden != "Friend" && attr(t, "hiddenTexture").empty())
            fault(where, "hiddenType \"" + hidden + "\" without a hiddenTexture");
        if (hasAttr(t, "guide") && attr(t, "guideSeenFlag").empty())
            fault(where, "Missing guideSeenFlag setting to the guide: " + attr(t, "guide"));
        // hp may be left out. When it is given, "0", a negative number and text without a leading
        // number all fail, the last because it reads as 0.
        if (hasAttr(t, "hp") && leadingIntOr0(attr(t, "hp")) < 1)
            fault(where, "hp must be a whole number of 1 or more");
    }
}

/// A name a dirt rule may give a cell: "empty", a tile, or a roll table drawing tiles.
bool isTileName(const std::string& n) { return n == "empty" || S().tilesCached.count(n); }

/// `blocking`: the table every round starts from, whose faults stop the board.
/// `tileTables`: the roll tables already seen to draw only tiles, which need no second look.
void checkRuleTable(const std::string& where, pugi::xml_node table, bool blocking, std::set<std::string>& tileTables) {
    // Comes from setBoardColumnsForValidation, so a board of another width has to set it before
    // the load. Cells beyond this number are not checked.
    const int cols = S().validationCols;
    std::vector<std::pair<int, int>> ranges;
    int index = 0;
    for (pugi::xml_node rule : table.children("dirtGenerateRule")) {
        // Counts from 1, as positions in XPath do, so the place named in a fault can be used to
        // find the rule.
        ++index;
        std::string rw = where + "/dirtGenerateRule[" + std::to_string(index) + "]";
        int lo = toInt32(toReal(attr(rule, "minDepth")));
        int hi = toInt32(toReal(attr(rule, "maxDepth")));
        if (lo > hi) fault(rw, "minDepth " + std::to_string(lo) + " is above maxDepth " + std::to_string(hi), blocking);
        // Stored before the cell check, so that a rule with too few cells still counts as covering
        // its depths and does not cause a second fault about a gap.
        ranges.emplace_back(lo, hi);
        auto data = platform::splitList(attr(rule, "data"));
        auto names = platform::splitList(attr(rule, "names"));
        if (static_cast<int>(data.size()) < cols || static_cast<int>(names.size()) < cols) {
            fault(rw,
                  "data and names must list at least " + std::to_string(cols) + " cells (data " +
                      std::to_string(data.size()) + ", names " + std::to_string(names.size()) + ")",
                  blocking);
            // The loop below indexes `names` up to `cols`, so a short list must not reach it.
            continue;
        }
        for (int c = 0; c < cols; ++c) {
            const std::string& n = names[static_cast<size_t>(c)];
            if (isTileName(n)) continue;
            auto rt = S().rollTables.find(n);
            if (rt == S().rollTables.end()) {
                fault(rw, "cell " + std::to_string(c) + ": \"" + n + "\" is neither a tile, a roll table nor empty",
                      blocking);
                continue;
            }
            if (tileTables.count(n)) continue;
            // A table drawing something else is reported for every rule naming it.
            bool onlyTiles = true;
            for (pugi::xml_node roll : rt->second.children("roll"))
                if (!isTileName(attr(roll, "name"))) {
                    onlyTiles = false;
                    fault("rollTables/Property[@name='" + n + "']",
                          "\"" + attr(roll, "name") + "\" drawn for " + rw + " is not a tile", blocking);
                }
            if (onlyTiles) tileTables.insert(n);
        }
    }
    // Every depth a round can reach needs a rule.
    std::sort(ranges.begin(), ranges.end());
    // Deepest level reached without a gap, walking the ranges by their lower bound. With rules
    // 1-5, 6-20 and 25-40 it goes 5, then 20, and stops because 25 is above 21; the fault names
    // depth 21. Taking the maximum keeps an overlapping shorter range from lowering it.
    int covered = 0;
    for (auto [lo, hi] : ranges) {
        if (lo > covered + 1) break;
        covered = std::max(covered, hi);
    }
    if (covered < GameConfig::MAX_DEPTH)
        fault(where, "no dirtGenerateRule covers depth " + std::to_string(covered + 1), blocking);
}

/// Distinct names of positive weight a roll table can draw.
std::set<std::string> drawableNames(pugi::xml_node table) {
    // A set, so a name that several rolls share counts once. The test w > 0 also drops a percent
    // that is not a number, since comparisons with NaN are false.
    std::set<std::string> out;
    for (pugi::xml_node roll : table.children("roll")) {
        double w = toReal(attr(roll, "percent"));
        if (w > 0 && !attr(roll, "name").empty()) out.insert(attr(roll, "name"));
    }
    return out;
}

/// The draws every round makes at its start: the super gems (when a rule has a
/// point cell), the round's recipes and the treasures they consume.
void checkDrawTables() {
    bool pointCells = false;
    // Looks at each table in the variant that applies now. A table without a matching variant
    // yields an empty node, whose loop runs zero times.
    for (pugi::xml_node p : S().dirtGenerateRulesTotal.children("Property"))
        for (pugi::xml_node rule : GameConfig::getPropertyByExperiment(p).children("dirtGenerateRule"))
            pointCells |= std::string_view(rule.attribute("data").value()).find('2') != std::string_view::npos;
    if (pointCells) {
        pugi::xml_node t = GameConfig::getRollTableByName("roll_super_kalith");
        if (!t)
            fault("rollTables", "no table \"roll_super_kalith\": rules with point cells would never get super gems");
        else if (drawableNames(t).empty())
            fault("rollTables/Property[@name='roll_super_kalith']", "no roll of positive weight");
    }
    pugi::xml_node recipes = GameConfig::getRollTableByName("roll_recipes_default");
    if (!recipes) {
        fault("rollTables", "no table \"roll_recipes_default\": rounds would have no recipes");
    } else {
        // A round draws min(rolls, 3) different recipes; fewer distinct names never completes the draw.
        size_t rolls = 0;
        for (pugi::xml_node r : recipes.children("roll")) (void)r, ++rolls;
        // With five rolls of which only two names have a positive weight, wanted is 3 and distinct
        // is 2, so the fault is raised. With two rolls, two distinct names are enough.
        size_t wanted = std::min<size_t>(rolls, 3);
        size_t distinct = drawableNames(recipes).size();
        if (distinct < wanted)
            fault("rollTables/Property[@name='roll_recipes_default']",
                  "draws " + std::to_string(wanted) + " different recipes but only " + std::to_string(distinct) +
                      " have a positive weight");
    }
    if (S().treasures.empty()) fault("treasures", "no treasure: recipes have nothing to consume");
}

// Checks the rule section of the document being loaded and, after it, the tiles and draw tables
// that a round needs. A document without that section skips all of this.
void checkDirtRules() {
    if (!S().filled.dirtRules) return;
    pugi::xml_node total = S().dirtGenerateRulesTotal;
    bool hasDefault = false;
    // Shared by all the tables of the section, so a roll table found to draw only tiles is walked
    // once.
    std::set<std::string> tileTables;
    for (pugi::xml_node p : total.children("Property")) {
        std::string name = attr(p, "name");
        std::string where = describe("dirtGenerateRules", p, "name");
        const bool isDefault = name == "Default";
        if (isDefault) hasDefault = true;
        if (name == "LEVEL_UNLOCK" && attr(p, "levels").empty()) fault(where, "LEVEL_UNLOCK table without levels");
        if (!attr(p, "expName").empty()) {
            bool automation = false;
            // Goes through every variant and not just the active one, so that a fault in a variant
            // other players get also shows up. For the Default table, a blocking fault in any
            // variant stops the load.
            for (pugi::xml_node e : p.children("Experiment")) {
                automation |= attr(e, "variant") == GameConfig::GAME_CONFIG_EXP_NAME_AUTOMATION;
                checkRuleTable(where + "/Experiment[@variant='" + attr(e, "variant") + "']", e, isDefault, tileTables);
            }
            // The static-board switch takes that variant alone: without it a round there has no dirt rules.
            if (!automation) fault(where, "no \"Automation\" variant: deterministic boards get no dirt rules here");
        } else {
            checkRuleTable(where, p, isDefault, tileTables);
        }
    }
    if (!hasDefault) fault("dirtGenerateRules", "no table named \"Default\"", true);
    // These names are looked up among the tiles of all loads so far, so a document with dirt rules
    // may rely on tiles from an earlier one. Each missing tile blocks the load.
    for (const char* n : {"hidden_friend", "super_kalith_0", "super_kalith_1", "super_kalith_2", "super_kalith_3"})
        if (!S().tilesCached.count(n)) fault("tiles", std::string("no tile named \"") + n + "\"", true);
    checkDrawTables();
}

void checkRollTables() {
    for (const auto& [name, t] : S().rollTables) {
        if (!filledNow(S().rollTables, name)) continue;
        std::string where = "rollTables/Property[@name='" + name + "']";
        for (pugi::xml_node roll : t.children("roll")) {
            double w = toReal(attr(roll, "percent"));
            // A percent of 0 is accepted and only keeps the roll from being drawn; negative and
            // unreadable values are reported.
            if (std::isnan(w) || w < 0) fault(where, "roll \"" + attr(roll, "name") + "\" has no valid percent");
            // The test is whether a number is there at all, not its value, so a roll named "0"
            // passes.
            if (name == "roll_super_kalith" && !leadingInt(attr(roll, "name")))
                fault(where, "roll \"" + attr(roll, "name") + "\" is not a whole number");
            if (name == "roll_recipes_default" && !S().recipes.count(attr(roll, "name")))
                fault(where, "roll \"" + attr(roll, "name") + "\" is not a recipe");
        }
    }
}

// Checks the links in both directions: recipes must consume known treasures and produce known
// super power-ups, and the roll tables of treasures must name known recipes. Only records of this
// load are examined, but what they name may come from any load.
void checkRecipesAndTreasures() {
    for (const auto& [name, r] : S().recipes) {
        if (!filledNow(S().recipes, name)) continue;
        std::string where = "recipes/Property[@name='" + name + "']";
        for (pugi::xml_node item : r.child("consume").children("item"))
            if (!S().treasures.count(attr(item, "name")))
                fault(where, "consumes \"" + attr(item, "name") + "\", which is not a treasure");
        for (pugi::xml_node item : r.child("produce").children("item"))
            if (!S().superPowerUps.count(attr(item, "name")))
                fault(where, "produces \"" + attr(item, "name") + "\", which is not a super power-up");
    }
    for (const auto& [name, t] : S().treasures) {
        if (!filledNow(S().treasures, name)) continue;
        std::string where = "treasures/Property[@name='" + name + "']";
        if (attr(t, "textureSmall").empty()) fault(where, "no textureSmall");
        for (pugi::xml_node roll : t.child("rollTable").children("roll"))
            if (!S().recipes.count(attr(roll, "recipe")))
                fault(where, "draws \"" + attr(roll, "recipe") + "\", which is not a recipe");
    }
}

// Serves tables with integer keys and with text keys alike. The key is written through a stream to
// get the text form under which it was marked as filled; `key` is only the attribute name shown in
// the fault.
template <class Table>
void checkAwards(const std::string& section, const Table& table, const char* key) {
    for (const auto& [k, node] : table) {
        std::ostringstream where;
        where << section << "/Property[@" << key << "='" << k << "']";
        std::ostringstream keyText;
        keyText << k;
        if (!filledNow(table, keyText.str())) continue;
        for (pugi::xml_node item : node.children("Item")) {
            if (!S().gameItems.count(attr(item, "name")))
                fault(where.str(), "\"" + attr(item, "name") + "\" is not a game item");
            std::string rt = attr(item, "rollTable");
            if (!rt.empty() && !S().rollTables.count(rt))
                fault(where.str(), "roll table \"" + rt + "\" does not exist");
        }
    }
}

void checkItemsAndAwards() {
    for (const auto& [name, item] : S().gameItems) {
        if (!filledNow(S().gameItems, name)) continue;
        std::string where = "GameItems/Property[@name='" + name + "']";
        std::string type = attr(item, "type");
        if (!kItemTypes.count(type)) fault(where, "unknown item type \"" + type + "\"");
        std::string rt = attr(item, "rollTable");
        if (!rt.empty() && !S().rollTables.count(rt)) fault(where, "roll table \"" + rt + "\" does not exist");
    }
    // With no game item known from any load, every award would be reported, so the references are
    // checked only once there is something to check them against.
    if (!S().gameItems.empty()) {
        // Checks the list only if this document set it. The value is already in the live field,
        // because ExtraTimeItems is a LIVE row written while the section was read.
        if (S().filled.attributeKeys.count("ExtraTimeItems")) {
            for (const std::string& n : GameConfig::EXTRA_TIME_ITEMS) {
                pugi::xml_node item = GameConfig::getGameItemInfoByName(n);
                if (!item)
                    fault("Attribute/ExtraTimeItems", "\"" + n + "\" is not a game item");
                else if (attr(item, "type") != GameConfig::GAME_ITEM_TYPE_TIME)
                    fault("Attribute/ExtraTimeItems", "\"" + n + "\" is not an item of type \"time\"");
            }
        }
        checkAwards("LevelAwardItems", S().levelAwardItems, "level");
        checkAwards("WeeklyPrizes", S().weeklyPrizes, "rank");
        checkAwards("DailyBonus", S().dailyBonusRule, "day");
        checkAwards("SendGiftPrizes", S().sendGiftPrizes, "name");
    }
    // The daily bonus grants only the kinds its granting code knows.
    for (const auto& [day, node] : S().dailyBonusRule) {
        if (!filledNow(S().dailyBonusRule, std::to_string(day))) continue;
        for (pugi::xml_node item : node.children("Item"))
            if (!GameConfig::isDailyBonusGrantable(attr(item, "name")))
                fault("DailyBonus/Property[@day='" + std::to_string(day) + "']",
                      "\"" + attr(item, "name") +
                          "\" is shown but never granted: the daily bonus grants only coin "
                          "and cash");
    }
    // Power-ups are a list without unique keys, so the start index and not filledNow tells which
    // ones this document added.
    for (size_t i = S().filled.powerUpsFrom; i < S().powerUpItems.size(); ++i) {
        const auto& o = S().powerUpItems[i];
        std::string where = "PowerUps/Property[@name='" + o.type + "']";
        if (!kPowerUpKinds.count(o.type)) fault(where, "unknown power-up \"" + o.type + "\"");
        if (!kMoneyTypes.count(o.moneyType)) fault(where, "unknown costType \"" + o.moneyType + "\"");
        // An empty unlockType means that the power-up has no lock and is accepted.
        if (!o.lockType.empty() && !o.isLock()) fault(where, "unknown unlockType \"" + o.lockType + "\"");
    }
}

/// A tutorial script against the action types its reader knows, and every
/// trigger the game sends (the code's and, for the phone's, the tiles'
/// guides) against its sequences.
void checkGuideScript(pugi::xml_node guide, const char* section, const GameConfig::ActionParameter& table,
                      std::initializer_list<const char*> codeTriggers, bool tileGuides) {
    // The node is empty when this document has no such section, and a script from an earlier load
    // is not checked again.
    if (!guide) return;
    std::set<std::string> names, triggers;
    int index = 0;
    for (pugi::xml_node seq : guide.children("Property")) {
        ++index;
        const std::string name = attr(seq, "name"), trigger = attr(seq, "trigger");
        std::string where = std::string(section) + "/Property[" + std::to_string(index) + "]";
        if (name.empty() || trigger.empty()) {
            fault(where, "a sequence needs a name and a trigger; it would never run");
            continue;
        }
        where = std::string(section) + "/Property[@name='" + name + "']";
        // insert() reports whether the name was new. The trigger is still recorded and the actions
        // are still checked for the repeated sequence.
        if (!names.insert(name).second) fault(where, "a second sequence of that name never runs");
        triggers.insert(trigger);
        int step = 0;
        for (pugi::xml_node action : seq.children("action")) {
            ++step;
            const std::string type = attr(action, "name");
            // The default table answers "unknown" to every type, so without an installed one each
            // action would be reported.
            if (!table.installed()) continue;
            // The answer has three forms: no value means the action type is unknown, an empty
            // string means it is known and needs no child element, and any other string names the
            // child element that the action must contain.
            const auto parameter = table(type);
            std::string aw = where + "/action[" + std::to_string(step) + "]";
            if (!parameter)
                fault(aw, "Unknown tutorial action: " + type);
            else if (!parameter->empty() && !action.child(parameter->c_str()))
                fault(aw, "XML element named '" + *parameter + "' not found in tutorial definition!");
        }
    }
    // Triggers sent by code (a tile's `guide` is one more, named by the content).
    for (const char* t : codeTriggers)
        if (!triggers.count(t)) fault(section, std::string("no sequence starts on \"") + t + "\"");
    if (!tileGuides) return;
    // Goes through the tiles of all loads, since a new script also has to serve the guides named
    // by tiles read earlier.
    for (const auto& [name, tile] : S().tilesCached) {
        std::string g = attr(tile, "guide");
        // The tile's guide names both the trigger and the sequence.
        if (!g.empty() && !(names.count(g) && triggers.count(g)))
            fault("tiles/Property[@name='" + name + "']", "guide \"" + g + "\" names no sequence of the script");
    }
}

// Must run after the whole document has been parsed, because the checks follow names from one
// section to another. The order here is also the order of the faults in the load message.
void checkContent() {
    checkRequiredAttributes();
    checkTiles();
    checkDirtRules();
    checkRollTables();
    checkRecipesAndTreasures();
    checkItemsAndAwards();
    checkGuideScript(S().filled.guide, "Guide", GameConfig::guideActionParameter(),
                     {"TutorialStart", "MobileTutorialStart", "MobileTutorialStartForSkipHomeScreen", "IntroFreeDrill"},
                     true);
    // The browser's script: only the play scene's start trigger.
    checkGuideScript(S().filled.webGuide, "WebGuide", GameConfig::webGuideActionParameter(), {"TutorialStart"}, false);
}

// Common end of the load functions, whether they fail or succeed. The status is stored before the
// callback runs, so the callback can already read it through lastLoadStatus.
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
    // This failure calls the callback inside the call, whereas a load from a path answers from the
    // scheduled function below.
    if (url.empty()) {
        finishLoad(callback, platform::Status::fail("GameConfig: this build embeds no configuration document"));
        return;
    }
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    // Path and callback are captured by value because the function may run after loadConfig has
    // returned and its arguments are gone.
    platform::Scheduler::current().setTimeout(
        [path, callback] {
            auto text = platform::readFileText(path);
            if (!text) {
                finishLoad(callback, platform::Status::fail("GameConfig: cannot read \"" + path + "\""));
                return;
            }
            // A local object is enough, as the results go into S() and static fields and do not
            // depend on its lifetime.
            GameConfig reader;
            reader.loadConfigWithText(*text, callback);
        },
        0);
}

platform::Status GameConfig::loadConfigWithText(std::string_view text, LoadCallback callback) {
    registerResetOnce();
    // Text that does not parse ends the load before any table is touched, so the configuration
    // read earlier stays in use.
    auto doc = platform::Xml::parse(text);
    if (!doc.ok())
        return finishLoad(
            callback, platform::Status::fail("GameConfig: the document is no well-formed XML: " + doc.error().message));
    return loadConfigWithXml(std::move(doc.value()), std::move(callback));
}

platform::Status GameConfig::loadConfigWithXml(std::shared_ptr<const pugi::xml_document> document,
                                               LoadCallback callback) {
    registerResetOnce();
    // Tested before anything is stored, so a null or empty document changes no table; only the
    // last status is set.
    if (!document || !document->document_element())
        return finishLoad(callback, platform::Status::fail("GameConfig: the document has no root element"));
    // Kept before parsing, because the handlers store handles into it. It stays in the list even
    // when the load ends with blocking faults.
    S().documents.push_back(document);
    // Starts the record of this load afresh. The next two lines note the current lengths of lists
    // that carry on from earlier loads.
    S().filled = State::Filled();
    S().filled.powerUpsFrom = S().powerUpItems.size();
    size_t faultsBefore = S().faults.size();
    parseDocument(document->document_element());
    checkContent();
    // Has to follow the parsing: round rules without LIVE are only in `parsed` until this copies
    // them, and the current dirt table still refers to the section of the load before.
    rollBackConfig();
    const auto& faults = S().faults;
    size_t found = faults.size() - faultsBefore;
    if (found == 0) return finishLoad(callback, platform::Status());
    std::string msg = "GameConfig: " + std::to_string(found) + " configuration fault(s):";
    bool blocking = false;
    for (size_t i = faultsBefore; i < faults.size(); ++i) {
        msg += "\n  " + faults[i].element + ": " + faults[i].message;
        blocking |= faults[i].blocking;
    }
    // Failure is only reported here. The tables keep what this document gave them, so the caller
    // has to decide from the status whether to go on.
    if (blocking) return finishLoad(callback, platform::Status::fail(msg));
    // Each fault spoils one picture or one table: reported, and the game goes on.
    engine::GlobalEngine::warning(std::string("GameConfig"), msg);
    platform::ErrorSink::report("GameConfig", msg);
    return finishLoad(callback, platform::Status());
}

const platform::Status& GameConfig::lastLoadStatus() { return S().lastStatus; }
const std::vector<ConfigFault>& GameConfig::getConfigFaults() { return S().faults; }
void GameConfig::setBoardColumnsForValidation(int cols) { S().validationCols = cols; }

// ---- variants ---------------------------------------------------------------------------

pugi::xml_node GameConfig::getChildXmlByExperiment(pugi::xml_node element, const std::string& experimentName) {
    // The static board switch overrides the player's variant: it takes the Automation element of
    // any experiment, or nothing if there is none.
    if (config_env::staticBoardFlag()) {
        for (pugi::xml_node e : element.children("Experiment"))
            if (attr(e, "variant") == GAME_CONFIG_EXP_NAME_AUTOMATION) return e;
        return {};
    }
    // The variant number is compared as text with whole items of the list. Variant 2 matches
    // variant="0,2" but not "12", and the first matching element wins.
    std::string v = std::to_string(config_env::variantOf(experimentName));
    for (pugi::xml_node e : element.children("Experiment")) {
        std::string list = attr(e, "variant");
        // Automation elements belong to the static board switch alone, so the normal choice passes
        // them by.
        if (list == GAME_CONFIG_EXP_NAME_AUTOMATION) continue;
        for (const std::string& item : platform::splitList(list))
            if (item == v) return e;
    }
    return {};
}

// An element without expName is its own answer. One with expName gives the matching Experiment
// child, or an empty node if none fits, so callers have to test the result before they store it.
pugi::xml_node GameConfig::getPropertyByExperiment(pugi::xml_node element) {
    std::string exp = attr(element, "expName");
    if (exp.empty()) return element;
    return getChildXmlByExperiment(element, exp);
}

// Undoes what the tutorial changed: copies every PARSED field, including the one no key can set,
// back over the live value and selects the Default dirt table. LIVE-only fields keep their current
// values.
void GameConfig::rollBackConfig() {
    for (const auto& k : attributeKeys())
        if (k.targets & PARSED) copyField(S().parsed, s_values, k.field);
    setCurrentDirtGenerateRules("Default");
}

// ---- board tables -------------------------------------------------------------------------

double GameConfig::getTimeGivenOnDrillDown(int depth) {
    // With rows at depths 50 and 10, depth 30 skips the first and takes the second. A depth above
    // every row, or an empty table, gives 0.
    for (const auto& r : S().timeGivenOnDrillDown)
        if (r.depth <= depth) return r.given;
    return 0;
}

int GameConfig::getMinimalSameColorGroup(int depth) {
    // The result is at least 1, even if the row holds 0 or a negative number or if no row has been
    // reached.
    for (const auto& r : S().minimalSameColorGroup)
        if (r.depth <= depth) return std::max(1, r.num);
    return 1;
}

void GameConfig::setCurrentDirtGenerateRules(const std::string& name) {
    pugi::xml_node total = S().dirtGenerateRulesTotal;
    if (!total) {
        // Without a section the current table is emptied, so the rule lookups find nothing and do
        // not go on using an old node.
        S().dirtGenerateRules = {};
        return;
    }
    for (pugi::xml_node p : total.children("Property")) {
        if (attr(p, "name") == name) {
            // The variant is chosen at each selection, so a change of variant takes effect when a
            // table is next selected. If none matches, the current table becomes empty.
            S().dirtGenerateRules = getPropertyByExperiment(p);
            return;
        }
    }
    // An unknown name falls back to the first table of the section.
    S().dirtGenerateRules = total.child("Property");
}

// Picks the first LEVEL_UNLOCK table whose `levels` lists this level. With levels="5,10" it is
// taken for 5 and 10 and for no level between; all other levels get the Default table.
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
    // Depths beyond MAX_DEPTH use the rule for MAX_DEPTH, which is why the load check asks for
    // coverage only that far. Both bounds of a rule are inclusive, and where rules overlap the
    // first one wins.
    int d = std::min(depth, MAX_DEPTH);
    for (pugi::xml_node rule : S().dirtGenerateRules.children("dirtGenerateRule")) {
        int lo = toInt32(toReal(attr(rule, "minDepth")));
        int hi = toInt32(toReal(attr(rule, "maxDepth")));
        if (lo <= d && d <= hi) return rule;
    }
    return {};
}

// Works on the table selected now, so its answer can change with each call that selects another
// one.
bool GameConfig::hasDifficultyPointInDirtRule() {
    for (pugi::xml_node rule : S().dirtGenerateRules.children("dirtGenerateRule"))
        if (std::string_view(rule.attribute("data").value()).find('2') != std::string_view::npos) return true;
    return false;
}

namespace {
// Shared lookup for the node tables. An unknown key gives an empty node, which tests false and
// whose attributes and children read as empty.
template <class Map>
pugi::xml_node findNode(const Map& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? pugi::xml_node() : it->second;
}
}  // namespace

pugi::xml_node GameConfig::getRollTableByName(const std::string& name) { return findNode(S().rollTables, name); }

const GameConfig::RollRows& GameConfig::getRollRows(pugi::xml_node table) {
    // try_emplace adds an empty entry only for a table not seen before, so the XML is read once
    // per node. The returned reference stays good when the map grows, since unordered_map does not
    // move its elements, and ends with a reset. An empty node is stored under a null key with no
    // rows.
    auto [it, fresh] = S().rollRows.try_emplace(table.internal_object());
    if (fresh)
        for (pugi::xml_node roll : table.children("roll")) {
            // as_double gives 0 when `percent` is missing.
            it->second.weights.push_back(roll.attribute("percent").as_double());
            it->second.names.emplace_back(roll.attribute("name").as_string());
        }
    return it->second;
}

// Draws one name by weight. useBoardGenerator selects the draw of MathX in place of the one in
// MathUtil. No value comes back for an unknown table, a table without rolls or an index outside
// the list, so callers must handle that case.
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

// Returns the first entry of that type, or null. The pointer refers to the list itself and must
// not be kept across a load or a reset.
const PowerUpValueObject* GameConfig::getPowerUpItemByType(const std::string& type) {
    for (const auto& o : S().powerUpItems)
        if (o.type == type) return &o;
    return nullptr;
}

// Finds the gem-locked power-up with the highest threshold that xp has reached. With locks at 100,
// 500 and 900, an xp of 600 gives the one at 500. The strict comparison keeps the earlier of two
// equal locks, and a lock of 0 is not chosen; null means none was reached.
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

// Counts levels upward and stops at the first that needs more than xp. If levels 1 to 3 need 0,
// 100 and 250, an xp of 120 gives 2. Numbers missing from the table are skipped, and -1 means that
// no level was reached. The table must rise with the level for the early stop to be right.
int GameConfig::getLevelByXP(int xp) {
    int level = -1;
    for (int l = 1; l <= HIGHEST_LEVEL; ++l) {
        auto it = S().levelXPData.find(std::to_string(l));
        if (it == S().levelXPData.end()) continue;
        if (it->second.requiredXP > xp) break;
        level = toInt32(toReal(it->second.num));
    }
    return level;
}

// Treats the lock number as an amount of XP and asks which level that amount reaches. The result
// is -1 both for an unknown type and when no level is reached.
int GameConfig::getPowerUpUnlockLevel(const std::string& type) {
    const PowerUpValueObject* o = getPowerUpItemByType(type);
    if (!o) return -1;
    return getLevelByXP(o->lockNumber);
}

pugi::xml_node GameConfig::getGameItemInfoByName(const std::string& name) { return findNode(S().gameItems, name); }
const std::map<std::string, LevelXPRecord>& GameConfig::getLevelXPData() { return S().levelXPData; }

// Returns -1 for a level that is not in the table, which keeps it apart from a level that needs 0.
int GameConfig::getRequiredXP(int level) {
    const auto& t = S().levelXPData;
    auto it = t.find(std::to_string(level));
    return it == t.end() ? -1 : it->second.requiredXP;
}

namespace {
std::vector<ItemCount> itemCounts(pugi::xml_node node) {
    std::vector<ItemCount> out;
    for (pugi::xml_node item : node.children("Item"))
        out.push_back({attr(item, "name"), toInt32(toReal(attr(item, "num")))});
    return out;
}
}  // namespace

// No value means that the level has no record, while an empty list means a record without items.
// getWeeklyPrizesByRank gives an empty list in both cases.
std::optional<std::vector<ItemCount>> GameConfig::getAwardItemsByLevel(int level) {
    auto it = S().levelAwardItems.find(level);
    if (it == S().levelAwardItems.end()) return std::nullopt;
    return itemCounts(it->second);
}

std::vector<ItemCount> GameConfig::getWeeklyPrizesByRank(int rank) {
    auto it = S().weeklyPrizes.find(rank);
    return it == S().weeklyPrizes.end() ? std::vector<ItemCount>{} : itemCounts(it->second);
}

// Makes a new draw for each item with a roll table on every call, so two calls for the same day
// can differ. A caller that shows an amount and then grants it has to keep the first result.
std::vector<ItemCount> GameConfig::getDailyBonusByDay(int day) {
    auto it = S().dailyBonusRule.find(day);
    if (it == S().dailyBonusRule.end()) return {};
    std::vector<ItemCount> out;
    for (pugi::xml_node item : it->second.children("Item")) {
        ItemCount c{attr(item, "name"), toInt32(toReal(attr(item, "num")))};
        std::string rt = attr(item, "rollTable");
        if (!rt.empty() && getRollTableByName(rt)) {
            if (auto drawn = getRandomNameFromRollTable(rt)) {
                // The drawn name is itself the amount: a roll named "50" gives 50. Zero or less
                // leaves the amount from `num` in place.
                int32_t n = toInt32(toReal(*drawn));
                if (n > 0) c.num = n;
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

namespace {
// The bonus runs in a cycle of seven days, so day 7 is followed by day 1.
int nextDay(int day) { return day == 7 ? 1 : day + 1; }
}  // namespace

std::vector<ItemCount> GameConfig::getDailyBonusNextDay(int day) { return getDailyBonusByDay(nextDay(day)); }

// Tells only whether some item names a roll table, not whether that table exists. If it does not,
// getDailyBonusByDay uses the fixed amount.
bool GameConfig::isDailyBonusRandom(int day) {
    auto it = S().dailyBonusRule.find(day);
    if (it == S().dailyBonusRule.end()) return false;
    for (pugi::xml_node item : it->second.children("Item"))
        if (!attr(item, "rollTable").empty()) return true;
    return false;
}

bool GameConfig::isNextDailyBonusRandom(int day) { return isDailyBonusRandom(nextDay(day)); }

bool GameConfig::isDailyBonusGrantable(const std::string& name) {
    for (const char* n : DAILY_BONUS_GRANTED)
        if (name == n) return true;
    return false;
}

std::vector<SendGiftPrize> GameConfig::getSendGiftPrizesByName(const std::string& name) {
    std::vector<SendGiftPrize> out;
    // An unknown name gives an empty node, so the loop adds nothing and the list comes back empty.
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

// Returns the first NPC with this id, or null. The pointer leads into the list and ends with the
// next load that adds to it.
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

std::string GameConfig::getTextureName(const std::string& name) {
    auto it = S().textureMatchTable.find(name);
    // A name without an entry, or with an empty one, stands for itself, so only the exceptions
    // need a row in the Texture section.
    if (it == S().textureMatchTable.end() || it->second.empty()) return name;
    return it->second;
}

const LayerRockRecord* GameConfig::getLayerRock(int index) {
    const auto& l = S().layerRockInfo;
    // The sign is tested first, because a negative index turned into size_t would become a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= l.size()) return nullptr;
    return &l[static_cast<size_t>(index)];
}

pugi::xml_node GameConfig::bitmapFontConfig() { return S().bitmapFontConfig; }
// Drops only the handle. The document stays loaded, so nodes that were taken from it before remain
// usable.
void GameConfig::clearBitmapFontConfig() { S().bitmapFontConfig = {}; }
const std::vector<DelayedLoadingAsset>& GameConfig::getDelayedLoadingAssets() { return S().delayedLoadingAssets; }
const std::map<std::string, BlobSettingsRecord>& GameConfig::getBlobSettings() { return S().blobSettings; }

const BlobSettingsRecord* GameConfig::getBlobSettings(const std::string& type) {
    auto it = S().blobSettings.find(type);
    return it == S().blobSettings.end() ? nullptr : &it->second;
}

pugi::xml_node GameConfig::getGuideConfig() { return S().guideConfig; }
pugi::xml_node GameConfig::getWebGuideConfig() { return S().webGuideConfig; }

// ---- reset ------------------------------------------------------------------------------

void GameConfig::reset() {
    // Releases the documents along with the tables. Nodes, pointers and references handed out
    // earlier must not be used after this.
    S() = State();
    // A separate step because the live settings are outside State; without it, values from old
    // documents would survive the reset.
    s_values = GameConfigValues();
    platform::unhook(consoleLogSwitch());
}

// The default handler ignores its argument, so an EnableConsoleLog key may be read before any
// handler is installed.
platform::Hook<void(double)>& GameConfig::consoleLogSwitch() {
    static platform::Hook<void(double)> h{"GameConfig.consoleLogSwitch", [](double) {}};
    return h;
}

// The default knows no action and returns no value. checkGuideScript asks installed() first, so
// that this default is not taken for a real answer.
GameConfig::ActionParameter& GameConfig::guideActionParameter() {
    static ActionParameter table{"GameConfig.guideActionParameter",
                                 [](const std::string&) { return std::optional<std::string>(); }};
    return table;
}

GameConfig::ActionParameter& GameConfig::webGuideActionParameter() {
    static ActionParameter table{"GameConfig.webGuideActionParameter",
                                 [](const std::string&) { return std::optional<std::string>(); }};
    return table;
}

}  // namespace qrx
