/*
 * Builds bitmap fonts from an XML descriptor or an outline face, and places UTF-8 text as scaled,
 * aligned glyphs. Both builders fill the same map of glyphs, so layout works alike for either: it
 * decodes the text, looks up the code points through getChar() and wraps in unscaled units before
 * scaling. For a face font that lookup, though const, also does work: it has a glyph drawn on
 * first use, or adds one the first page lacks. Pixels of the first page asked for before anyone
 * reads it wait in a list shared with the page's initialiser; later ones are written directly and
 * raise the texture's version.
 */
#include "platform/gpu/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/display/FontFace.h"

namespace platform::gpu {

// Reads a sequence length from the lead byte, then folds in six bits per continuation byte. The
// bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
std::vector<int> decodeUtf8(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Length 0 marks a byte that cannot start a sequence, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        int cp = len == 1 ? c : (c & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a valid character inside the broken sequence
            // survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Fails on a null texture, unparsable XML or a missing font element. Other absent elements and
// attributes read as zero or empty, and the fallbacks below deal with a missing size or line
// height.
Result<std::shared_ptr<BitmapFont>> BitmapFont::create(std::shared_ptr<Texture> texture, const std::string& xml) {
    using R = Result<std::shared_ptr<BitmapFont>>;
    if (!texture) return R::fail("bitmap font: no texture");
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) return R::fail(std::string("bitmap font xml: ") + res.description());
    auto font = doc.child("font");
    if (!font) return R::fail("bitmap font xml: no font element");
    auto f = std::make_shared<BitmapFont>();
    f->m_texture = texture;
    f->m_name = font.child("info").attribute("face").as_string();
    f->m_size = font.child("info").attribute("size").as_double();
    if (f->m_size < 0) f->m_size = -f->m_size;  // some exporters write negative sizes
    f->m_lineHeight = font.child("common").attribute("lineHeight").as_double();
    f->m_base = font.child("common").attribute("base").as_double();
    // layout() divides by the size, so it must end up positive. The size borrows the line height
    // before the line height borrows the size; with neither given, both become 1.
    if (f->m_size <= 0) f->m_size = f->m_lineHeight > 0 ? f->m_lineHeight : 1;
    if (f->m_lineHeight <= 0) f->m_lineHeight = f->m_size;
    for (auto c : font.child("chars").children("char")) {
        BitmapChar ch;
        ch.id = c.attribute("id").as_int();
        const Rectangle r{c.attribute("x").as_double(), c.attribute("y").as_double(), c.attribute("width").as_double(),
                          c.attribute("height").as_double()};
        // An empty rectangle leaves the texture null, and layoutAt() then counts no ink width for
        // the glyph.
        if (r.width > 0 && r.height > 0) ch.texture = Texture::fromTexture(texture, r);
        ch.xOffset = c.attribute("xoffset").as_double();
        ch.yOffset = c.attribute("yoffset").as_double();
        ch.xAdvance = c.attribute("xadvance").as_double();
        // A repeated id replaces the earlier glyph.
        f->m_chars[ch.id] = std::move(ch);
    }
    // Runs after the glyphs are loaded, because each amount is stored on the second glyph of its
    // pair, keyed by the first. Pairs whose second glyph is absent are dropped.
    for (auto k : font.child("kernings").children("kerning")) {
        auto it = f->m_chars.find(k.attribute("second").as_int());
        if (it != f->m_chars.end())
            it->second.kernings[k.attribute("first").as_int()] = k.attribute("amount").as_double();
    }
    return f;
}

// The pointer leads into a std::map, whose nodes stay put when others are added, so the glyphs
// held by an earlier Layout stay valid as the font grows. They do not outlive the font.
const BitmapChar* BitmapFont::getChar(int id) const {
    auto it = m_chars.find(id);
    if (it == m_chars.end()) return m_face ? addFaceGlyph(id) : nullptr;
    if (!m_undrawn.empty()) {
        auto slot = m_undrawn.find(id);
        if (slot != m_undrawn.end()) {
            draw(id, slot->second);
            // Erased after drawing, since the slot is read from this entry; its absence afterwards
            // keeps the glyph from being drawn again.
            m_undrawn.erase(slot);
        }
    }
    return &it->second;
}

BitmapFont::Layout BitmapFont::layout(const std::string& text, double boxWidth, double boxHeight, double fontSize,
                                      const std::string& hAlign, const std::string& vAlign, bool autoScale) const {
    const auto cps = decodeUtf8(text);
    // A font of size 32 asked for 48 gets scale 1.5; a negative request gives scale 1.
    double scale = (fontSize < 0 ? m_size : fontSize) / m_size;
    Layout l = layoutAt(cps, boxWidth, boxHeight, scale, hAlign, vAlign);
    if (autoScale && boxWidth > 0 && boxHeight > 0) {
        // Shrinks by a tenth a round and lays out afresh, as a smaller scale lets more text fit on
        // a line. From scale 1 it gives up after 29 rounds, at about 0.047, so the result can
        // still be larger than the box.
        for (int guard = 0; guard < 60 && (l.width > boxWidth || l.height > boxHeight) && scale > 0.05; ++guard) {
            scale *= 0.9;
            l = layoutAt(cps, boxWidth, boxHeight, scale, hAlign, vAlign);
        }
    }
    return l;
}

BitmapFont::Layout BitmapFont::layoutAt(const std::vector<int>& cps, double boxWidth, double boxHeight, double scale,
                                        const std::string& hAlign, const std::string& vAlign) const {
    struct Line {
        std::vector<Placed> glyphs;  // unscaled x from line start
        double width = 0;
    };
    std::vector<Line> lines(1);
    // Most texts are one line: room for every glyph up front, not grown glyph by glyph.
    lines[0].glyphs.reserve(cps.size());
    // Wrapping compares unscaled positions, so the box is converted: 100 wide at scale 0.5 leaves
    // room for 200. Zero turns wrapping off.
    const double maxW = boxWidth > 0 ? boxWidth / scale : 0;
    int prev = -1;
    size_t lastSpaceGlyph = 0;
    // The last place the line can break, or -1. The test below wants a value above 0, so a space
    // at the very start of a line does not count and cannot leave an empty line behind.
    double lastSpaceX = -1;
    double x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const int cp = cps[i];
        if (cp == '\n' || cp == '\r') {
            // A CR LF pair is one line break.
            if (cp == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') ++i;
            lines.back().width = x;
            lines.emplace_back();
            x = 0;
            prev = -1;
            lastSpaceX = -1;
            continue;
        }
        const BitmapChar* ch = getChar(cp);
        if (!ch) continue;  // missing glyphs are skipped
        if (prev >= 0) {
            auto k = ch->kernings.find(prev);
            if (k != ch->kernings.end()) x += k->second;
        }
        // Noted before the space is added, so the index is the one the space will get and the
        // position excludes its advance.
        if (cp == ' ') {
            lastSpaceX = x;
            lastSpaceGlyph = lines.back().glyphs.size();
        }
        // Measures the right edge of the glyph's texture, not its advance. A word with no earlier
        // space to break at runs past the box.
        if (maxW > 0 && cp != ' ' && x + ch->xOffset + (ch->texture ? ch->texture->width() : 0) > maxW &&
            lastSpaceX > 0) {
            // Move the word after the last space to a new line.
            Line next;
            auto& cur = lines.back();
            // Pen position where the moved word starts. With advances and widths of 10, no offsets
            // and room for 45, "ab cde" overflows at d (40 + 10). The space is at 20 and c at 30,
            // so shift is 30: c moves to 0, d follows at 10, and the first line is 20 wide.
            double shift = -1;
            for (size_t g = lastSpaceGlyph; g < cur.glyphs.size(); ++g) {
                if (cur.glyphs[g].ch->id == ' ') continue;
                if (shift < 0) shift = cur.glyphs[g].x - cur.glyphs[g].ch->xOffset;
                next.glyphs.push_back({cur.glyphs[g].ch, cur.glyphs[g].x - shift, cur.glyphs[g].y});
            }
            // Nothing followed the space yet: the current glyph itself starts the new line, at pen
            // position 0.
            if (shift < 0) shift = x;
            cur.glyphs.resize(lastSpaceGlyph);
            cur.width = lastSpaceX;
            x -= shift;
            // Comes after the last use of cur, because adding a line may move the lines and leave
            // that reference dangling.
            lines.push_back(std::move(next));
            lastSpaceX = -1;
        }
        lines.back().glyphs.push_back({ch, x + ch->xOffset, ch->yOffset});
        x += ch->xAdvance;
        prev = cp;
    }
    lines.back().width = x;

    Layout out;
    out.glyphs.reserve(cps.size());
    out.scale = scale;
    // There is at least one line, so empty text still has one line's height.
    const double totalH = lines.size() * m_lineHeight * scale;
    out.height = totalH;
    double y0 = 0;
    // Without a box height the text starts at y 0; an unrecognised alignment means top. Two lines
    // of 36 at scale 0.5 are 36 high, so in a box of 100 they start at 32 when centred and at 64
    // at the bottom.
    if (boxHeight > 0) {
        if (vAlign == "center")
            y0 = (boxHeight - totalH) / 2;
        else if (vAlign == "bottom")
            y0 = boxHeight - totalH;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        const double w = lines[li].width * scale;
        out.width = std::max(out.width, w);
        double x0 = 0;
        if (boxWidth > 0) {
            if (hAlign == "center")
                x0 = (boxWidth - w) / 2;
            else if (hAlign == "right")
                x0 = boxWidth - w;
        }
        for (auto& g : lines[li].glyphs)
            out.glyphs.push_back({g.ch, x0 + g.x * scale, y0 + (li * m_lineHeight + g.y) * scale});
    }
    return out;
}

}  // namespace platform::gpu

namespace platform::gpu {

namespace {
/// White pixels whose alpha is the glyph's coverage, sixteen at a time
/// where the processor has SSE2 (every x86-64 does).
void whiteWithCoverage(const uint8_t* cover, uint32_t* out, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), white = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 16 <= n; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + i));
        // Each coverage byte moves to the top byte of its own word.
        const __m128i lo = _mm_unpacklo_epi8(zero, c), hi = _mm_unpackhi_epi8(zero, c);
        auto* to = reinterpret_cast<__m128i*>(out + i);
        // Interleaving with zeros again lifts the coverage to the top of a 32-bit word: 0x80
        // becomes 0x8000, then 0x80000000, and with white 0x80FFFFFF.
        _mm_storeu_si128(to, _mm_or_si128(_mm_unpacklo_epi16(zero, lo), white));
        _mm_storeu_si128(to + 1, _mm_or_si128(_mm_unpackhi_epi16(zero, lo), white));
        _mm_storeu_si128(to + 2, _mm_or_si128(_mm_unpacklo_epi16(zero, hi), white));
        _mm_storeu_si128(to + 3, _mm_or_si128(_mm_unpackhi_epi16(zero, hi), white));
    }
#endif
    // Finishes what the blocks of sixteen left, 4 pixels of 20 for example, or does all of them
    // without SSE2.
    for (; i < n; ++i) out[i] = (uint32_t(cover[i]) << 24) | 0xFFFFFF;
}

// Rounds through text: 7.12345678 becomes 7.123457. The buffer holds even the largest double,
// which has 309 digits before the point.
double sixDecimals(double v) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
    double read = 0;
    std::from_chars(text, written.ptr, read);
    return read;
}

/// The pages glyphs beyond the first page's set go to, as texts ask for them.
constexpr int kExtraPageSize = 512;
}  // namespace

// Overwrites the slot's pixels without raising any version; that is left to the callers. Being
// static, it can also run from the page initialiser, which has no font object.
void BitmapFont::drawGlyph(const FontFace& face, double size, int id, const Slot& slot, uint32_t* page, int pageW) {
    const FontFace::Glyph& g = face.glyph(static_cast<uint32_t>(id), size, FontFace::Hinting::Unhinted);
    // The box is the one rendering gives; never more than the slot either way.
    const int w = std::min(slot.width, g.width), h = std::min(slot.height, g.height);
    for (int gy = 0; gy < h; ++gy) {
        const uint8_t* cover = g.coverage.data() + static_cast<size_t>(gy) * g.width;
        uint32_t* out = page + static_cast<size_t>(slot.y + gy) * pageW + slot.x;
        // A negative width would turn into a huge size_t, hence the clamp.
        whiteWithCoverage(cover, out, size_t(std::max(0, w)));
    }
}

Result<std::shared_ptr<BitmapFont>> BitmapFont::fromFace(std::shared_ptr<const FontFace> face, double size,
                                                         const std::string& name) {
    using R = Result<std::shared_ptr<BitmapFont>>;
    if (!face) return R::fail("bitmap font: no face");
    std::vector<uint32_t> cps;
    for (uint32_t c = 33; c < 127; ++c) cps.push_back(c);
    for (uint32_t c = 0xA1; c <= 0xFF; ++c) cps.push_back(c);
    // Shelf packing into a page 512 wide, from each glyph's box alone.
    const int pageW = 512, pad = 1;
    int x = pad, y = pad, shelf = 0;
    // Where a glyph's box sits on the page, unlike BitmapFont::Placed, which is a position in
    // laid-out text.
    struct Placed {
        uint32_t cp;
        FontFace::Box box;
        int x, y;
    };
    std::vector<Placed> placed;
    for (uint32_t cp : cps) {
        // Drawn scaled to every text size: an outline fitted to this size's grid is not sharper there.
        const FontFace::Box b = face->glyphBox(cp, size, FontFace::Hinting::Unhinted);
        // Glyphs without ink get no slot here; getChar() will not find them and passes them to
        // addFaceGlyph().
        if (b.width <= 0 || b.height <= 0) continue;
        // A box 12 wide at x = 500 would need 513 pixels with its padding, so it opens a new shelf
        // below the tallest box of this one.
        if (x + b.width + pad > pageW) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        placed.push_back({cp, b, x, y});
        x += b.width + pad;
        shelf = std::max(shelf, b.height);
    }
    const int pageH = y + shelf + pad;
    const FontFace::Metrics m = face->metrics(size);
    const double base = std::ceil(m.ascent);
    // Built as create() builds a font from its descriptor, without writing
    // and parsing one: advances keep the descriptor's six decimals.
    // (What std::to_string and std::stod give, without the C library's
    // formatted printing: both ways round correctly.)
    auto font = std::make_shared<BitmapFont>();
    // The page is cleared, and the glyphs asked for so far drawn into it, only
    // when someone first reads it (a renderer's upload): a run with no screen
    // never does.
    font->m_askedBeforeRead = std::make_shared<std::vector<std::pair<int, Slot>>>();
    // The initialiser shares the face and the waiting list but does not capture the font, so it
    // forms no ownership cycle and does not depend on the font still existing.
    font->m_page = std::make_shared<SharedPixels>(static_cast<size_t>(pageW) * pageH,
                                                  [face, size, pageW, pageH, asked = font->m_askedBeforeRead] {
                                                      PixelStore page(static_cast<size_t>(pageW) * pageH, 0);
                                                      // Taken whole: once read, glyphs go straight in
                                                      // and the list is never used again.
                                                      for (const auto& [id, slot] : std::exchange(*asked, {}))
                                                          drawGlyph(*face, size, id, slot, page.data(), pageW);
                                                      return page;
                                                  });
    font->m_texture = Texture::fromPixels(pageW, pageH, std::shared_ptr<const SharedPixels>(font->m_page));
    font->m_name = name;
    font->m_size = std::abs(sixDecimals(size));
    font->m_lineHeight = std::ceil(m.ascent + m.descent + m.lineGap);
    font->m_base = base;
    if (font->m_size <= 0) font->m_size = font->m_lineHeight > 0 ? font->m_lineHeight : 1;
    if (font->m_lineHeight <= 0) font->m_lineHeight = font->m_size;
    font->m_undrawn.reserve(placed.size());
    for (const Placed& p : placed) {
        BitmapChar ch;
        ch.id = static_cast<int>(p.cp);
        ch.texture = Texture::fromTexture(
            font->m_texture, Rectangle{double(p.x), double(p.y), double(p.box.width), double(p.box.height)});
        ch.xOffset = p.box.left;
        // Turns a height above the baseline into a distance down from the line's top: base 28 and
        // top 20 give 8.
        ch.yOffset = static_cast<int>(base) - p.box.top;
        ch.xAdvance = sixDecimals(face->advance(p.cp, size));
        font->m_chars[ch.id] = std::move(ch);
        // The glyph already has its texture region, but the slot stays blank until getChar() finds
        // this entry.
        font->m_undrawn.emplace(static_cast<int>(p.cp), Slot{p.x, p.y, p.box.width, p.box.height});
    }
    BitmapChar space;
    space.id = ' ';
    space.xAdvance = sixDecimals(face->advance(' ', size));
    font->m_chars[space.id] = std::move(space);
    font->m_face = std::move(face);
    // Kept unrounded, unlike m_size, so later glyphs are measured and drawn at the size the boxes
    // were computed for.
    font->m_faceSize = size;
    return font;
}

// Called by getChar() for ids not in the map. The metrics are stored even when no pixels are, so a
// blank or oversized glyph still advances the pen.
const BitmapChar* BitmapFont::addFaceGlyph(int id) const {
    // Control characters, and what the face has no glyph for, stay missing
    // (and are not looked up again).
    if (id <= ' ' || m_missing.count(id)) return nullptr;
    const auto cp = static_cast<uint32_t>(id);
    if (!m_face->hasGlyph(cp)) {
        m_missing.insert(id);
        return nullptr;
    }
    const FontFace::Box b = m_face->glyphBox(cp, m_faceSize, FontFace::Hinting::Unhinted);
    BitmapChar ch;
    ch.id = id;
    ch.xOffset = b.left;
    ch.yOffset = static_cast<int>(m_base) - b.top;
    ch.xAdvance = sixDecimals(m_face->advance(cp, m_faceSize));
    const int pad = 1;
    // With padding on both sides, the largest box that fits is 510 by 510.
    if (b.width > 0 && b.height > 0 && b.width + 2 * pad <= kExtraPageSize && b.height + 2 * pad <= kExtraPageSize) {
        if (!m_extra.empty()) {
            ExtraPage& p = m_extra.back();
            if (p.x + b.width + pad > kExtraPageSize) {
                p.x = pad;
                p.y += p.shelf + pad;
                p.shelf = 0;
            }
        }
        // Checked after the shelf change, which may have moved y too far down. Only the last page
        // is filled; space left on earlier ones is not revisited.
        if (m_extra.empty() || m_extra.back().y + b.height + pad > kExtraPageSize) {
            ExtraPage p;
            p.pixels =
                std::make_shared<SharedPixels>(PixelStore(static_cast<size_t>(kExtraPageSize) * kExtraPageSize, 0));
            p.texture =
                Texture::fromPixels(kExtraPageSize, kExtraPageSize, std::shared_ptr<const SharedPixels>(p.pixels));
            m_extra.push_back(std::move(p));
        }
        ExtraPage& p = m_extra.back();
        const Slot slot{p.x, p.y, b.width, b.height};
        drawGlyph(*m_face, m_faceSize, id, slot, p.pixels->data(), kExtraPageSize);
        // Marks the page as changed, since a copy uploaded earlier lacks this glyph.
        ++p.texture->root()->version;
        ch.texture = Texture::fromTexture(
            p.texture, Rectangle{double(slot.x), double(slot.y), double(slot.width), double(slot.height)});
        p.x += b.width + pad;
        p.shelf = std::max(p.shelf, b.height);
    }
    return &m_chars.emplace(id, std::move(ch)).first->second;
}

// While the page is pending, the request is just queued and no version rises, as nobody has seen
// the old pixels. Writing straight away would defeat the delayed creation of the page.
void BitmapFont::draw(int id, const Slot& slot) const {
    if (m_page->pending()) {
        m_askedBeforeRead->emplace_back(id, slot);
        return;
    }
    drawGlyph(*m_face, m_faceSize, id, slot, m_page->data(), m_texture->root()->width);
    ++m_texture->root()->version;
}

}  // namespace platform::gpu
