/*
 * Wraps one notice of the play scene and an optional object of any copyable type in an event. The
 * sender hands the object to the constructor, and a listener reads it back by casting to the type
 * it was stored with.
 */
#pragma once
#include <any>
#include <string>

#include "platform/events/Event.h"

namespace qrx {

/// An event of the play scene, with the object it refers to.
class GameEvent : public platform::Event {
public:
    static constexpr const char* TILE_MATCH = "KalithTileMatch";
    static constexpr const char* POWERUP_SPAWN = "PowerUpSpawn";
    static constexpr const char* DIRT_EXPLODE = "DirtExploded";
    static constexpr const char* GAME_STATE_CHANGE = "GameStateChange";
    static constexpr const char* DRILL_DOWN = "DrillDown";
    static constexpr const char* DRILL_DOWN_COMPLETE = "DrillDownComplete";
    static constexpr const char* TIME_UPDATE = "TimeUpdate";
    static constexpr const char* SCORE_CHANGE = "ScoreChange";
    static constexpr const char* GAME_START = "GameStart";
    static constexpr const char* ENABLE_ALL_INPUT = "EnableAllInput";
    static constexpr const char* MFS_FILTER_INVITE_COMPLETE = "MFSFilterInviteComplete";
    static constexpr const char* MFS_FILTER_GIFT_COMPLETE = "MFSFilterGiftComplete";
    static constexpr const char* MFS_PRESELECTED_FILTER_INVITE_COMPLETE = "MFSPreselectedFilterInviteComplete";
    static constexpr const char* MFS_PRESELECTED_FILTER_GIFT_COMPLETE = "MFSPreselectedFilterGiftComplete";

    explicit GameEvent(std::string type, std::any target = {})
        : platform::Event(std::move(type)), m_target(std::move(target)) {}
    // The copy includes the held value: a stored pointer still refers to the same object, while an
    // object stored by value is duplicated.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<GameEvent>(*this); }
    /// The object the event refers to; empty when none.
    const std::any& TargetObject() const { return m_target; }

private:
    // std::any_cast needs the exact stored type, so a pointer stored as a derived class does not
    // come out as a base pointer.
    std::any m_target;
};

}  // namespace qrx
