#pragma once
#include <cstdint>
#include <memory>

namespace platform {

/// Filters are kept as parameters on display objects; only the blur is
/// applied by the software rasteriser (BitmapData::applyFilter).
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
};

class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX_ = 4, double blurY_ = 4, int quality_ = 1)
        : blurX(blurX_), blurY(blurY_), quality(quality_) {}
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    double blurX, blurY;
    int quality;
};

class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(uint32_t color_ = 0xFF0000, double alpha_ = 1, double blurX_ = 6, double blurY_ = 6,
                        double strength_ = 2, int quality_ = 1, bool inner_ = false, bool knockout_ = false)
        : color(color_),
          alpha(alpha_),
          blurX(blurX_),
          blurY(blurY_),
          strength(strength_),
          quality(quality_),
          inner(inner_),
          knockout(knockout_) {}
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout;
};

class DropShadowFilter : public BitmapFilter {
public:
    explicit DropShadowFilter(double distance_ = 4, double angle_ = 45, uint32_t color_ = 0, double alpha_ = 1,
                              double blurX_ = 4, double blurY_ = 4, double strength_ = 1, int quality_ = 1,
                              bool inner_ = false, bool knockout_ = false, bool hideObject_ = false)
        : distance(distance_),
          angle(angle_),
          color(color_),
          alpha(alpha_),
          blurX(blurX_),
          blurY(blurY_),
          strength(strength_),
          quality(quality_),
          inner(inner_),
          knockout(knockout_),
          hideObject(hideObject_) {}
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
    double distance, angle;
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
};

class BevelFilter : public BitmapFilter {
public:
    explicit BevelFilter(double distance_ = 4, double angle_ = 45, uint32_t highlightColor_ = 0xFFFFFF,
                         double highlightAlpha_ = 1, uint32_t shadowColor_ = 0, double shadowAlpha_ = 1,
                         double blurX_ = 4, double blurY_ = 4, double strength_ = 1, int quality_ = 1)
        : distance(distance_),
          angle(angle_),
          highlightColor(highlightColor_),
          highlightAlpha(highlightAlpha_),
          shadowColor(shadowColor_),
          shadowAlpha(shadowAlpha_),
          blurX(blurX_),
          blurY(blurY_),
          strength(strength_),
          quality(quality_) {}
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BevelFilter>(*this); }
    double distance, angle;
    uint32_t highlightColor;
    double highlightAlpha;
    uint32_t shadowColor;
    double shadowAlpha, blurX, blurY, strength;
    int quality;
};

}  // namespace platform
