/*
 * Wraps FreeType faces and gives metrics, advances, kerning and rendered glyphs by code point and
 * size. A FontFace is either a single face, with m set and m_chain empty, or a chain, with m null
 * and m_chain filled. Chain calls are passed to a member face, so the code after each chain check
 * may use m freely. Const methods change the caches and FreeType's current size without locking,
 * so one face must not be used from several threads at once.
 */
#include "platform/display/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace platform {

namespace {
// Started once, on first use, and not shut down here, so faces destroyed late can still be
// released. Stays null if FreeType fails to start, which load() checks.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}
}  // namespace

struct FontFace::Impl {
    /// Keeps the font file's bytes alive while FreeType reads them.
    std::shared_ptr<const void> owner;
    FT_Face face = nullptr;
    // The starting -1 matches no real size, so the first setSize always reaches FreeType.
    mutable long currentSize = -1;  // 26.6
    mutable std::unordered_map<uint64_t, Glyph> glyphs;
    mutable std::unordered_map<uint64_t, double> advances;
    // The body runs before the members are destroyed, so FreeType lets go of the face while owner
    // still holds its bytes.
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<FontFace> FontFace::load(std::vector<unsigned char> data) {
    // Moved into shared storage first, so that the pointer given to FreeType stays valid for the
    // face's life.
    auto owned = std::make_shared<const std::vector<unsigned char>>(std::move(data));
    return load(owned->data(), owned->size(), owned);
}

std::shared_ptr<FontFace> FontFace::load(const unsigned char* data, size_t size, std::shared_ptr<const void> owner) {
    if (!library() || !data || size == 0) return nullptr;
    std::shared_ptr<FontFace> f(new FontFace());
    f->m = std::make_unique<Impl>();
    f->m->owner = std::move(owner);
    // FreeType reads the bytes in place, without a copy. Index 0 takes the first face of a
    // collection file (.ttc).
    if (FT_New_Memory_Face(library(), data, static_cast<FT_Long>(size), 0, &f->m->face) != 0) {
        f->m->face = nullptr;
        return nullptr;
    }
    // Bitmap-only fonts are refused, since metrics and advances are worked out from design units.
    if (!FT_IS_SCALABLE(f->m->face)) return nullptr;
    f->m_family = f->m->face->family_name ? f->m->face->family_name : "";
    return f;
}

std::shared_ptr<FontFace> FontFace::chain(std::vector<std::shared_ptr<FontFace>> faces) {
    std::vector<std::shared_ptr<FontFace>> kept;
    for (auto& f : faces) {
        if (!f) continue;
        // A chain in a chain is its faces.
        if (!f->m_chain.empty())
            kept.insert(kept.end(), f->m_chain.begin(), f->m_chain.end());
        else
            kept.push_back(std::move(f));
    }
    if (kept.empty()) return nullptr;
    if (kept.size() == 1) return kept.front();
    // m_picked stores positions as uint8_t, so a longer chain could not be indexed.
    if (kept.size() > 255) kept.resize(255);
    std::shared_ptr<FontFace> c(new FontFace());
    c->m_family = kept.front()->m_family;
    c->m_chain = std::move(kept);
    return c;
}

FontFace::~FontFace() = default;

// Glyph index 0 is FreeType's "missing glyph". A chain has no m and answers false here.
bool FontFace::ownGlyph(uint32_t cp) const { return m && FT_Get_Char_Index(m->face, cp) != 0; }

const FontFace& FontFace::faceFor(uint32_t cp) const {
    if (m_chain.empty()) return *this;
    if (auto it = m_picked.find(cp); it != m_picked.end()) return *m_chain[it->second];
    // When no face has the character, the first one is used and draws its missing-glyph shape. In
    // a chain of DejaVu then CJK, a character only the second has gives pick 1, remembered for the
    // next call.
    uint8_t pick = 0;
    for (size_t i = 0; i < m_chain.size(); ++i)
        if (m_chain[i]->ownGlyph(cp)) {
            pick = static_cast<uint8_t>(i);
            break;
        }
    if (m_picked.size() > 65536) m_picked.clear();
    m_picked.emplace(cp, pick);
    return *m_chain[pick];
}

bool FontFace::hasGlyph(uint32_t cp) const { return faceFor(cp).ownGlyph(cp); }

void FontFace::setSize(double size) const {
    if (!m) return;
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 becomes
    // 800. Sizes under 0.5 are raised to 0.5, or 32.
    long s = std::lround(std::max(size, 0.5) * 64);
    if (s == m->currentSize) return;
    FT_Set_Char_Size(m->face, 0, s, 72, 72);
    m->currentSize = s;
}

FontFace::Metrics FontFace::metrics(double size) const {
    // The first face sets the line metrics for the whole chain, so line height does not change
    // with the characters used.
    if (!m_chain.empty()) return m_chain.front()->metrics(size);
    // From the design units so results do not depend on hinting.
    double upem = m->face->units_per_EM ? m->face->units_per_EM : 2048;
    Metrics out;
    out.ascent = m->face->ascender * size / upem;
    // The descender is negative below the baseline, hence the sign. With 1000 units per em,
    // ascender 800, descender -200 and height 1200, size 20 gives ascent 16, descent 4 and line
    // gap 4.
    out.descent = -m->face->descender * size / upem;
    out.lineGap = std::max(0.0, (m->face->height - m->face->ascender + m->face->descender) * size / upem);
    return out;
}

double FontFace::advance(uint32_t cp, double size) const {
    if (!m_chain.empty()) return faceFor(cp).advance(cp, size);
    uint64_t key = (uint64_t(cp) << 32) | uint32_t(std::lround(size * 64));
    auto it = m->advances.find(key);
    if (it != m->advances.end()) return it->second;
    double upem = m->face->units_per_EM ? m->face->units_per_EM : 2048;
    double adv = 0;
    // In design units from the metrics table, without loading the outline.
    FT_Fixed units = 0;
    // Unscaled units are turned into pixels by hand: 1024 units of 2048 at size 12 give 6. A
    // failed lookup is cached as 0.
    if (FT_Get_Advance(m->face, FT_Get_Char_Index(m->face, cp), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &units) == 0)
        adv = units * size / upem;
    m->advances.emplace(key, adv);
    return adv;
}

double FontFace::kerning(uint32_t left, uint32_t right, double size) const {
    if (!m_chain.empty()) {
        // Kerning pairs are within one face's design.
        const FontFace& a = faceFor(left);
        // Comparing addresses works because faceFor returns the chain's own faces, not copies.
        return &a == &faceFor(right) ? a.kerning(left, right, size) : 0;
    }
    if (!FT_HAS_KERNING(m->face)) return 0;
    FT_Vector k{};
    FT_UInt a = FT_Get_Char_Index(m->face, left), b = FT_Get_Char_Index(m->face, right);
    if (FT_Get_Kerning(m->face, a, b, FT_KERNING_UNSCALED, &k) != 0) return 0;
    double upem = m->face->units_per_EM ? m->face->units_per_EM : 2048;
    return k.x * size / upem;
}

namespace {
uint64_t glyphKey(uint32_t cp, double size, FontFace::Hinting hinting) {
    // The code point fills the upper 32 bits, the size in 64ths sits above the lowest bit, and
    // that bit tells the hinting. Size 12 gives 768, so the lower half is 1536 hinted and 1537
    // unhinted.
    return (uint64_t(cp) << 32) | (uint32_t(std::lround(size * 64)) << 1) |
           (hinting == FontFace::Hinting::Hinted ? 0 : 1);
}
FT_Int32 loadFlags(FontFace::Hinting hinting) {
    return hinting == FontFace::Hinting::Hinted ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING;
}
}  // namespace

FontFace::Box FontFace::glyphBox(uint32_t cp, double size, Hinting hinting) const {
    if (!m_chain.empty()) return faceFor(cp).glyphBox(cp, size, hinting);
    auto it = m->glyphs.find(glyphKey(cp, size, hinting));
    if (it != m->glyphs.end()) return {it->second.width, it->second.height, it->second.left, it->second.top};
#if FREETYPE_MAJOR * 10000 + FREETYPE_MINOR * 100 + FREETYPE_PATCH >= 20901
    // Loading an outline presets the bitmap that rendering it then fills,
    // from the same outline and render mode.
    setSize(size);
    // Needs setSize first, as the face keeps one current size for all callers. The box is not
    // cached; only glyph() fills the cache.
    if (FT_Load_Glyph(m->face, FT_Get_Char_Index(m->face, cp), loadFlags(hinting)) != 0) return {};
    const FT_GlyphSlot slot = m->face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
        return {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows), slot->bitmap_left,
                slot->bitmap_top};
#endif
    const Glyph& g = glyph(cp, size, hinting);
    return {g.width, g.height, g.left, g.top};
}

const FontFace::Glyph& FontFace::glyph(uint32_t cp, double size, Hinting hinting) const {
    if (!m_chain.empty()) return faceFor(cp).glyph(cp, size, hinting);
    const uint64_t key = glyphKey(cp, size, hinting);
    auto it = m->glyphs.find(key);
    if (it != m->glyphs.end()) return it->second;
    // If loading or rendering fails, the glyph keeps its advance with no coverage, and is cached
    // like that so it is not tried again each time.
    Glyph g;
    g.advance = advance(cp, size);
    setSize(size);
    FT_UInt gi = FT_Get_Char_Index(m->face, cp);
    if (FT_Load_Glyph(m->face, gi, loadFlags(hinting)) == 0 &&
        FT_Render_Glyph(m->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        FT_Bitmap& bm = m->face->glyph->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = m->face->glyph->bitmap_left;
        g.top = m->face->glyph->bitmap_top;
        g.coverage.resize(size_t(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            // FreeType's rows may be padded, so pitch can differ from width; coverage is packed,
            // with exactly width bytes a row.
            const unsigned char* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
            uint8_t* dst = g.coverage.data() + size_t(y) * g.width;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                std::memcpy(dst, src, size_t(g.width));
            else
                for (int x = 0; x < g.width; ++x) dst[x] = src[x] ? 255 : 0;
        }
    }
    // Keep the cache bounded (sizes animate in some dialogs).
    if (m->glyphs.size() > 4096) m->glyphs.clear();
    // Inserted after the clear, so the new entry survives it. The returned reference lasts until a
    // later miss clears the cache, so callers must not hold it across further glyph() calls.
    return m->glyphs.emplace(key, std::move(g)).first->second;
}

}  // namespace platform
