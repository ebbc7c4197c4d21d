#pragma once
#include "platform/events/Event.h"

namespace tavlist {

/// Raised on a viewport's content when a throw is released past its top or
/// bottom resting position. The game's leaderboard event uses the same
/// type texts, so its listeners hear these.
class ScrollPagingEvent : public platform::Event {
public:
    static constexpr const char* SCORE_PAGE_UP = "SCORE_PAGE_UP";
    static constexpr const char* SCORE_PAGE_DOWN = "SCORE_PAGE_DOWN";

    explicit ScrollPagingEvent(std::string type, bool bubbles_ = false, bool cancelable_ = false)
        : platform::Event(std::move(type), bubbles_, cancelable_) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ScrollPagingEvent>(*this); }
};

}  // namespace tavlist
