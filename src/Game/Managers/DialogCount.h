/*
 * Expands one macro table into two matching forms: named string constants for callers, and a
 * compile-time array of (name, text) pairs for code that must walk the whole vocabulary. Since
 * both come from the same rows, a row added, renamed or removed changes them together. A caller
 * picks constants for the counter and its levels and passes them to count(), which writes to the
 * page console first and then hands the same values to the statistics manager. Nothing here checks
 * those strings against the table, so any other text is passed on as well.
 */
#pragma once
#include <array>
#include <string>
#include <utility>

namespace qrx {

/// The shared vocabulary of dialog and round counters as (name, text), one
/// row each; the prefix gives the group (counter, kingdom, dialog, action,
/// button, type, source). The constants and all() are made from this table.
#define QRX_DIALOG_COUNT(X)                           \
    /* Counter names */                               \
    X(C_UI, "ui")                                     \
    X(C_FTUE, "ftue")                                 \
    X(C_GAME, "game")                                 \
    X(C_DAILY_BONUS, "daily_bonus")                   \
    /* Kingdoms */                                    \
    X(K_DIALOG, "dialog")                             \
    X(K_LEADER_BOARD, "leaderboard")                  \
    X(K_PLAY, "play")                                 \
    X(K_START, "start")                               \
    X(K_END, "end")                                   \
    X(K_ERROR, "error")                               \
    X(K_MAIN_MENU, "main_menu")                       \
    X(K_REWARDS, "rewards")                           \
    /* Dialogs and subjects */                        \
    X(D_DAY, "day")                                   \
    X(D_ADD_ENERGY, "AddEnergy")                      \
    X(D_ASK_FOR_ENERGY, "AskForEnergy")               \
    X(D_ASK_FOR_HELP, "AskForHelp")                   \
    X(D_BUY_CASH_AND_COIN, "BuyCashAndCoin")          \
    X(D_BUY_EXTRA_TIME, "BuyExtraTime")               \
    X(D_BUY_TREASURE, "BuyTreasure")                  \
    X(D_FREE_GIFT, "freegiftannounce")                \
    X(D_MFS, "MFS")                                   \
    X(D_VIRAL_COMBO, "ViralCombo")                    \
    X(D_FTUE_SHARE, "end_share")                      \
    X(D_FTUE_INVITE, "levelup_invite")                \
    X(D_FTUE_MATCH_START, "match_start")              \
    X(D_FTUE_DIG_START, "dig_start")                  \
    X(D_FTUE_KALITH_START, "kalith_start")            \
    X(D_FTUE_POWER_UP_START, "powerup_start")         \
    X(D_THANK_FRIEND, "thank_friend")                 \
    X(D_EXCEED_FRIEND, "exceed_friend")               \
    X(D_RANK, "rank")                                 \
    X(D_NEW_HIGH_SCORE, "new_high_score")             \
    X(D_LEVEL_UP, "level_up")                         \
    X(D_SCORE_SUMMARY, "score_summary")               \
    X(D_REWARD, "reward")                             \
    X(D_NORMAL, "normal")                             \
    X(D_OOS, "oos")                                   \
    X(D_CTA, "cta")                                   \
    X(D_FRIEND_IN_DIRT, "friend_in_dirt")             \
    X(D_POWER_UP, "powerup")                          \
    X(D_TOTAL_TIME, "time")                           \
    X(D_VORSH_MODE, "vorsh_mode")                     \
    X(D_END_DEPTH, "end_depth")                       \
    X(D_CPM, "cpm")                                   \
    X(D_SCORE, "score")                               \
    /* Actions */                                     \
    X(A_UNKNOWN, "unknown")                           \
    X(A_SHOW, "show")                                 \
    X(A_SHARE, "share")                               \
    X(A_SHOW_TAB, "show_tab")                         \
    X(A_CLOSE, "close")                               \
    X(A_CLOSE_LOGIC, "closed_logic")                  \
    X(A_CLICK_ON_BUTTON, "click_on_button")           \
    X(A_SELECT_ALL, "select_all")                     \
    X(A_TAB, "tab")                                   \
    X(A_SCROLL, "scroll")                             \
    X(A_REMOVE, "remove")                             \
    X(A_ADD, "add")                                   \
    X(A_SEARCH, "search")                             \
    X(A_INVITE_ONE, "invite_one")                     \
    X(A_INVITE_ALL, "invite_all")                     \
    X(A_GIFT_ONE, "gift_one")                         \
    X(A_GIFT_ALL, "gift_all")                         \
    X(A_CLICK, "click")                               \
    /* Buttons and items */                           \
    X(B_SEND, "send")                                 \
    X(B_SEND_3_ENERGY, "send_3_energy")               \
    X(B_SEND_1_EMERALD, "send_1_emerald")             \
    X(B_SEND_1_SAPPHIRE, "send_1_sapphire")           \
    X(B_ADD_ENERGY, "AddEnergy")                      \
    X(B_BUY_15_ENERGY, "buy_15_energy")               \
    X(B_BUY_25_ENERGY, "buy_25_energy")               \
    X(B_BUY_50_ENERGY, "buy_50_energy")               \
    X(B_REQUEST, "request")                           \
    X(B_UP, "up")                                     \
    X(B_DOWN, "down")                                 \
    X(B_GIFT_1, "gift1")                              \
    X(B_GIFT_2, "gift2")                              \
    X(B_SCORE, "score")                               \
    X(B_COIN, "coin")                                 \
    X(B_KALITH, "kalith")                             \
    X(B_EMERALD, "emerald")                           \
    X(B_SAPPHIRE, "sapphire")                         \
    X(B_SUPER_KALITH, "super_kalith")                 \
    X(B_SHOW, "show")                                 \
    X(B_CLICK, "click")                               \
    X(B_PLAY_ROUND_1, "play_round_1")                 \
    X(B_COIN_SEND, "sendcoin")                        \
    X(B_COIN_COLLECT, "collectcoin")                  \
    X(B_SEND_ENERGY, "send_energy")                   \
    X(B_SEND_COIN, "send_coins")                      \
    X(B_SEND_EMERALD, "send_emerald")                 \
    X(B_SEND_MYSTERY, "send_mystery")                 \
    /* Types */                                       \
    X(T_UNKNOWN, "unknown")                           \
    X(T_THANKS_YOUR_FRIEND, "ThanksYourFriend")       \
    X(T_LEVEL_UP, "LevelUp")                          \
    X(T_EXCEED_FRIEND, "ExceedFriend")                \
    X(T_NEW_HIGH_SCORE, "NewHighScore")               \
    X(T_GOOD_POSITION, "GoodPosition")                \
    X(T_WEEKLY_PRIZE, "WeeklyPrize")                  \
    X(T_INVITE_FRIEND, "invite_friend")               \
    X(T_ITEM_REQUEST, "ask_for_gift")                 \
    X(T_FREE_GIFT, "send_gift")                       \
    X(T_MYST_GIFT, "mystery_gift")                    \
    X(T_MFS_ALL, "all")                               \
    X(T_MFS_LIKES_GAMES, "like")                      \
    X(T_MFS_KALITH, "kalith")                         \
    X(T_LEADER_BOARD_SCORE, "score")                  \
    X(T_LEADER_BOARD_KALITH, "kalith")                \
    X(T_LEADER_BOARD_ROLL, "roll")                    \
    /* Sources */                                     \
    X(S_UNKNOWN, "unknown")                           \
    X(S_HUD, "hud")                                   \
    X(S_IDLE, "idle")                                 \
    X(S_LEADBOARD, "leadboard")                       \
    X(S_LEADBOARD_BOTTOM_BAR, "leadboard_bottom_bar") \
    X(S_LOGIC, "logic")                               \
    X(S_PENDING, "pending")                           \
    X(S_POWER_UP_SELECT, "power_up_select")           \
    X(S_TAB, "tab")                                   \
    X(S_ASK_FOR_ENERGY, "AskForEnergy")               \
    X(S_ASK_FOR_HELP, "AskForHELP")                   \
    X(S_FRIENDS_IN_DIRT, "FID")                       \
    X(S_FREE_GIFT, "FreeGift")                        \
    X(S_POWER_UP_SELECT_PLAY, "power_up_select_play")
/* end */

/// Dialog and round counters: a counter, five levels and a value, handed to
/// the statistics reporter (posted by the browser edition only).
class DialogCount {
public:
// Turns a row into a class constant: X(C_DAILY_BONUS, "daily_bonus") becomes `static constexpr
// const char* C_DAILY_BONUS = "daily_bonus";`. The semicolon is part of the macro because the
// table puts no separator between its rows. A name used twice would not compile, since it would
// declare the same member twice, but a text may repeat: D_SCORE, B_SCORE and T_LEADER_BOARD_SCORE
// are all "score". The prefix is what keeps such constants apart.
#define QRX_DIALOG_CONSTANT(name, text) static constexpr const char* name = text;
    // The table receives the helper's name as X, so the helper must be defined when this line is
    // expanded and can be dropped straight after. Every row but the last needs its trailing
    // backslash, and notes between rows must stay block comments: lines are joined before comments
    // are removed, so a `//` would swallow all rows after it. The text need not follow from the
    // name (A_CLOSE_LOGIC is "closed_logic"), so renaming a constant leaves the reported value
    // alone, while editing its text changes it.
    QRX_DIALOG_COUNT(QRX_DIALOG_CONSTANT)
#undef QRX_DIALOG_CONSTANT

    using Entry = std::pair<const char*, const char*>;
    // The return type is deduced because the array's length is the number of rows, which nobody
    // then has to keep up to date. The array is returned by value, but its pointers lead to string
    // literals, which live as long as the program, so entries may be kept. Look up by the first
    // member, which is unique; a search by text can match several rows, as "kalith" does for
    // B_KALITH, T_MFS_KALITH and T_LEADER_BOARD_KALITH. Compare contents, not Entry values, as
    // `==` on the pair compares addresses.
    static constexpr auto all() {
#define QRX_DIALOG_ENTRY(name, text) Entry{#name, text},
        // `#name` makes the constant's own name a string, so the first row yields Entry{"C_UI",
        // "ui"}, and the entries keep the table's order. The comma ending each entry also follows
        // the last one, which a braced list allows. std::array takes both its element type and its
        // size from this list, so each row must produce the same type, hence the explicit Entry,
        // and the table needs at least one row for the deduction to work.
        return std::array{QRX_DIALOG_COUNT(QRX_DIALOG_ENTRY)};
#undef QRX_DIALOG_ENTRY
    }

    /// Writes the values to the page console (none in the phone build) and
    /// adds them as a "count" statistics row, unchanged and in order.
    static void count(const std::string& counter, const std::string& kingdom = "", const std::string& phylum = "",
                      const std::string& className = "", const std::string& family = "", const std::string& genus = "",
                      int value = 1);
};

}  // namespace qrx
