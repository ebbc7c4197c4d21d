#pragma once
#include <memory>

#include "platform/gpu/Image.h"
#include "platform/gpu/Juggler.h"

namespace platform::gpu {

/// An image that shows its texture only left of a mask width (own units,
/// from the left edge). Its width and height stay the full texture's.
class GaugeImage : public Image {
public:
    explicit GaugeImage(std::shared_ptr<Texture> texture);
    double maskWidth() const { return m_mask; }
    /// Sets the mask at once (stops a running tween). Negative shows nothing.
    void setMaskWidth(double w);
    /// Moves the mask to `w` over `seconds` on `juggler`.
    void tweenMaskWidth(double w, double seconds, Juggler& juggler, Transition t = Transition::Linear);
    /// The bars' update hook: sets the mask width at once.
    void update(double w) { setMaskWidth(w); }
    void render(Painter& painter) override;
    void dispose() override;

private:
    double m_mask;
    std::shared_ptr<Tween> m_tween;
};

}  // namespace platform::gpu
