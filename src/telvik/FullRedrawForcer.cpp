/*
 * Draws a lattice of small circles over the stage on every frame event. The frame listener is
 * connected on arrival on the stage and dropped on removal, so an overlay outside the tree costs
 * nothing per frame. Size and origin are read afresh in each redraw, which lets the marks follow a
 * resized stage or a moved parent.
 */
#include "telvik/FullRedrawForcer.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace telvik {

FullRedrawForcer::FullRedrawForcer() {
    m_conns += addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        m_frame = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { redraw(); });
    });
    m_conns +=
        addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event&) { m_frame.disconnect(); });
}

void FullRedrawForcer::redraw() {
    platform::Stage* st = stage();
    if (!st) return;
    // The marks are laid out on the stage, wherever the overlay sits.
    if (auto* p = parent()) {
        const platform::Point origin = p->globalToLocal({0, 0});
        setX(origin.x);
        setY(origin.y);
    }
    const int w = st->stageWidth();
    const int h = st->stageHeight();
    auto& g = graphics();
    g.clear();
    g.lineStyle(1, 0xFFFFFF);
    g.beginFill(0xFFFFFF);
    g.drawRect(2, 2, 10, 10);
    g.endFill();
    g.lineStyle(2, MARK_COLOR);
    g.moveTo(5, 5);
    g.lineTo(10, 10);
    g.moveTo(5, 10);
    g.lineTo(10, 5);
    for (int x = 0; x < w; x += STEP)
        for (int y = 0; y < h; y += STEP) g.drawCircle(x, y, RADIUS);
    // The lattice can stop short of the far edges: at w = 400 it reaches x = 320, so this adds a
    // column at 399.
    for (int y = 0; y < h; y += STEP) g.drawCircle(w - 1, y, RADIUS);
    for (int x = 0; x < w; x += STEP) g.drawCircle(x, h - 1, RADIUS);
    g.drawCircle(w - 1, h - 1, RADIUS);
}

}  // namespace telvik
