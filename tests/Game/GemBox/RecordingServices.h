/*
 * Stands in for the board's surroundings in tests: calls that would make a sound, an effect or a
 * HUD change append a string to a public list, and queries are answered from public fields the
 * test sets beforehand. The call logs only grow, in call order, so a test that wants a fresh count
 * clears them itself. The friend bar is the one list that a call from the board also shrinks.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "Game/GemBox/BoardServices.h"

namespace qrxtest {

/// Records what the board asks of its neighbours and answers as a player
/// would: one recorder for the board's and the round's fixtures.
class RecordingServices : public qrx::BoardServices {
public:
    std::vector<std::string> sounds;
    std::vector<std::string> effects;
    std::vector<std::string> hud;
    std::vector<std::string> notified;
    // Holds the last number passed to checkGemMatch, not a sum; -1 means it has not been called.
    int gemMatches = -1;
    int dirtsDestroyed = 0;
    bool photoAvailable = false;
    int photoAsks = 0;
    int average = 0;
    int last = 0;
    std::vector<std::string> appFriends;
    std::vector<std::string> knownFriends;
    /// Player options that are on, and the player's level.
    std::vector<std::string> optionsSet;
    int level = 10;

    void playSound(const std::string& id) override { sounds.push_back(id); }
    void typeEffect(const std::string& type, double, double) override { effects.push_back("type:" + type); }
    // Logs the bare name, as the spawn effect below does, so the two read alike in the list; only
    // type and score entries carry a prefix.
    void powerUpTriggerEffect(double, double, const std::string& name) override { effects.push_back(name); }
    void powerUpSpawnEffect(double, double, Point, const std::string& name, const std::string&) override {
        effects.push_back(name);
    }
    void scoreEffect(int points, double, double, const std::string& colour) override {
        // The position is dropped: 30 points in Yellow give "score:30:Yellow" wherever they
        // appear.
        effects.push_back("score:" + std::to_string(points) + ":" + colour);
    }
    void updateGemCollection(const std::string& colour) override { hud.push_back("bar:" + colour); }
    void updateScoreBarGoldText(const std::string& text, qrx::BoardNode*) override { hud.push_back("gold:" + text); }
    void showScoreMultiplerIcon(double, double, const std::string& tex) override { hud.push_back("multiplier:" + tex); }
    void guideNotify(const std::string& trigger) override { notified.push_back(trigger); }
    void checkGemMatch(int n) override { gemMatches = n; }
    void checkDirtDestroy() override { ++dirtsDestroyed; }
    bool getPhotoByQid(const std::string&) override {
        // Counted before answering, so refused requests show up too.
        ++photoAsks;
        return photoAvailable;
    }
    int averageDepth() override { return average; }
    int lastDepth() override { return last; }
    bool getOption(const std::string& name) override {
        return std::find(optionsSet.begin(), optionsSet.end(), name) != optionsSet.end();
    }
    int playerLevel() override { return level; }
    /// How often a sound was asked for.
    size_t count(const std::string& id) const {
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), id));
    }
    std::vector<std::string> appFriendsIds() override { return appFriends; }
    /// The friends-in-dirt bar: the friends with an icon, and what left it.
    std::vector<std::string> friendsOnBar, friendReveals;
    bool hasFriendIconOnBar(const std::string& uid) override {
        return std::find(friendsOnBar.begin(), friendsOnBar.end(), uid) != friendsOnBar.end();
    }
    // Erases every equal entry; an unknown uid leaves the bar as it is.
    void removeFriendFromBar(const std::string& uid) override { std::erase(friendsOnBar, uid); }
    void friendInDirtRevealEffect(const std::string& uid, double x, double y) override {
        // The casts cut the fraction towards zero, so uid 7 at (12.9, 40.2) is logged as
        // "7@12,40".
        friendReveals.push_back(uid + "@" + std::to_string(static_cast<int>(x)) + "," +
                                std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> localFriendQids() override { return appFriends; }
    // Answers from knownFriends, whereas the id lists come from appFriends, so a test can list a
    // friend who has no record.
    bool hasLocalFriendRow(const std::string& qid) override { return hasFriendRecord(qid); }
    bool hasFriendRecord(const std::string& uid) override {
        return std::find(knownFriends.begin(), knownFriends.end(), uid) != knownFriends.end();
    }
};

}  // namespace qrxtest
