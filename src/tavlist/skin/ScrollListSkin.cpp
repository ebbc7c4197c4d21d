#include "tavlist/skin/ScrollListSkin.h"

#include "tavlist/controls/list/ScrollList.h"

namespace tavlist {

platform::Graphics* ScrollListSkin::surface() const {
    auto* list = dynamic_cast<ScrollList*>(m_target);
    return list ? &list->backgroundDisplay() : nullptr;
}

void ScrollListSkin::initializeDisplay(int32_t width, int32_t height) {
    Skin::initializeDisplay(width, height);
    if (auto* g = surface()) updateBackground(*g, width, height);
}

void ScrollListSkin::updateDisplay(int32_t width, int32_t height) {
    Skin::updateDisplay(width, height);
    if (auto* g = surface()) updateBackground(*g, width, height);
}

void ScrollListSkin::updateBackground(platform::Graphics& g, int32_t width, int32_t height) {
    g.clear();
    g.beginFill(0x999999);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

void ScrollListSkin::clearDisplay() {
    if (auto* g = surface()) g->clear();
}

}  // namespace tavlist
