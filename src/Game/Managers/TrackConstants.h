/*
 * Turns one macro table of name and text rows into compile-time string constants and into an array
 * that can be walked at run time. The table takes the name of another macro and calls it once per
 * row, so that macro decides what a row becomes and must bring its own separator, as the rows have
 * none. TrackConstants expands the table twice, once for its members and once inside all(), so a
 * new row shows up in both without further edits. Nothing here holds mutable state or needs a call
 * order. QRX_TRACK_CONSTANTS itself stays defined for whoever includes the header.
 */
#pragma once
#include <array>
#include <utility>

namespace qrx {

/// Every text of the telemetry vocabulary as (name, text), one row each: the
/// constants below and all() are made from this one table. The texts reach
/// the telemetry service as they stand: each is part of the wire format.
#define QRX_TRACK_CONSTANTS(X)                                    \
    /* Counter names */                                           \
    X(START_SESSION, "start_session")                             \
    X(SESSION_END, "session_end")                                 \
    X(SKU, "sku")                                                 \
    X(ROUND_START, "round_start")                                 \
    X(ROUND_END, "round_end")                                     \
    X(IMPULSE_BUY, "impulse_buy")                                 \
    X(STORE, "store")                                             \
    X(PROMPTS_IN_STORE, "prompts_in_store")                       \
    X(DIALOG, "dialog")                                           \
    X(EXTRA_TIME, "extra_time")                                   \
    X(REMOVE_AD, "remove_ad")                                     \
    X(LOCAL_NOTIF, "local_notif")                                 \
    X(SETTINGS, "settings")                                       \
    X(GAME_PLAY, "game_play")                                     \
    X(FACEBOOK_LOGIN, "facebook_login")                           \
    X(INCENTIVE_FB_LOGIN_PAGE, "incentive_fb_login_page")         \
    X(FTUE, "ftue")                                               \
    X(THANK_FRIENDS_POPUP, "thank_friends_popup")                 \
    X(NEW_HIGH_SCORE_POPUP, "new_high_score_popup")               \
    X(LEVEL_UP_POPUP, "level_up_popup")                           \
    X(PASS_FRIEND_POPUP, "pass_friend_popup")                     \
    X(NEW_RANK_POPUP, "new_rank_popup")                           \
    X(POWER_UP_UNLOCK_POPUP, "power_up_unlock_popup")             \
    X(WIN_TOURNAMENT_POPUP, "win_tournament_popup")               \
    X(NOT_WIN_TOURNAMENT_POPUP, "not_win_tournament_popup")       \
    X(SIMPLE_MESSAGE_UPGRADE, "simple_message_upgrade")           \
    X(LEADERBOARD_SHIFT, "leaderboard_shift")                     \
    X(ACHIEVEMENT_LIST_ENTRANCE, "achievement_list_entrance")     \
    X(ACHIEVEMENT_LIST, "achievement_list")                       \
    X(ACHIEVEMENT, "achievement")                                 \
    /* Visit channels */                                          \
    X(DIRECT, "DIRECT")                                           \
    X(NOTIF, "notif")                                             \
    X(PUSH_NOTIF, "push_notif")                                   \
    /* Association keys */                                        \
    X(DEVICE_LAUNCH, "device_launch")                             \
    X(DEVICE_START, "device_start")                               \
    X(FB_CONNECT, "fb_connect")                                   \
    X(SNUID_DEVICE_MAPPING, "snuid_device_mapping")               \
    /* Milestone names and values */                              \
    X(LEVEL, "level")                                             \
    X(TROPHY, "trophy")                                           \
    X(TROPHY_GOLD, "trophy_gold")                                 \
    X(TROPHY_SILVER, "trophy_silver")                             \
    X(TROPHY_CROPPER, "trophy_cropper")                           \
    X(SCORE_BOARD_1_CLOSE, "score_board_1_close")                 \
    X(SCORE_BOARD_2_CLOSE, "score_board_2_close")                 \
    X(LEVEL_UP_BOARD_CLOSE, "level_up_board_close")               \
    X(LOGIN_FRIEND_BOARD, "login_friend_board")                   \
    X(THANK_FRIEND_BOARD, "thank_friend_board")                   \
    /* Message channels */                                        \
    X(FEED, "feed")                                               \
    X(REQUEST, "request")                                         \
    X(MSG_CENTER, "msg_center")                                   \
    X(APP_PN, "app_pn")                                           \
    /* Message categories and taxonomy */                         \
    X(NEW_HIGH_SCORE, "new_high_score")                           \
    X(NEW_RANK, "new_rank")                                       \
    X(SEND_GIFT, "send_gift")                                     \
    X(INVITE_FRIEND, "invite_friend")                             \
    X(SCORE_SURPASSED, "score_surpassed")                         \
    X(ACHIEVEMENT_SURPASSED, "achievement_surpassed")             \
    X(FRIEND_JOINED, "friend_joined")                             \
    X(GIFT_RECEIVED, "gift_received")                             \
    X(ENERGY_REQUESTED, "energy_requested")                       \
    X(EMERALD_REQUESTED, "emerald_requested")                     \
    X(RECEIVE_GIFT, "receive_gift")                               \
    X(FROM_LEADERBOARD, "from_leaderboard")                       \
    X(THANK_FRIEND, "thank_friend")                               \
    X(MYSTERY_GIFT, "mystery_gift")                               \
    X(TOURNAMENT_END_SOON, "tournament_end_soon")                 \
    X(NEW_FEATURE, "new_feature")                                 \
    X(NEW_APP_VERSION, "new_app_version")                         \
    X(FRIEND_ASK, "friend_ask")                                   \
    X(GIFT_BACK, "gift_back")                                     \
    X(FRIEND_NEED, "friend_need")                                 \
    /* Currencies */                                              \
    X(CASH, "cash")                                               \
    X(COIN, "coins")                                              \
    X(ENERGY, "energy")                                           \
    X(TREASURE1, "treasure1")                                     \
    X(TREASURE2, "treasure2")                                     \
    X(EMERALD, "emerald")                                         \
    X(SAPPHIRE, "sapphire")                                       \
    /* Currency flows */                                          \
    X(FREE_CREDIT, "free_credit")                                 \
    X(PAID_CREDIT, "paid_credit")                                 \
    X(FREE_SPEND, "free_spend")                                   \
    X(PAID_SPEND, "paid_spend")                                   \
    X(MIXED_SPEND, "mixed_spend")                                 \
    /* Economy kingdoms */                                        \
    X(EARN, "earn")                                               \
    X(QBILL, "qbill")                                             \
    X(SPEND, "spend")                                             \
    X(SPEND_TRUE, "spend_true")                                   \
    X(SPEND_FREE, "spend_free")                                   \
    X(SPEND_MIX, "spend_mix")                                     \
    /* Economy and spend phyla and classes */                     \
    X(PAY, "pay")                                                 \
    X(DIG_GOLD, "dig_gold")                                       \
    X(DIG_TREASURE, "dig_treasure")                               \
    X(GIFT, "gift")                                               \
    X(TIME, "time")                                               \
    X(FB_INCENTIVE, "fb_incentive")                               \
    X(PLAY, "play")                                               \
    X(LEVEL_UP, "level_up")                                       \
    X(PAID_VERSION_INCENTIVE, "paid_version_incentive")           \
    X(POWER_UP, "power_up")                                       \
    X(UNLOCK_POWERUP_SLOT, "unlock_powerup_slot")                 \
    X(PASS_SELF, "pass_self")                                     \
    X(IMPULSE_BUY_DRILL, "impulse_buy_drill")                     \
    X(FID, "fid")                                                 \
    X(SELECT_POWERUP, "select_powerup")                           \
    /* Goods words */                                             \
    X(CONSUMABLE, "consumable")                                   \
    X(VIRTUAL_CURRENCY, "Virtual Currency")                       \
    X(PURCHASE, "purchase")                                       \
    X(PURCHASED, "PURCHASED")                                     \
    X(QUARRIX_COUNTER, "Quarrix_Counter")                         \
    /* Power-up names */                                          \
    X(NOVA, "Super")                                              \
    X(STARFALL, "StarFallBomb")                                   \
    X(SHUFFLE, "ScrambleBomb")                                    \
    X(CHERRY, "FireBall")                                         \
    X(SPLATTER, "SplatterBomb")                                   \
    /* Player and login state */                                  \
    X(ANONYMOUS, "anonymous")                                     \
    X(FACEBOOK, "facebook")                                       \
    X(FB_LOGIN, "fb_login")                                       \
    X(ANONYMOUS_USER, "anonymous_user")                           \
    X(FACEBOOK_USER, "facebook_user")                             \
    X(EVER_LOGIN, "ever_login")                                   \
    X(NEVER_LOGIN, "never_login")                                 \
    X(NETWORK_CONNECTED, "network_connected")                     \
    X(NETWORK_UNAVAILABLE, "network_available")                   \
    X(LOGIN, "login")                                             \
    X(LOGOUT, "logout")                                           \
    X(LOGIN_FB, "login_fb")                                       \
    X(INCENTIVED, "incentived")                                   \
    X(UNINCENTIVED, "unincentived")                               \
    /* Actions */                                                 \
    X(VIEW, "view")                                               \
    X(APPEAR, "appear")                                           \
    X(ACCEPT, "accept")                                           \
    X(DECLINE, "decline")                                         \
    X(SEND, "send")                                               \
    X(OK, "ok")                                                   \
    X(CLOSE, "close")                                             \
    X(CLICK, "click")                                             \
    X(SCHEDULE, "schedule")                                       \
    X(ON, "on")                                                   \
    X(OFF, "off")                                                 \
    X(RESUME, "resume")                                           \
    X(RESTART, "restart")                                         \
    X(QUIT, "quit")                                               \
    X(BUY_PACKAGE, "buy_package")                                 \
    X(SCROLL, "Scroll")                                           \
    X(COMPLETED, "completed")                                     \
    X(COLLECTED, "collected")                                     \
    X(SUCCESS, "success")                                         \
    X(FAIL, "fail")                                               \
    /* Session-start balances */                                  \
    X(KALITHS, "kaliths")                                         \
    X(SCORE, "score")                                             \
    X(RANK, "rank")                                               \
    X(APP_FRIENDS, "app_friends")                                 \
    /* Settings, notifications and links */                       \
    X(BACKGROUND_MUSIC, "background_music")                       \
    X(SOUND_EFFECTS, "sound_effects")                             \
    X(NOTIF_ENERGY, "notif_energy")                               \
    X(NOTIF_REMINDER, "notify_reminder")                          \
    X(NOTIF_TOURNAMENT, "notif_tournament")                       \
    X(NOTIF_FRIENDS, "notif_friends")                             \
    X(NOTIF_NEWFEATURE, "notif_newfeature")                       \
    X(NOTIF_ENERGY_ENABLE, "notif_energy_enable")                 \
    X(NOTIF_REMINDER_ENABLE, "notif_reminder_enable")             \
    X(NOTIF_TOURNAMENT_ENABLE, "notif_tournament_enable")         \
    X(NOTIF_FRIENDS_ENABLE, "notif_friends_enable")               \
    X(NOTIF_NEWFEATURE_ENABLE, "notif_newfeature_enable")         \
    X(ENERGY_FULL, "energy_full")                                 \
    X(INACTIVITY_REMINDER, "inactivity_reminder")                 \
    X(HOURS_24, "24_hrs")                                         \
    X(HOURS_48, "48_hrs")                                         \
    X(DAYS_7, "7_days")                                           \
    X(DAYS_30, "30_days")                                         \
    X(TOS, "tos")                                                 \
    X(CUST_SUPPORT, "cust_support")                               \
    X(FORUM, "forum")                                             \
    X(FAN_PAGE, "fan_page")                                       \
    X(PRIVACY, "privacy")                                         \
    /* Places, prompts and round facts */                         \
    X(PROMO_POPUP, "promo_popup")                                 \
    X(SETTING_PANEL, "setting_panel")                             \
    X(LACK_ENERGY, "lack_energy")                                 \
    X(PAUSE_PANEL, "pause_panel")                                 \
    X(POWER_UP_UNLOCK_BOARD_CLOSE, "power_up_unlock_board_close") \
    X(DIRECT_PURCHASE, "direct_purchase")                         \
    X(APP_RATING, "app_rating")                                   \
    X(LACK_OF_ENERGY, "lack_of_energy")                           \
    X(LACK_OF_EMERALD, "lack_of_emerald")                         \
    X(POPUP, "popup")                                             \
    X(POPUPS, "popups")                                           \
    X(FRIEND_IN_DIRT, "friend_in_dirt")                           \
    X(DRILL, "drill")                                             \
    X(FREE, "free")                                               \
    X(POWER_UPS, "power_ups")                                     \
    X(HIGH_SCORE, "high_score")                                   \
    X(PASS_FRIEND, "pass_friend")                                 \
    X(SUPER_KALITH, "super_kalith")                               \
    X(FIRST_EXTRA, "first_extra")                                 \
    X(SECOND_EXTRA, "second_extra")                               \
    X(THIRD_EXTRA, "third_extra")                                 \
    X(SCORE_TO_ACHIEVEMENT, "score_to_achievement")               \
    X(ACHIEVEMENT_TO_SCORE, "achievement_to_score")               \
    /* Other words */                                             \
    X(CORE, "core")                                               \
    X(DIGGING, "digging")                                         \
    X(SCORE_BOARD_1, "score_board_1")                             \
    X(POWER_UP_UNLOCK, "power_up_unlock")                         \
    X(SCORE_BOARD_2, "score_board_2")                             \
    X(FINISH_PANEL, "finish_panel")                               \
    X(MATCH_1, "match_1")                                         \
    X(MATCH_2, "match_2")                                         \
    X(MATCHING_FINISH, "matching_finish")                         \
    X(DIGGING_1, "digging_1")                                     \
    X(DIGGING_2, "digging_2")                                     \
    X(DIGGING_3, "digging_3")                                     \
    X(DIGGING_4, "digging_4")                                     \
    X(DIGGING_finish, "digging_finish")                           \
    X(KALITHS_TIME_EXTENSION, "kaliths_time_extension")           \
    X(KALITHS_1, "kaliths_1")                                     \
    X(FREE_PLAY, "free_play")                                     \
    X(SHARE, "share")                                             \
    X(SELECT_1, "select_1")                                       \
    X(SELECT_2, "select_2")                                       \
    X(PLAY_1, "play_1")                                           \
    X(PLAY_2, "play_2")                                           \
    X(PLAY_3, "play_3")                                           \
    X(PLAY_4, "play_4")                                           \
    X(PLAY_5, "play_5")                                           \
    X(PLAY_6, "play_6")                                           \
    X(PLAY_7, "play_7")                                           \
    X(USE, "use")                                                 \
    X(SESSION_2_FREE_PLAY, "session_2_free_play")                 \
    X(FB_CONNECTED, "fb_connected")                               \
    X(NO_FACEBOOK, "no_facebook")                                 \
    X(LEADERBOARD, "leaderboard")                                 \
    X(ASK_FRIEND, "ask_friend")                                   \
    X(FRIENDS, "friends")                                         \
    X(OFFLINE_PLAY, "offline_play")                               \
    X(ITUNES, "itunes")                                           \
    X(ANDROID, "android")                                         \
    X(VALUE, "value")                                             \
    X(START_LOAD, "start_load")                                   \
    X(FINISH_LOAD, "finish_load")
/* end */

/// The telemetry vocabulary that callers compose counter names and levels from.
struct TrackConstants {
// Makes one member out of a row: X(COIN, "coins") becomes `static constexpr const char* COIN =
// "coins";`. The semicolon belongs to this macro because the table puts nothing between its rows.
// A static constexpr member is implicitly inline since C++17, which std::array's deduced arguments
// in all() need anyway, so no definition in a source file is required. The members are plain
// pointers: `==` between one of them and another C string compares addresses, so compare the text
// with strcmp or through std::string. The name can't be derived from the text, as SHUFFLE, which
// holds "ScrambleBomb", shows.
#define QRX_TRACK_CONSTANT(name, text) static constexpr const char* name = text;
    // The row macro is handed over by name alone, without parentheses, and is called only when the
    // preprocessor rescans the expanded table; it must therefore be defined before this line and
    // may be undefined right after it. Each row name becomes a member of this struct, so a name
    // used twice, or one equal to `Entry` or `all`, does not compile, while two rows may share a
    // text. Inside the table, keep the trailing backslash on every row but the last and use block
    // comments: a `//` would run on through the continued lines and swallow the rows after it.
    QRX_TRACK_CONSTANTS(QRX_TRACK_CONSTANT)
#undef QRX_TRACK_CONSTANT

    using Entry = std::pair<const char*, const char*>;
    /// Every constant as (name, text), in table order.
    static constexpr auto all() {
// `#name` turns the row's name into a string, so X(NOVA, "Super") yields `Entry{"NOVA",
// "Super"},`. The comma left after the last row is allowed in a braced list. Writing `Entry` out
// lets std::array deduce its element type and its length from the rows, so no count has to be kept
// in step with the table; with no rows at all the deduction would fail. The array is returned by
// value: take begin and end from one stored copy, not from two calls. The pointers in it refer to
// string literals and stay valid after the array is gone.
#define QRX_TRACK_ENTRY(name, text) Entry{#name, text},
        return std::array{QRX_TRACK_CONSTANTS(QRX_TRACK_ENTRY)};
#undef QRX_TRACK_ENTRY
    }
};

}  // namespace qrx
