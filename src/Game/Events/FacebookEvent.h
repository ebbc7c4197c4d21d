/*
 * Gives the social session's outcomes one event class that adds no data of its own to the base
 * event. A listener learns what happened from the type string alone and has to fetch friends or
 * results elsewhere.
 */
#pragma once
#include "platform/events/Event.h"

namespace qrx {

/// Social login, friends and sharing events, sent by the social session manager.
class FacebookEvent : public platform::Event {
public:
    // The text differs from the constant's name here and in Connected, so a listener registered
    // with the literal "PreLogin" would never match; use the constants on both sides.
    static constexpr const char* PreLogin = "LoginPre";
    static constexpr const char* Connected = "ConnectSuccess";
    static constexpr const char* Logon = "Logon";
    static constexpr const char* Logout = "Logout";
    static constexpr const char* LoginFailed = "LoginFailed";
    static constexpr const char* InAppFriendsDataCompleted = "InAppFriendsDataCompleted";
    static constexpr const char* InAppFriendsDataFailed = "InAppFriendsDataFailed";
    static constexpr const char* AllFriendsDataCompleted = "AllFriendsDataCompleted";
    static constexpr const char* AllFriendsDataFailed = "AllFriendsDataFailed";
    static constexpr const char* NonAppFriendsDataCompleted = "NonAppFriendsDataCompleted";
    static constexpr const char* NonAppFriendsDataFailed = "NonAppFriendsDataFailed";
    static constexpr const char* InviteFriendsCompleted = "InviteFriendsCompleted";
    static constexpr const char* InviteFriendsFailed = "InviteFriendsFailed";
    static constexpr const char* SendRequestCompleted = "SendRequestCompleted";
    static constexpr const char* SendRequestFailed = "SendRequestFailed";
    static constexpr const char* PublishFeedCompleted = "PublishFeedCompleted";
    static constexpr const char* PublishFeedFailed = "PublishFeedFailed";

    explicit FacebookEvent(std::string type, bool bubbles_ = false, bool cancelable_ = false)
        : platform::Event(std::move(type), bubbles_, cancelable_) {}
    // Copies as the derived class, so the clone can still be cast to FacebookEvent and keeps its
    // type string.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<FacebookEvent>(*this); }
};

}  // namespace qrx
