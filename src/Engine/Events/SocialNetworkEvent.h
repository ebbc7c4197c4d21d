/*
 * Defines an event type that adds no data to the platform event, just four type strings and a copy
 * that keeps its class.
 */
#pragma once
#include "platform/events/Event.h"

namespace engine {

/// The social-network layer's events.
class SocialNetworkEvent : public platform::Event {
public:
    static constexpr const char* GET_USER_COMPLETE = "getUserComplete";
    static constexpr const char* GET_FRIENDS_COMPLETE = "getFriendsComplete";
    static constexpr const char* GET_APP_FRIENDS_COMPLETE = "getAppFriendsComplete";
    static constexpr const char* LOGIN_COMPLETE = "loginComplete";

    explicit SocialNetworkEvent(std::string type, bool bubbles_ = false, bool cancelable_ = false)
        : platform::Event(std::move(type), bubbles_, cancelable_) {}
    // Copies through the concrete class; the base's own copy would slice this type away.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<SocialNetworkEvent>(*this); }
};

}  // namespace engine
