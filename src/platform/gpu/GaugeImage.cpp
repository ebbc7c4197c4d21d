/*
 * Draws an image cut at a mask width, which is set at once or moved by a juggler tween; one tween
 * is held at a time, and a new setting cancels it first.
 */
#include "platform/gpu/GaugeImage.h"

namespace platform::gpu {

GaugeImage::GaugeImage(std::shared_ptr<Texture> texture) : Image(std::move(texture)) { m_mask = m_w; }

void GaugeImage::setMaskWidth(double w) {
    if (m_tween) m_tween->cancel();
    m_tween.reset();
    setDrawnValue(m_mask, w);
}

void GaugeImage::tweenMaskWidth(double w, double seconds, Juggler& juggler, Transition t) {
    if (m_tween) m_tween->cancel();
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    m_tween = juggler.tween(
        m_mask, w, seconds,
        [this, self](double v) {
            // The tween's callback may outlive this object, so the weak pointer is checked before
            // `this` is used.
            if (!self.expired()) setDrawnValue(m_mask, v);
        },
        t);
}

void GaugeImage::render(Painter& painter) {
    if (m_mask <= 0) return;
    drawTexture(painter, m_mask);
}

void GaugeImage::dispose() {
    if (m_tween) m_tween->cancel();
    m_tween.reset();
    Image::dispose();
}

}  // namespace platform::gpu
