#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/DisplayObject.h"

namespace platform::gpu {

/// Text on the GPU layer, drawn with a registered bitmap font. A font name
/// that is not registered draws nothing (the GPU layer has no system fonts).
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text, std::string fontName = "", double fontSize = -1,
              uint32_t color = 0xFFFFFF);

    /// Registers `font` under `name` (its face name when empty) for every text field.
    static void registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name = "");
    static void unregisterBitmapFont(const std::string& name);
    static std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);

    const std::string& text() const { return m_text; }
    void setText(std::string t) { setDrawnString(m_text, std::move(t)); }
    const std::string& fontName() const { return m_fontName; }
    void setFontName(std::string n) {
        if (n == m_fontName) return;
        m_fontName = std::move(n);
        m_fontVersion = 0;
        markDrawChanged();
    }
    /// < 0: the font's own size.
    double fontSize() const { return m_fontSize; }
    void setFontSize(double s) { setLaidOutValue(m_fontSize, s); }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t c) { setDrawnValue(m_color, c & 0xFFFFFF); }
    /// "left", "center", "right".
    const std::string& hAlign() const { return m_hAlign; }
    void setHAlign(std::string a) { setDrawnString(m_hAlign, std::move(a)); }
    /// "top", "center", "bottom".
    const std::string& vAlign() const { return m_vAlign; }
    void setVAlign(std::string a) { setDrawnString(m_vAlign, std::move(a)); }
    bool autoScale() const { return m_autoScale; }
    void setAutoScale(bool a) { setLaidOutValue(m_autoScale, a); }
    /// Box size (bounds are the box, as hit tests expect).
    void setWidth(double w) override { setLaidOutValue(m_boxW, w); }
    void setHeight(double h) override { setLaidOutValue(m_boxH, h); }
    /// Area the glyphs cover, in own coordinates.
    Rectangle textBounds() const;

    Rectangle getBounds(const DisplayObject* target) const override;
    void render(Painter& painter) override;

private:
    /// Setters of what the layout is made from: it is made again on the next draw.
    void setDrawnString(std::string& field, std::string v) {
        if (field == v) return;
        field = std::move(v);
        m_layoutKept = false;
        markDrawChanged();
    }
    template <class T>
    void setLaidOutValue(T& field, const T& v) {
        if (field == v) return;
        field = v;
        m_layoutKept = false;
        markDrawChanged();
    }
    /// The layout of the current text and box in `f`, made again only when
    /// one of them or the font changed: most fields show the same text for
    /// many frames, and laying it out is most of what drawing one costs.
    const BitmapFont::Layout& currentLayout(const std::shared_ptr<BitmapFont>& f) const;
    /// The registered font of `m_fontName` (null: none), looked up again
    /// only when the name or the registry changed.
    const std::shared_ptr<BitmapFont>& font() const;
    mutable std::shared_ptr<BitmapFont> m_font;
    mutable uint64_t m_fontVersion = 0;  // of the registry when m_font was looked up; 0: never
    struct LayoutCache {
        std::shared_ptr<BitmapFont> font;  // kept alive: the glyphs point into it
        BitmapFont::Layout layout;
    };
    mutable std::unique_ptr<LayoutCache> m_layout;
    /// Whether m_layout was made from the current text, box, size, alignment
    /// and auto-scale (their setters clear it).
    mutable bool m_layoutKept = false;
    double m_boxW, m_boxH;
    std::string m_text, m_fontName;
    double m_fontSize;
    uint32_t m_color;
    std::string m_hAlign = "center";
    std::string m_vAlign = "center";
    bool m_autoScale = false;
};

}  // namespace platform::gpu
