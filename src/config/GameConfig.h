#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Hook.h"

#include "config/PowerUpValueObject.h"
#include "platform/core/Result.h"

namespace qrx {

/// Drill-down award of one depth band ("TimeGivenOnDrillDown").
struct TimeGivenOnDrillDownRecord {
    int depth = 0;
    double given = 0;  ///< seconds
};

/// Matchable same-colour groups to keep from a depth on ("MinimalSameColorGroup").
struct MinimalSameColorGroupRecord {
    int num = 0;
    int depth = 0;
};

/// What a hidden-item kind redeems for ("redeemRule").
struct RedeemRule {
    std::string type;  ///< "xp" is the kind the board acts on
    int value = 0;
};

/// Experience at which a level is reached ("Levels").
struct LevelXPRecord {
    std::string num;
    int requiredXP = 0;
};

/// One award line: a game-item name and a count.
struct ItemCount {
    std::string name;
    int num = 0;
};

/// One prize line of "SendGiftPrizes".
struct SendGiftPrize {
    std::string name;
    int num = 0;
    int acceptNeeded = 0;
    std::string mcName;
};

/// A non-player character of the leaderboards ("NPC"). `xp` and `score` are
/// not-a-number when their text holds no leading integer.
struct NPCRecord {
    std::string qid;
    std::string name;
    double xp = 0;
    double score = 0;
    std::string gender;
    std::string url;
};

/// A character that can lie in the dirt ("NPC_SOCIAL_FID").
struct SocialFIDNPCRecord {
    std::string qid;
    std::string name;
    std::string gender;
    std::string url;
    std::string seenFlag;
};

/// One band of the play scene's rock background ("LayerRock").
struct LayerRockRecord {
    std::string leftLayer;
    std::string rightLayer;
    int repeat = std::numeric_limits<int>::max();
};

/// An asset loaded after start ("DelayedLoadingAssets").
struct DelayedLoadingAsset {
    std::string name;
    std::string url;
};

/// The description of one saved-blob type ("BlobSettings"): its entries by
/// key, and the "qsaas" entry as a map of its own.
struct BlobSettingsRecord {
    std::string type;  ///< the Property's key
    std::map<std::string, std::string> entries;
    bool hasQsaas = false;
    std::map<std::string, std::string> qsaas;

    std::string name() const { return entry("name"); }
    std::string clientRoot() const { return entry("clientRoot"); }
    std::string clientInit() const { return entry("clientInit"); }
    std::string entry(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? std::string() : it->second;
    }
};

/// A content fault found while reading the document: which element, and what is wrong.
struct ConfigFault {
    std::string element;  ///< e.g. `tiles/Property[name="dirt_iron"]`
    std::string message;
    /// The board cannot run with it (the table every round starts from, a
    /// fixed tile): the load fails. Any other fault spoils one picture or one
    /// table; it is reported and the load succeeds.
    bool blocking = false;
};

/// Every tunable of GameConfig with its value at program start: the one
/// place the defaults are written. The fields of GameConfig refer into one
/// instance; reset() assigns a fresh record.
struct GameConfigValues {
    double NewTileYPos = -200;
    bool TIME_BAR_VISIBLE = true;
    bool GAME_OVER_ON_TIME_UP = true;
    double TIME_LENGTH = 60;
    double TIME_START_LENGTH = 60;
    double TIME_LEFT_TO_START_DRILL_DOWN = 1;
    int TIME_ALERT = 10;
    int TIME_TO_HINT = 2;
    bool RUSH_MODE_ON = true;
    int FRIEND_DRILL_MAX_NUM_PER_ROUND = 3;
    int FRIEND_DRILL_LEVEL_LIMIT = 4;
    bool ENABLE_EXTRA_TIME = true;
    double POWER_UP_SPAWN_TIME = 0.2;
    double POWER_UP_ACCUMULATE_TIME = 0.3;
    std::string POWER_UP_EFFECT_SUFFIX{};
    double TileVelocityPerSec = 1600;
    double NewTileVelocityPerSec = 3200;
    double NewTileDelayAppearSecs = 0.12;
    double NewTileDelayBetweenSecs = 0.025;
    double TileDelayDropSecs = 0;
    int RUSH_MODE_CLICK = 10;
    bool ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;
    bool ENABLE_INCENTIVE_GIFT = true;
    bool ENABLE_POWERUP_CUT = false;
    bool ENANBLE_DAILY_BONUS = false;
    int LEADER_BOARD_COUNTDOWN_TYPE = 0;
    int DISABLE_UNSELECT_POWERUP_MESSAGE_MAX = 5;
    bool ENANBLE_FREEGIFT_ANNOUNCE = false;
    bool ENABLE_ASPIRATION_DIALOG = true;
    std::vector<std::string> EXTRA_TIME_ITEMS{};
    int RUSH_MODE_BASE_TIME = 18;
    int RUSH_MODE_REWARD_TIME = 3;
    int RUSH_MODE_PUNISH_TIME = 7;
    int RUSH_MODE_TOTAL_TIME = 36;
    int RUSH_MODE_REWARD_ACCUMULATE_POINTS = 1;
    int RUSH_MODE_PUNISH_ACCUMULATE_POINTS = 2;
    double RUSH_MODE_DECREASE_ACCUMULATE_POINTS = 0;
    int RUSH_MODE_MAX_ACCUMULATE_POINTS = 8;
    int RUSH_MODE_MIN_ACCUMULATE_POINTS = 5;
    double LEADERBOARD_RESET_TIME = 0;
    int ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE = 5;
    double PLANT_SPREAD_TIME = 5;
    int PLANT_SPREAD_COUNT = 4;
    int KALITH_RUSH_GENERATE_COUNT = 2;
    int RUSHMODE_SCORE_RATIO = 2;
    int LEVELMULTIPLER_SCORE_RATIO = 1;
    int SCORE_GEM_NORMAL = 100;
    int SCORE_DIRT_NORMAL = 500;
    int SCORE_DIRT_PACKED = 1000;
    int SCORE_DIRT_OTHERS = 2000;
    int POWERUP_SCORE_RATIO = 25;
    int SPECIALGEM_SCORE_RATIO = 1000;
    int GOLD_OBTAIN_FOR_DIRTGOLD = 5;
    int BASE_GOLD_FOR_EACH_ROUND = 200;
    double MFS_MAX_AMF_PENDING = 0.5;
    int VIRAL_SHARE_BTN_MODE = 0;
    int LEADER_BOARD_REQUEST_MODE = 0;
    int LEADER_BOARD_VIRAL_COVER_MODE = 0;
    int ENERGY_SPENT_FOR_SINGLE_ROUND = 5;
    int STARTING_GOLD = 1000;
    int STARTING_CASH = 15;
    int STARTING_LEVEL = 1;
    int STARTING_XP = 0;
    int STARTING_ENERGY = 25;
    int STARTING_ENERGY_MAX = 25;
    int ENERGY_MAX = 999;
    int ENERGY_REG_SECONDS = 420;
    int ENERGY_REG_AMOUNT = 1;
    int HIGHEST_LEVEL = 30;
    /// The largest count a server delta may grant at once; larger ones are refused.
    int DELTA_COUNT_CEILING = 10000;
    int KALITH_PLUS_LIMIT = 25;
    int KALITH_PLUS_HP = 3;
    int STAR_FALL_LIMIT = 30;
    int STAR_FALL_HP = 3;
    int FIRE_BALL_LIMIT = 10;
    int FIRE_BALL_HP = 3;
    int SCRAMBLE_BOMB_LIMIT = 35;
    int SCRAMBLE_BOMB_HP = 3;
    int SPLATTER_LIMIT = 10;
    int SPLATTER_HP = 1;
    int TIME_AWARD_LIMIT = 15;
    int TIME_AWARD_HP = 3;
    int COLOR_MAGIC_LIMIT = 10;
    int COLOR_MAGIC_HP = 1;
    int NUCLEAR_LIMIT = 10;
    int NUCLEAR_HP = 1;
    int RAINBOW_LIMIT = 10;
    int RAINBOW_HP = 1;
    std::vector<std::string> FREE_GIFT_ITEMS = {"energy_3", "coin_50", "treasure1", "mystery"};
    bool USING_OPTIMIZED_ASSETS = true;
};

/// The gameplay configuration: reads "assets/configs/Config.xml" once at
/// start-up into process-wide statics that the game reads directly.
///
/// Elements handed out (`pugi::xml_node`) stay valid for the process: the
/// reader keeps every document it has read. A null node means "nothing".
class GameConfig {
public:
    /// Called when a load has finished, with the load's outcome: failure for
    /// a document that could not be fetched or parsed, or one with a blocking
    /// content fault (other faults are reported and the load succeeds).
    using LoadCallback = std::function<void(const platform::Status&)>;

    /// The record the tunable fields below refer into.
    static inline GameConfigValues s_values;

    // ---- fixed values ------------------------------------------------------
    static constexpr const char* GAME_CONFIG_EXP_NAME_AUTOMATION = "Automation";
    static constexpr double TimerTickSecs = 1.0 / 60.0;
    static constexpr int TICK_MS = 16;  ///< 1000 / 60 cut to an integer
    static constexpr int TIME_SLICE = 60;
    static constexpr int DirtRowsCount = 4;
    static constexpr int MAX_DEPTH = 999;
    /// Where refill gems start; the phone scene sets it from its tile size.
    static inline double& NewTileYPos = s_values.NewTileYPos;
    static constexpr int POWER_UP_EXPLODE_SHAKE_TIME = 300;   ///< ms
    static constexpr int FRIEND_DRILL_EXPLODE_INTERVEL = 80;  ///< ms per column
    static constexpr int64_t MFS_REQUEST_RESET_TIME_0 = 21600000;
    static constexpr int64_t MFS_REQUEST_RESET_TIME_1 = 64800000;
    static constexpr int LEADER_BOARD_REQUEST_MODE_MFS = 0;
    static constexpr int LEADER_BOARD_REQUEST_MODE_ONE_TO_ONE = 1;
    static constexpr int LEADER_BOARD_REQUEST_MODE_MFS_WITH_HIGHLIGHT = 2;

    // ---- game item types and names -----------------------------------------
    static constexpr const char* GAME_ITEM_TYPE_COIN = "coin";
    static constexpr const char* GAME_ITEM_TYPE_CASH = "cash";
    static constexpr const char* GAME_ITEM_TYPE_ENERGY = "energy";
    static constexpr const char* GAME_ITEM_TYPE_TREASURE = "treasure";
    static constexpr const char* GAME_ITEM_TYPE_MYSTERY_GIFT = "mystery_gift";
    static constexpr const char* GAME_ITEM_TYPE_FRIEND_IN_DIRT = "friend_in_dirt";
    static constexpr const char* GAME_ITEM_TYPE_TIME = "time";
    static constexpr const char* GAME_ITEM_COIN_NAME = "coin";
    static constexpr const char* GAME_ITEM_CASH_NAME = "cash";
    static constexpr const char* GAME_ITEM_ENERGY_NAME = "energy";
    static constexpr const char* GAME_ITEM_TREASURE1_NAME = "treasure1";
    static constexpr const char* GAME_ITEM_TREASURE2_NAME = "treasure2";
    static constexpr const char* GAME_ITEM_FRIEND_IN_DIRT_NAME = "friend_in_dirt";
    static constexpr const char* GAME_ITEM_MYSTERY_GIFT_NAME = "mystery_gift";
    static constexpr const char* GAME_ITEM_ENERGY_3_NAME = "energy_3";
    static constexpr const char* GAME_ITEM_COIN_10_NAME = "coin_10";
    static constexpr const char* GAME_ITEM_COIN_50_NAME = "coin_50";

    // ---- live round rules (the tutorial may change these; rollBackConfig restores) ----
    static inline bool& TIME_BAR_VISIBLE = s_values.TIME_BAR_VISIBLE;
    static inline bool& GAME_OVER_ON_TIME_UP = s_values.GAME_OVER_ON_TIME_UP;
    static inline double& TIME_LENGTH = s_values.TIME_LENGTH;              ///< s
    static inline double& TIME_START_LENGTH = s_values.TIME_START_LENGTH;  ///< s
    static inline double& TIME_LEFT_TO_START_DRILL_DOWN = s_values.TIME_LEFT_TO_START_DRILL_DOWN;
    static inline int& TIME_ALERT = s_values.TIME_ALERT;
    static inline int& TIME_TO_HINT = s_values.TIME_TO_HINT;
    static inline bool& RUSH_MODE_ON = s_values.RUSH_MODE_ON;
    static inline int& FRIEND_DRILL_MAX_NUM_PER_ROUND = s_values.FRIEND_DRILL_MAX_NUM_PER_ROUND;
    static inline int& FRIEND_DRILL_LEVEL_LIMIT = s_values.FRIEND_DRILL_LEVEL_LIMIT;
    static inline bool& ENABLE_EXTRA_TIME = s_values.ENABLE_EXTRA_TIME;
    static inline double& POWER_UP_SPAWN_TIME = s_values.POWER_UP_SPAWN_TIME;
    static inline double& POWER_UP_ACCUMULATE_TIME = s_values.POWER_UP_ACCUMULATE_TIME;
    static inline std::string& POWER_UP_EFFECT_SUFFIX = s_values.POWER_UP_EFFECT_SUFFIX;

    // ---- other attributes ("Attribute" section) -----------------------------
    static inline double& TileVelocityPerSec = s_values.TileVelocityPerSec;
    static inline double& NewTileVelocityPerSec = s_values.NewTileVelocityPerSec;
    static inline double& NewTileDelayAppearSecs = s_values.NewTileDelayAppearSecs;
    static inline double& NewTileDelayBetweenSecs = s_values.NewTileDelayBetweenSecs;
    static inline double& TileDelayDropSecs = s_values.TileDelayDropSecs;
    static inline int& RUSH_MODE_CLICK = s_values.RUSH_MODE_CLICK;
    static inline bool& ENABLE_SOCIAL_FRIENDS_IN_DIRT = s_values.ENABLE_SOCIAL_FRIENDS_IN_DIRT;
    static inline bool& ENABLE_INCENTIVE_GIFT = s_values.ENABLE_INCENTIVE_GIFT;
    static inline bool& ENABLE_POWERUP_CUT = s_values.ENABLE_POWERUP_CUT;
    static inline bool& ENANBLE_DAILY_BONUS = s_values.ENANBLE_DAILY_BONUS;
    static inline int& LEADER_BOARD_COUNTDOWN_TYPE = s_values.LEADER_BOARD_COUNTDOWN_TYPE;
    static inline int& DISABLE_UNSELECT_POWERUP_MESSAGE_MAX = s_values.DISABLE_UNSELECT_POWERUP_MESSAGE_MAX;
    static inline bool& ENANBLE_FREEGIFT_ANNOUNCE = s_values.ENANBLE_FREEGIFT_ANNOUNCE;
    static inline bool& ENABLE_ASPIRATION_DIALOG = s_values.ENABLE_ASPIRATION_DIALOG;
    /// Game-item names offered one after another at time-up.
    static inline std::vector<std::string>& EXTRA_TIME_ITEMS = s_values.EXTRA_TIME_ITEMS;
    static inline int& RUSH_MODE_BASE_TIME = s_values.RUSH_MODE_BASE_TIME;      ///< ticks
    static inline int& RUSH_MODE_REWARD_TIME = s_values.RUSH_MODE_REWARD_TIME;  ///< ticks
    static inline int& RUSH_MODE_PUNISH_TIME = s_values.RUSH_MODE_PUNISH_TIME;  ///< ticks
    static inline int& RUSH_MODE_TOTAL_TIME = s_values.RUSH_MODE_TOTAL_TIME;    ///< ticks
    static inline int& RUSH_MODE_REWARD_ACCUMULATE_POINTS = s_values.RUSH_MODE_REWARD_ACCUMULATE_POINTS;
    static inline int& RUSH_MODE_PUNISH_ACCUMULATE_POINTS = s_values.RUSH_MODE_PUNISH_ACCUMULATE_POINTS;
    static inline double& RUSH_MODE_DECREASE_ACCUMULATE_POINTS =
        s_values.RUSH_MODE_DECREASE_ACCUMULATE_POINTS;  ///< points per ms
    static inline int& RUSH_MODE_MAX_ACCUMULATE_POINTS = s_values.RUSH_MODE_MAX_ACCUMULATE_POINTS;
    static inline int& RUSH_MODE_MIN_ACCUMULATE_POINTS = s_values.RUSH_MODE_MIN_ACCUMULATE_POINTS;
    static inline double& LEADERBOARD_RESET_TIME = s_values.LEADERBOARD_RESET_TIME;  ///< s after Sunday 00:00 UTC
    static inline int& ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE = s_values.ACTIVE_FRIENDS_REQUIRED_TO_WIN_WEEKY_PRIZE;
    static inline double& PLANT_SPREAD_TIME = s_values.PLANT_SPREAD_TIME;
    static inline int& PLANT_SPREAD_COUNT = s_values.PLANT_SPREAD_COUNT;
    static inline int& KALITH_RUSH_GENERATE_COUNT = s_values.KALITH_RUSH_GENERATE_COUNT;
    static inline int& RUSHMODE_SCORE_RATIO = s_values.RUSHMODE_SCORE_RATIO;
    static inline int& LEVELMULTIPLER_SCORE_RATIO = s_values.LEVELMULTIPLER_SCORE_RATIO;
    static inline int& SCORE_GEM_NORMAL = s_values.SCORE_GEM_NORMAL;
    static inline int& SCORE_DIRT_NORMAL = s_values.SCORE_DIRT_NORMAL;
    static inline int& SCORE_DIRT_PACKED = s_values.SCORE_DIRT_PACKED;
    static inline int& SCORE_DIRT_OTHERS = s_values.SCORE_DIRT_OTHERS;
    static inline int& POWERUP_SCORE_RATIO = s_values.POWERUP_SCORE_RATIO;
    static inline int& SPECIALGEM_SCORE_RATIO = s_values.SPECIALGEM_SCORE_RATIO;
    static inline int& GOLD_OBTAIN_FOR_DIRTGOLD = s_values.GOLD_OBTAIN_FOR_DIRTGOLD;
    static inline int& BASE_GOLD_FOR_EACH_ROUND = s_values.BASE_GOLD_FOR_EACH_ROUND;
    static inline double& MFS_MAX_AMF_PENDING = s_values.MFS_MAX_AMF_PENDING;  ///< s
    static inline int& VIRAL_SHARE_BTN_MODE = s_values.VIRAL_SHARE_BTN_MODE;
    static inline int& LEADER_BOARD_REQUEST_MODE = s_values.LEADER_BOARD_REQUEST_MODE;
    static inline int& LEADER_BOARD_VIRAL_COVER_MODE = s_values.LEADER_BOARD_VIRAL_COVER_MODE;
    /// Receives "EnableConsoleLog" (the developer log's page-console switch, on at 1).
    static platform::Hook<void(double)>& consoleLogSwitch();
    /// The tutorial reader's action types, as the script check asks them: the
    /// parameter element a type needs ("" for none), nothing for an unknown
    /// type. The wiring pass installs the reader's table; on the stand-in,
    /// types go unchecked.
    using ActionParameter = platform::Hook<std::optional<std::string>(const std::string&)>;
    static ActionParameter& guideActionParameter();
    /// The same for the browser's script ("WebGuide"), which the base reader reads.
    static ActionParameter& webGuideActionParameter();

    // ---- game settings ("GameSettings") -------------------------------------
    static inline int& ENERGY_SPENT_FOR_SINGLE_ROUND = s_values.ENERGY_SPENT_FOR_SINGLE_ROUND;
    static inline int& STARTING_GOLD = s_values.STARTING_GOLD;
    static inline int& STARTING_CASH = s_values.STARTING_CASH;
    static inline int& STARTING_LEVEL = s_values.STARTING_LEVEL;
    static inline int& STARTING_XP = s_values.STARTING_XP;
    static inline int& STARTING_ENERGY = s_values.STARTING_ENERGY;
    static inline int& STARTING_ENERGY_MAX = s_values.STARTING_ENERGY_MAX;
    static inline int& ENERGY_MAX = s_values.ENERGY_MAX;
    static inline int& ENERGY_REG_SECONDS = s_values.ENERGY_REG_SECONDS;
    static inline int& ENERGY_REG_AMOUNT = s_values.ENERGY_REG_AMOUNT;
    static inline int& HIGHEST_LEVEL = s_values.HIGHEST_LEVEL;
    static inline int& DELTA_COUNT_CEILING = s_values.DELTA_COUNT_CEILING;

    // ---- power-up limits and hit points (from "PowerUps") -------------------
    static inline int& KALITH_PLUS_LIMIT = s_values.KALITH_PLUS_LIMIT;
    static inline int& KALITH_PLUS_HP = s_values.KALITH_PLUS_HP;
    static inline int& STAR_FALL_LIMIT = s_values.STAR_FALL_LIMIT;
    static inline int& STAR_FALL_HP = s_values.STAR_FALL_HP;
    static inline int& FIRE_BALL_LIMIT = s_values.FIRE_BALL_LIMIT;
    static inline int& FIRE_BALL_HP = s_values.FIRE_BALL_HP;
    static inline int& SCRAMBLE_BOMB_LIMIT = s_values.SCRAMBLE_BOMB_LIMIT;
    static inline int& SCRAMBLE_BOMB_HP = s_values.SCRAMBLE_BOMB_HP;
    static inline int& SPLATTER_LIMIT = s_values.SPLATTER_LIMIT;
    static inline int& SPLATTER_HP = s_values.SPLATTER_HP;
    static inline int& TIME_AWARD_LIMIT = s_values.TIME_AWARD_LIMIT;
    static inline int& TIME_AWARD_HP = s_values.TIME_AWARD_HP;
    static inline int& COLOR_MAGIC_LIMIT = s_values.COLOR_MAGIC_LIMIT;
    static inline int& COLOR_MAGIC_HP = s_values.COLOR_MAGIC_HP;
    static inline int& NUCLEAR_LIMIT = s_values.NUCLEAR_LIMIT;
    static inline int& NUCLEAR_HP = s_values.NUCLEAR_HP;
    static inline int& RAINBOW_LIMIT = s_values.RAINBOW_LIMIT;
    static inline int& RAINBOW_HP = s_values.RAINBOW_HP;
    static constexpr int KALITH_HP = 3;  ///< the "Red" bomb gem; no key sets it

    // ---- other switches -----------------------------------------------------
    /// Free-gift list; "mystery" (not "mystery_gift") is the packaged default.
    static inline std::vector<std::string>& FREE_GIFT_ITEMS = s_values.FREE_GIFT_ITEMS;
    static inline bool& USING_OPTIMIZED_ASSETS = s_values.USING_OPTIMIZED_ASSETS;

    // ---- loading -------------------------------------------------------------
    GameConfig() = default;

    /// Fetches `url` (a file path or file:// URL) on a later turn of the loop,
    /// parses it and calls back. "" means the embedded document, of which this
    /// build has none: the callback runs at once with a failure.
    void loadConfig(const std::string& url, LoadCallback callback = {});
    /// Reads a parsed document at once; the callback runs before this returns.
    /// The document is kept for the process.
    platform::Status loadConfigWithXml(std::shared_ptr<const pugi::xml_document> document, LoadCallback callback = {});
    /// Parses `text` and reads it; a text that is no well-formed XML is a
    /// failure, and the callback still runs.
    platform::Status loadConfigWithText(std::string_view text, LoadCallback callback = {});

    /// The outcome of the last load (ok before any load).
    static const platform::Status& lastLoadStatus();
    /// Every content fault of the documents read so far, in the order found.
    static const std::vector<ConfigFault>& getConfigFaults();
    /// Board width the dirt rules are checked against when a document is read
    /// (default 10, the widest board; every rule must list at least this many cells).
    static void setBoardColumnsForValidation(int cols);

    // ---- variants ---------------------------------------------------------------
    /// The `Experiment` child chosen for `experimentName`, or a null node.
    static pugi::xml_node getChildXmlByExperiment(pugi::xml_node element, const std::string& experimentName);
    /// `element` itself without `expName`, else its chosen `Experiment` (maybe null).
    static pugi::xml_node getPropertyByExperiment(pugi::xml_node element);
    /// Copies the parsed round rules over the live fields and makes "Default" current.
    static void rollBackConfig();

    // ---- board tables ------------------------------------------------------------
    static double getTimeGivenOnDrillDown(int depth);
    static int getMinimalSameColorGroup(int depth);
    static void setCurrentDirtGenerateRules(const std::string& name);
    /// Makes current the first "LEVEL_UNLOCK" table whose `levels` list holds
    /// `level` as a whole item, else "Default".
    static void setCurrentDirtGenerateRulesForLevel(int level);
    /// The current table (a `Property` or its chosen `Experiment`), or null.
    static pugi::xml_node getCurrentDirtGenerateRules();
    static pugi::xml_node getDirtGenerateRuleByDepth(int depth);
    static bool hasDifficultyPointInDirtRule();
    static pugi::xml_node getRollTableByName(const std::string& name);
    /// A roll table's rows as the board draws from them: each `roll`'s
    /// `percent` and `name`, in document order.
    struct RollRows {
        std::vector<double> weights;
        std::vector<std::string> names;
    };
    /// The rows of `table` (a node of a loaded configuration), read from the
    /// XML on the first call and kept with the configuration: the documents
    /// are immutable while loaded, and a reset drops them with the rows.
    static const RollRows& getRollRows(pugi::xml_node table);
    /// One row's name drawn by weight; nothing for a missing table or all-zero weights.
    static std::optional<std::string> getRandomNameFromRollTable(const std::string& name,
                                                                 bool useBoardGenerator = false);
    static pugi::xml_node getTileInfoByName(const std::string& name);
    static pugi::xml_node getRecipeInfoByName(const std::string& name);
    static const std::map<std::string, pugi::xml_node>& getAllRecipes();
    static pugi::xml_node getTreasureInfoByName(const std::string& name);
    static const RedeemRule* getRedeemRuleByTileName(const std::string& kind);
    static pugi::xml_node getScoreMultiplerConfigByName(const std::string& name);
    static const std::vector<TimeGivenOnDrillDownRecord>& getTimeGivenOnDrillDownTable();
    static const std::vector<MinimalSameColorGroupRecord>& getMinimalSameColorGroupTable();

    // ---- items, power-ups and other tables ----------------------------------------
    static const std::vector<PowerUpValueObject>& powerUpItems();
    static const PowerUpValueObject* getPowerUpItemByType(const std::string& type);
    static const PowerUpValueObject* getUnlockPowerUpObject(int xp);
    /// Level at which the power-up unlocks, -1 when no power-up has the type.
    static int getPowerUpUnlockLevel(const std::string& type);
    /// Level reached with `xp` (the last level whose requiredXP is not above it), -1 when none.
    static int getLevelByXP(int xp);
    static pugi::xml_node getGameItemInfoByName(const std::string& name);
    static const std::map<std::string, LevelXPRecord>& getLevelXPData();
    /// Experience needed for `level`; -1 when the table has no such level.
    static int getRequiredXP(int level);
    /// Nothing when the level has no record.
    static std::optional<std::vector<ItemCount>> getAwardItemsByLevel(int level);
    static std::vector<ItemCount> getWeeklyPrizesByRank(int rank);
    /// Counts drawn from the item's roll table where it names one.
    static std::vector<ItemCount> getDailyBonusByDay(int day);
    static std::vector<ItemCount> getDailyBonusNextDay(int day);
    static bool isDailyBonusRandom(int day);
    static bool isNextDailyBonusRandom(int day);
    /// The reward names the daily bonus grants; a day's other rewards would
    /// only be shown. The reader holds the "DailyBonus" section to them.
    static constexpr const char* DAILY_BONUS_GRANTED[] = {GAME_ITEM_COIN_NAME, GAME_ITEM_CASH_NAME};
    static bool isDailyBonusGrantable(const std::string& name);
    static std::vector<SendGiftPrize> getSendGiftPrizesByName(const std::string& name);
    /// List name ("buyCashConfigs", "buyGlodConfigs", ...) to its offers.
    static const std::map<std::string, std::vector<pugi::xml_node>>& getBuyItemsConfig();
    static pugi::xml_node getCashCoinConfigByName(const std::string& name);
    static pugi::xml_node getSuperPowerUpInfoByName(const std::string& name);
    static const std::map<std::string, pugi::xml_node>& getAllSuperPowerUps();
    static const std::vector<NPCRecord>& getNPCs();
    static const NPCRecord* getNPC(const std::string& qid);
    static const std::vector<SocialFIDNPCRecord>& getSocialFIDNPCs();
    static const SocialFIDNPCRecord* getSocialFIDNPC(const std::string& qid);
    /// The texture mapped to `name`, or `name` itself.
    static std::string getTextureName(const std::string& name);
    static const LayerRockRecord* getLayerRock(int index);
    static pugi::xml_node bitmapFontConfig();
    static void clearBitmapFontConfig();
    static const std::vector<DelayedLoadingAsset>& getDelayedLoadingAssets();
    /// The whole blob-settings table.
    static const std::map<std::string, BlobSettingsRecord>& getBlobSettings();
    /// One blob type's description, or nullptr.
    static const BlobSettingsRecord* getBlobSettings(const std::string& type);
    static pugi::xml_node getGuideConfig();
    /// The browser edition's tutorial script ("WebGuide").
    static pugi::xml_node getWebGuideConfig();

    /// Back to program-start state (tests; registered with the process reset).
    static void reset();
};

}  // namespace qrx
