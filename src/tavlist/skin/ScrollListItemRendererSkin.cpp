#include "tavlist/skin/ScrollListItemRendererSkin.h"

#include "tavlist/controls/list/renderer/DefaultScrollListItemRenderer.h"
#include "tavlist/enum/BasicStateEnum.h"

namespace tavlist {

DefaultScrollListItemRenderer* ScrollListItemRendererSkin::row() const {
    return dynamic_cast<DefaultScrollListItemRenderer*>(m_target);
}

const platform::ElementFormat& ScrollListItemRendererSkin::getDefaultFormat() {
    if (!m_format) {
        m_format = std::make_unique<platform::ElementFormat>();
        m_format->fontName = "DroidSans";
        m_format->fontSize = 14;
    }
    return *m_format;
}

void ScrollListItemRendererSkin::initializeDisplay(int32_t width, int32_t height) {
    Skin::initializeDisplay(width, height);
    redraw(width, height);
}

void ScrollListItemRendererSkin::updateDisplay(int32_t width, int32_t height) {
    Skin::updateDisplay(width, height);
    redraw(width, height);
}

void ScrollListItemRendererSkin::redraw(int32_t width, int32_t height) {
    auto* r = row();
    if (!r) return;
    updateBackground(r->backgroundDisplay(), width, height);
    if (r->labelDisplay()) updateLabel(*r->labelDisplay(), width, height);
    updateLayout(width, height);
}

void ScrollListItemRendererSkin::updateBackground(platform::Graphics& g, int32_t width, int32_t height) {
    g.clear();
    const bool selected = m_target && m_target->skinState() == BasicStateEnum::SELECTED;
    g.beginFill(selected ? 0xDDDDDD : 0xFFFFFF);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

void ScrollListItemRendererSkin::updateLabel(Label& label, int32_t, int32_t) {
    auto f = label.format();
    const auto& d = getDefaultFormat();
    // The format's font and size; the label keeps its own break setting.
    f.fontName = d.fontName;
    f.fontSize = d.fontSize;
    f.color = d.color;
    label.setFormat(f);
}

void ScrollListItemRendererSkin::updateLayout(int32_t, int32_t) {
    auto* r = row();
    if (!r || !r->labelDisplay()) return;
    r->labelDisplay()->setX(r->padding()->left);
    r->labelDisplay()->setY(r->padding()->top);
}

}  // namespace tavlist
