/*
 * Shows a shared BitmapData as a display object: size, hits and drawing come from the buffer, and
 * without one the bitmap is empty and draws nothing.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/RenderTarget.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, std::string pixelSnapping, bool smoothing)
    : m_data(std::move(data)), m_snapping(std::move(pixelSnapping)), m_smoothing(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
    m_data = std::move(d);
    touchContent();
}

void Bitmap::setSmoothing(bool v) {
    if (v == m_smoothing) return;
    m_smoothing = v;
    touchContent();
}

ContentStamp Bitmap::contentStamp() const {
    // Pairing in the buffer's revision lets a write to the shared pixels change this stamp, though
    // no setter of the bitmap was called.
    return {DisplayObject::contentStamp().own, m_data ? m_data->revision() : 0};
}

Rectangle Bitmap::contentBounds(bool) const { return m_data ? m_data->rect() : Rectangle(); }

bool Bitmap::hitTestContent(double lx, double ly, bool) const {
    // The runtime hit-tests a bitmap by its box, transparent pixels included;
    // BitmapData::hitTest is the pixel-exact test.
    return m_data && m_data->rect().contains(lx, ly);
}

void Bitmap::renderContent(RenderTarget& target) const {
    // Either the bitmap's own setting or the target's turns smoothing on.
    if (m_data) target.drawBitmap(*m_data, m_smoothing || target.smoothing());
}

}  // namespace platform
