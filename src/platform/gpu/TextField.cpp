/*
 * Draws a text box as one quad per glyph, taking fonts from a registry shared by all fields.
 * Registering, unregistering or resetting raises the registry's version and discards retained
 * quads; font() compares that version with the one it stored to decide whether to look its name up
 * again. currentLayout() then reuses the stored layout while the font pointer and the kept flag
 * still match, and both render() and textBounds() read their glyphs from it.
 */
#include "platform/gpu/TextField.h"

#include <map>

#include "platform/core/Singleton.h"

namespace platform::gpu {

namespace {
struct Fonts {
    std::map<std::string, std::shared_ptr<BitmapFont>> byName;
    /// Raised by every change, so text fields know their font is still theirs.
    uint64_t version = 1;
};
Fonts& fonts() {
    static Fonts f;
    // Static, so it is set up once, on the first call; clearing the map in place keeps references
    // returned by fonts() valid.
    static const ProcessResetHook resetHook([] {
        f.byName.clear();
        ++f.version;
        DisplayObject::discardRetainedQuads();
    });
    return f;
}
}  // namespace

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     uint32_t color)
    : m_boxW(width),
      m_boxH(height),
      m_text(std::move(text)),
      m_fontName(std::move(fontName)),
      m_fontSize(fontSize),
      m_color(color & 0xFFFFFF) {
    m_drawTracked = true;
}

void TextField::registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name) {
    if (!font) return;
    auto& f = fonts();
    // std::move is only a cast here: `font` is emptied by the assignment itself, after the key has
    // been read from font->name().
    f.byName[name.empty() ? font->name() : name] = std::move(font);
    ++f.version;
    // Fields showing that name draw with the new font from now on.
    DisplayObject::discardRetainedQuads();
}

void TextField::unregisterBitmapFont(const std::string& name) {
    auto& f = fonts();
    f.byName.erase(name);
    ++f.version;
    DisplayObject::discardRetainedQuads();
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(const std::string& name) {
    auto& f = fonts();
    auto it = f.byName.find(name);
    return it == f.byName.end() ? nullptr : it->second;
}

const std::shared_ptr<BitmapFont>& TextField::font() const {
    const uint64_t version = fonts().version;
    // The registry starts at 1 and only rises, so the 0 of a new field or a changed name forces a
    // lookup.
    if (m_fontVersion != version) {
        m_font = getBitmapFont(m_fontName);
        m_fontVersion = version;
    }
    return m_font;
}

const BitmapFont::Layout& TextField::currentLayout(const std::shared_ptr<BitmapFont>& f) const {
    auto& c = m_layout;
    // Comparing pointers is enough because the cache owns its font, so a new font cannot reuse
    // that address.
    if (c && m_layoutKept && c->font == f) return c->layout;
    if (!c) c = std::make_unique<LayoutCache>();
    c->font = f;
    m_layoutKept = true;
    c->layout = f->layout(m_text, m_boxW, m_boxH, m_fontSize, m_hAlign, m_vAlign, m_autoScale);
    return c->layout;
}

Rectangle TextField::textBounds() const {
    const auto& f = font();
    if (!f) return {0, 0, 0, 0};
    const auto& l = currentLayout(f);
    if (l.glyphs.empty()) return {0, 0, 0, 0};
    Rectangle r{l.glyphs[0].x, l.glyphs[0].y, 0, 0};
    for (auto& g : l.glyphs) {
        // A texture 10 pixels wide at scale 2 covers 20 units.
        const double w = g.ch->texture ? g.ch->texture->width() * l.scale : 0;
        const double h = g.ch->texture ? g.ch->texture->height() * l.scale : 0;
        r = r.unite({g.x, g.y, w, h});
    }
    return r;
}

Rectangle TextField::getBounds(const DisplayObject* target) const {
    return getTransformationMatrix(target).transformRect({0, 0, m_boxW, m_boxH});
}

void TextField::render(Painter& painter) {
    const auto& f = font();
    if (!f) return;
    const auto& l = currentLayout(f);
    for (auto& g : l.glyphs) {
        const auto& t = g.ch->texture;
        if (!t || !t->root() || t->root()->width <= 0) continue;
        const auto& reg = t->region();
        painter.drawRect(g.x, g.y, reg.width * l.scale, reg.height * l.scale, t->root().get(), t->texCoords(), m_color,
                         true);
    }
}

}  // namespace platform::gpu
