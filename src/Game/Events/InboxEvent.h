/*
 * Names the message centre's moments as events that differ only in their type string; a count
 * change carries no number, so a listener has to get the new count elsewhere.
 */
#pragma once
#include "platform/events/Event.h"

namespace qrx {

/// The message centre's events.
class InboxEvent : public platform::Event {
public:
    static constexpr const char* InboxLoadedCompleted = "InboxLoadedCompleted";
    static constexpr const char* InboxOpen = "InboxOpen";
    static constexpr const char* InboxClose = "InboxClose";
    static constexpr const char* InboxCountChange = "InboxCountChange";
    explicit InboxEvent(std::string type) : platform::Event(std::move(type)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<InboxEvent>(*this); }
};

}  // namespace qrx
