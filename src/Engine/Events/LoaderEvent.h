#pragma once
#include <any>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace engine {

/// The load queue's milestones; `eventData` carries one free value (the
/// request's platform loader for "loaded").
class LoaderEvent : public platform::Event {
public:
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* LOAD_QUEUE_EMPTY = "loadqueueempty";
    static constexpr const char* ALL_HIGH_PRIORITY_LOADED = "high_priority_loaded";
    static constexpr const char* ALL_HIGH_AND_NORMAL_PRIORITY_LOADED = "high_and_normal_priority_loaded";

    explicit LoaderEvent(std::string type, std::any data = {}, bool bubbles = false)
        : platform::Event(std::move(type), bubbles), eventData(std::move(data)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<LoaderEvent>(*this); }

    std::any eventData;
};

}  // namespace engine
