#pragma once
#include <memory>

#include "mobile/ui/renderer/IItemRenderer.h"
#include "platform/events/Event.h"

namespace mobile::ui {

/// Sent by the scroll controller when a drag starts and when its glide ends.
class ScrollEvent : public platform::Event {
public:
    static constexpr const char* SCROLL_START = "scrollStart";
    static constexpr const char* SCROLL_END = "scrollEnd";
    explicit ScrollEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ScrollEvent>(*this); }
};

/// Sent by a scroll view when a row was held long enough to select it.
class DataChangeEvent : public platform::Event {
public:
    static constexpr const char* ITEM_SELECTED = "itemSelected";
    explicit DataChangeEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<DataChangeEvent>(*this); }
    DataItem selectedItem;
};

}  // namespace mobile::ui
