#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game/Classes/DAPI.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace qrx::goalcard {

/// Whole days until the weekly reset, truncated, at least 1.
int daysLeft();
/// The amount a weekly prize line shows: its count times the item's own amount.
int prizeAmount(const std::string& item, int count);
/// The metres the super-kalith card names for a depth in rows: an odd depth
/// goes one row further, then two more rows.
int superKalithMeters(int depth);
/// Whether the level goal is at least half-way from the start of the level:
/// it needs both figures and a positive span from the level's start.
bool levelGoalHalfWay(const nlohmann::ordered_json& goal, int currentLevelXP);

/// One prize column of rank 1 to 3: its name, amount and 45 x 45 icon.
void fillPrizeColumn(int rank, platform::TextField* rankTxt, platform::TextField* numTxt,
                     const std::shared_ptr<platform::DisplayObjectContainer>& holder);

/// The level goal's texts and icon address (a power-up unlock or an item reward).
struct LevelGoalTexts {
    std::string desc, bonusNum, icon;
};
LevelGoalTexts levelGoalTexts(const nlohmann::ordered_json& goal);

/// The name and picture of a leaderboard entry: a friend of the network or a
/// configured non-player. `name` gets a found, non-empty name; `picture` gets
/// (picture, id) when it arrives.
void nameAndPicture(const DAPI::Entry& entry, const std::function<void(const std::string&)>& name,
                    std::function<void(std::shared_ptr<platform::DisplayObject>, const std::string&)> picture);

/// Loads an icon address into a holder; `stillWanted` is asked on arrival.
void loadIcon(const std::string& address, const std::shared_ptr<platform::DisplayObjectContainer>& holder,
              std::function<bool()> stillWanted, double size = 0);

/// Lays out an art part that is a layout.
void layOut(const std::shared_ptr<platform::DisplayObject>& o);

}  // namespace qrx::goalcard
