/*
 * Groups the paging, button and update notices of the ranking and result pages under one class
 * without a payload. The type string alone tells them apart, and two of the strings are shared
 * with the touch list's own event class.
 */
#pragma once
#include "platform/events/Event.h"
#include "tavlist/events/ScrollPagingEvent.h"

namespace qrx {

/// Leaderboard and result-page events.
class LeaderBoardEvent : public platform::Event {
public:
    /// The touch list raises these past its ends, with its own event class.
    static constexpr const char* SCORE_PAGE_UP = tavlist::ScrollPagingEvent::SCORE_PAGE_UP;
    // The shared text lets one listener catch the list's events too, but those arrive as
    // ScrollPagingEvent, so a handler must not assume that it holds a LeaderBoardEvent.
    static constexpr const char* SCORE_PAGE_DOWN = tavlist::ScrollPagingEvent::SCORE_PAGE_DOWN;
    static constexpr const char* KALITH_PAGE_UP = "KALITH_PAGE_UP";
    static constexpr const char* KALITH_PAGE_DOWN = "KALITH_PAGE_DOWN";
    static constexpr const char* FLIP = "FLIP";
    static constexpr const char* ACHIEVEMENT_LIST_BTN_CLICKED = "ACHIEVEMENT_LIST_BTN_CLICKED";
    static constexpr const char* ANIMATION_COVER_GIVE_PLAYED = "ANIMATION_COVER_GIVE_PLAYED";
    static constexpr const char* RESULT_PAGE_ON_SHARE = "RESULT_PAGE_ON_SHARE";
    static constexpr const char* RESULT_PAGE_ON_LATER = "RESULT_PAGE_ON_LATER";
    static constexpr const char* ACHIEVEMENT_POINT_UPDATED = "ACHIEVEMENT_POINT_UPDATED";
    static constexpr const char* TROPHY_UPDATED = "TROPHY_UPDATED";

    explicit LeaderBoardEvent(std::string type, bool bubbles_ = false, bool cancelable_ = false)
        : platform::Event(std::move(type), bubbles_, cancelable_) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<LeaderBoardEvent>(*this); }
};

}  // namespace qrx
