/*
 * Carries the answer of a score request to its listeners as an event whose type string tells which
 * kind of answer it is.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Game/Models/DAPIItemData.h"
#include "platform/events/Event.h"

namespace qrx {

/// A score-service result: one value of the player, or the friends' values.
class DAPIEvent : public platform::Event {
public:
    static constexpr const char* DAPI_MY_INFO_GOT = "DAPI_MY_INFO_GOT";
    static constexpr const char* DAPI_FRIEND_SCORE_INFO_GOT = "DAPI_FRIEND_SCORE_INFO_GOT";
    static constexpr const char* DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT = "DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT";

    explicit DAPIEvent(std::string type, bool bubbles_ = false, bool cancelable_ = false)
        : platform::Event(std::move(type), bubbles_, cancelable_) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<DAPIEvent>(*this); }

    // Both payloads start empty, since the constructor takes none; set them after construction and
    // test before reading. A present but empty friendInfo is still an answer.
    std::optional<DAPIItemData> myInfo;
    std::optional<std::vector<DAPIItemData>> friendInfo;
};

}  // namespace qrx
