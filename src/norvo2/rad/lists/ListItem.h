#pragma once
#include <any>
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace norvo2 {

/// A lazy list entry: its display object is made on first need.
class ListItem {
public:
    using Factory = std::function<std::shared_ptr<platform::DisplayObject>()>;
    ListItem(Factory factory_, std::any data_ = {}) : factory(std::move(factory_)), data(std::move(data_)) {}

    Factory factory;
    std::shared_ptr<platform::DisplayObject> item;
    /// The caller's data; searches and comparisons read it.
    std::any data;

    void generateItem() {
        if (!item && factory) item = factory();
    }
    /// Drops the factory and destroys a toolkit item (the item stays referenced).
    void destroy();
};

}  // namespace norvo2
