/*
 * Draws a tree of display objects into a bitmap in software. One recursive walk carries matrix,
 * colour and clip down the tree, and each object draws its content back through the fill, stroke,
 * bitmap and glyph calls. Masked, additive and multiplied objects go to a layer of their own
 * first, which is then composited onto the surface below. The same walk can record visits instead
 * of drawing; once the caller has set their extents, a planned draw skips what misses the write
 * window. Clip, matrix, colour and layer stack are shared state, so each step puts back what it
 * changed.
 */
#include "platform/display/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FontFace.h"
#include "platform/display/PixelOps.h"

namespace platform {

namespace {
// A sub-row adds at most 1/4 to a column. Quarters are exact in binary floating point, and
// rasterize relies on that: the opposite steps in m_diff cancel to exactly zero. A count that is
// not a power of two could leave a residue.
constexpr int kSubRows = 4;  // vertical samples per pixel row

uint32_t modulate(uint32_t argb, const ColorTransform& ct) { return ct.apply(argb); }
}  // namespace

RenderTarget::RenderTarget(BitmapData& dest, const Rectangle* clip, bool smoothing)
    : m_dest(dest), m_smoothing(smoothing) {
    Rectangle full = dest.rect();
    m_clip = clip ? full.intersection(*clip) : full;
    // Rounded outwards, so pixels the clip covers only in part are drawn: x 10.4 with width 5.2
    // gives columns 10 to 15, with 16 as the exclusive end.
    m_cx0 = static_cast<int>(std::floor(m_clip.x));
    m_cy0 = static_cast<int>(std::floor(m_clip.y));
    m_cx1 = static_cast<int>(std::ceil(m_clip.right()));
    m_cy1 = static_cast<int>(std::ceil(m_clip.bottom()));
    // An empty clip becomes a zero-sized box, so the range checks of the drawing calls reject
    // everything.
    if (m_clip.isEmpty()) m_cx1 = m_cx0, m_cy1 = m_cy0;
}

RenderTarget::~RenderTarget() = default;

// The root is passed with asMask set, so it is drawn even when it is hidden or serves as a mask;
// its descendants still obey those flags.
void RenderTarget::drawTree(const DisplayObject& root, const Matrix& m, const ColorTransform& ct) {
    drawNode(root, m, ct, true);
}

// The window stays apart from the clip: measuring ignores it, and rasterize sums coverage from the
// clip's side, so neither result depends on which pixels are written.
void RenderTarget::setWriteWindow(const PixelRect& w) { m_wx0 = w.x0, m_wy0 = w.y0, m_wx1 = w.x1, m_wy1 = w.y1; }

std::vector<RenderTarget::Visit> RenderTarget::surveyTree(const DisplayObject& root, const Matrix& m,
                                                          const ColorTransform& ct) {
    std::vector<Visit> out;
    m_survey = &out;
    // Counting from zero makes an object's index equal to its position in the vector, which
    // drawNode needs when it writes the span back.
    m_visits = 0;
    drawNode(root, m, ct, true);
    m_survey = nullptr;
    return out;
}

// Replays the object's content under the matrix, colour and clip of its visit with m_measuring
// set. The drawing calls then report the box they would touch and return before writing a pixel.
PixelRect RenderTarget::measureContent(const Visit& v) {
    const int saved[4] = {m_cx0, m_cy0, m_cx1, m_cy1};
    m_cx0 = v.clip.x0, m_cy0 = v.clip.y0, m_cx1 = v.clip.x1, m_cy1 = v.clip.y1;
    Matrix savedM = m_matrix;
    ColorTransform savedC = m_color;
    m_matrix = v.matrix;
    m_color = v.color;
    m_measuring = true;
    m_extent = {};
    // Only the object's own content is replayed; its children and its mask have visits of their
    // own.
    v.node->renderContent(*this);
    m_measuring = false;
    m_matrix = savedM;
    m_color = savedC;
    m_cx0 = saved[0], m_cy0 = saved[1], m_cx1 = saved[2], m_cy1 = saved[3];
    return m_extent.intersection(v.clip);
}

void RenderTarget::drawTreeByPlan(const DisplayObject& root, const Matrix& m, const ColorTransform& ct,
                                  const std::vector<Visit>& plan) {
    m_plan = &plan;
    // The n-th object met is compared with the n-th visit, so the count must start where the
    // survey's did. drawNode may drop the plan partway, at the first object that does not match.
    m_visits = 0;
    drawNode(root, m, ct, true);
    m_plan = nullptr;
}

namespace {
/// The layers an object is drawn into, as one number: its layered ancestors'
/// serials and kinds folded in order (splitmix64's finaliser).
uint64_t foldLayer(uint64_t h, uint64_t serial, uint64_t kind) {
    uint64_t z = h ^ (serial * 0x9E3779B97F4A7C15ull + kind + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// m already includes the object's own transform; a child's is multiplied in before the call for
// that child. Own content comes first, then the children over it, then, for a layered object, the
// mask and the compositing. Once the clip and m_layering have been changed, every way out has to
// restore them.
void RenderTarget::drawNode(const DisplayObject& o, const Matrix& m, const ColorTransform& parentCt, bool asMask) {
    // An object used as a mask is passed over as an ordinary child and drawn only when the object
    // it masks asks for it.
    if (!asMask && (!o.visible() || o.isUsedAsMask())) return;
    ColorTransform ct = parentCt;
    ColorTransform own = o.colorTransform();
    // Alpha is folded into the multiplier: alpha 0.5 on a multiplier of 0.8 gives 0.4.
    own.alphaMultiplier *= o.alpha();
    ct.concat(own);
    // Nothing below could show, so the subtree ends here. This comes before m_visits is advanced,
    // so survey and planned draw leave out the same objects and their indices stay in step.
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;

    Matrix local = m;
    const auto& sr = o.scrollRect();
    int savedClip[4] = {m_cx0, m_cy0, m_cx1, m_cy1};
    auto restoreClip = [&] { m_cx0 = savedClip[0], m_cy0 = savedClip[1], m_cx1 = savedClip[2], m_cy1 = savedClip[3]; };
    if (sr) {
        // Clip to the scroll window (its device bounds) and scroll the content.
        Rectangle dev = m.transformRect(Rectangle(0, 0, sr->width, sr->height));
        // Intersected with the clip from above, so nested scroll windows can only narrow it. The
        // smaller box also holds for the children, the mask and the compositing.
        m_cx0 = std::max(m_cx0, static_cast<int>(std::floor(dev.x)));
        m_cy0 = std::max(m_cy0, static_cast<int>(std::floor(dev.y)));
        m_cx1 = std::min(m_cx1, static_cast<int>(std::ceil(dev.right())));
        m_cy1 = std::min(m_cy1, static_cast<int>(std::ceil(dev.bottom())));
        // The offset applies before m: with a scroll x of 30, the content at local 30 lands where
        // local 0 would have been.
        local = Matrix::product(Matrix(1, 0, 0, 1, -sr->x, -sr->y), m);
    }
    bool masked = o.mask() != nullptr;
    bool add = o.blendMode() == "add";
    bool mul = o.blendMode() == "multiply";
    bool layered = masked || add || mul;
    const uint64_t savedLayering = m_layering;
    if (layered) m_layering = foldLayer(m_layering, o.serial(), (add ? 1u : mul ? 2u : 0u) | (masked ? 4u : 0u));

    // Taken before anything below returns or recurses, so parents come before their children in
    // both survey and plan.
    const size_t index = m_visits++;
    bool drawOwn = true;
    if (m_survey) {
        Visit v;
        v.node = &o;
        v.serial = o.serial();
        v.stamp = o.contentStamp();
        // The matrix includes the scroll offset and the clip the scroll window, so measureContent
        // can replay the content from the visit alone.
        v.matrix = local;
        v.color = ct;
        v.clip = clipRect();
        v.layering = m_layering;
        v.maskOwner = m_maskOwner;
        m_survey->push_back(v);
    } else if (m_plan) {
        if (index < m_plan->size() && (*m_plan)[index].node == &o) {
            const Visit& v = (*m_plan)[index];
            if (!v.subtreeExtent.intersects(window())) {
                // The count has to jump over the whole subtree, mask included: at index 5 with
                // span 4, the next object met must get index 9.
                m_visits = index + v.span;
                m_layering = savedLayering;
                restoreClip();
                return;
            }
            // The subtree reaches the window but the object's own content may not; then only
            // renderContent is left out and the children are still walked.
            drawOwn = v.extent.intersects(window());
        } else {
            m_plan = nullptr;  // not the tree surveyed: draw all of the rest
        }
    }
    // Pushed before any content is drawn, so that current() returns the layer from here on. It has
    // the target's full size, so device coordinates and pixel indices are the same in both.
    if (layered && !m_survey)
        m_layers.push_back(std::make_unique<BitmapData>(m_dest.width(), m_dest.height(), true, 0));

    Matrix savedM = m_matrix;
    ColorTransform savedC = m_color;
    m_matrix = local;
    m_color = ct;
    if (!m_survey && drawOwn) o.renderContent(*this);
    if (auto* c = o.asContainer()) {
        for (auto& k : c->children()) {
            // Children get local rather than m, so they move with this object's scroll offset.
            drawNode(*k, Matrix::product(k->transformMatrix(), local), ct, false);
        }
    }
    m_matrix = savedM;
    m_color = savedC;

    // The mask is surveyed after the children, just where the drawing branch draws it; any other
    // order would put the plan's indices out of step.
    if (layered && m_survey) {
        if (masked) {
            const DisplayObject& mk = *o.mask();
            Matrix toDevice =
                Matrix::product(Matrix::product(mk.concatenatedMatrix(), o.concatenatedMatrix().inverted()), m);
            const uint64_t savedOwner = m_maskOwner;
            m_maskOwner = o.serial();
            drawNode(mk, toDevice, ColorTransform(), true);
            m_maskOwner = savedOwner;
        }
    } else if (layered) {
        // Taken off the stack first, so that current() below means the surface underneath: an
        // outer layer or the target itself.
        std::unique_ptr<BitmapData> layer = std::move(m_layers.back());
        m_layers.pop_back();
        std::unique_ptr<BitmapData> maskBuf;
        if (masked) {
            // The mask's drawn shape, in device space, gives coverage.
            const DisplayObject& mk = *o.mask();
            Matrix mm = mk.concatenatedMatrix();
            Matrix rootInv = o.concatenatedMatrix().inverted();
            // Goes from the mask's space through its concatenated matrix, back into the object's
            // space by the inverse, then to the device through m. Using m and not local means the
            // object's own scroll offset does not move its mask.
            Matrix toDevice = Matrix::product(Matrix::product(mm, rootInv), m);
            maskBuf = std::make_unique<BitmapData>(m_dest.width(), m_dest.height(), true, 0);
            // The buffer goes on the stack so that the mask draws into it. Layers opened inside
            // the mask are popped again by then, so the top entry is this buffer when it is taken
            // back.
            m_layers.push_back(std::move(maskBuf));
            // A mask draws (as coverage) even when hidden.
            const uint64_t savedOwner = m_maskOwner;
            m_maskOwner = o.serial();
            // The mask starts from an identity colour transform, so the alpha of the masked object
            // and its ancestors does not weaken the coverage. The mask's own alpha still counts.
            drawNode(mk, toDevice, ColorTransform(), true);
            m_maskOwner = savedOwner;
            maskBuf = std::move(m_layers.back());
            m_layers.pop_back();
        }
        BitmapData& dst = current();
        Rectangle db = o.boundsThrough(m, true);
        // Compositing is limited to the object's bounds, widened by one pixel on each side, within
        // the clip and the window. Layer pixels outside this box do not reach the surface below.
        int bx0 = std::max({m_cx0, m_wx0, static_cast<int>(std::floor(db.x)) - 1});
        int by0 = std::max({m_cy0, m_wy0, static_cast<int>(std::floor(db.y)) - 1});
        int bx1 = std::min({m_cx1, m_wx1, static_cast<int>(std::ceil(db.right())) + 1});
        int by1 = std::min({m_cy1, m_wy1, static_cast<int>(std::ceil(db.bottom())) + 1});
        const uint32_t* layerPx = std::as_const(*layer).data();
        const uint32_t* maskPx = maskBuf ? std::as_const(*maskBuf).data() : nullptr;
        uint32_t* dstPx = dst.data();
        for (int y = by0; y < by1; ++y) {
            for (int x = bx0; x < bx1; ++x) {
                size_t i = size_t(y) * dst.width() + x;
                uint32_t s = layerPx[i];
                if ((s >> 24) == 0) continue;
                // Only the mask's alpha matters, not its colour; without a mask the coverage is
                // full.
                uint32_t cov = maskPx ? (maskPx[i] >> 24) : 255;
                if (cov == 0) continue;
                uint32_t& d = dstPx[i];
                if (add) {
                    pixel::blendAdd(d, s, cov);
                } else if (mul) {
                    uint32_t dm = d;
                    // Multiplies one channel, scaled back to 0 to 255 and rounded down: 128 over
                    // 200 gives 25600 / 255 = 100. The layer's alpha is kept, and blendOver
                    // applies it afterwards.
                    auto ch = [&](int sh) { return (((s >> sh) & 0xFF) * ((dm >> sh) & 0xFF) / 255) << sh; };
                    uint32_t prod = (s & 0xFF000000u) | ch(16) | ch(8) | ch(0);
                    pixel::blendOver(d, prod, cov);
                } else {
                    pixel::blendOver(d, s, cov);
                }
            }
        }
    }
    // Known only now that children and mask have been visited. The entry is reached by index
    // because push_back in the recursion may have moved the vector's storage.
    if (m_survey) (*m_survey)[index].span = static_cast<uint32_t>(m_visits - index);
    m_layering = savedLayering;
    restoreClip();
}

// Scanline fill. Each pixel row is cut by kSubRows sample lines; the edge crossings on a line are
// sorted, and the stretches between them that the rule calls inside add their width. m_cov takes
// the partly covered end columns and m_diff the steps for the full ones between, both counted from
// px0. Both must be all zero when a row begins, so each row clears what it wrote.
void RenderTarget::rasterize(const std::vector<std::vector<Point>>& contours, FillRule rule, const Shader& shade,
                             uint32_t solid) {
    // Stored with the smaller y first; dir keeps the direction the contour ran in, 1 for growing y
    // and -1 for falling, which NonZero sums.
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    double ymin = 1e300, ymax = -1e300, xmin = 1e300, xmax = -1e300;
    for (auto& c : contours) {
        size_t n = c.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so contours need not repeat their
            // starting point.
            Point a = c[i], b = c[(i + 1) % n];
            xmin = std::min(xmin, a.x), xmax = std::max(xmax, a.x);
            // A horizontal edge has no crossing to give, and its zero height would be a divisor
            // below.
            if (a.y == b.y) continue;
            if (a.y < b.y) {
                edges.push_back({a.x, a.y, b.x, b.y, 1});
            } else {
                edges.push_back({b.x, b.y, a.x, a.y, -1});
            }
            ymin = std::min(ymin, std::min(a.y, b.y));
            ymax = std::max(ymax, std::max(a.y, b.y));
        }
    }
    // Also keeps the 1e300 starting values of ymin and ymax away from the int casts.
    if (edges.empty()) return;
    int py0 = std::max(m_cy0, static_cast<int>(std::floor(ymin)));
    int py1 = std::min(m_cy1, static_cast<int>(std::ceil(ymax)));
    // The columns' coverage is summed from px0 whatever the window, so a
    // pixel comes out the same in any window that holds it.
    int px0 = std::max(m_cx0, static_cast<int>(std::floor(xmin)));
    // The extra column takes a span that ends exactly on a pixel boundary: with xmax at 5.0 its
    // end index is 5, with zero width there.
    int px1 = std::min(m_cx1, static_cast<int>(std::ceil(xmax)) + 1);
    if (py0 >= py1 || px0 >= px1) return;
    // Returns before the window is applied, so the extent is the clipped bounding box whatever the
    // window is.
    if (m_measuring) return touched(px0, py0, px1, py1);
    // Rows are independent: only the window's are computed.
    py0 = std::max(py0, m_wy0);
    py1 = std::min(py1, m_wy1);
    if (py0 >= py1 || px1 <= m_wx0 || px0 >= m_wx1) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    int w = px1 - px0;
    // Two entries more than w: a span cut at the right side has its end index at w, and the
    // clearing below then runs up to w + 2, exclusive.
    m_cov.assign(size_t(w) + 2, 0.f);
    m_diff.assign(size_t(w) + 2, 0.f);
    std::vector<std::pair<double, int>> xs;
    // The columns a row's spans wrote, first and last inclusive. Outside them
    // the coverage is exactly zero (the steps are quarters, summed exactly),
    // so only they are walked and cleared.
    std::vector<std::pair<int, int>> spans;
    BitmapData& dst = current();
    uint32_t* row0 = dst.data();
    const float wsub = 1.0f / kSubRows;
    // Columns past the window are never written; those before it still sum.
    const int iEnd = std::min(w, m_wx1 - px0);
    size_t firstEdge = 0;
    for (int y = py0; y < py1; ++y) {
        spans.clear();
        // firstEdge carries over between rows, since an edge that ended above this row cannot
        // matter to a lower one.
        while (firstEdge < edges.size() && edges[firstEdge].y1 <= y && edges[firstEdge].y0 <= y) {
            // Edges are sorted by top only, so this only skips a leading run; fine for our sizes.
            if (edges[firstEdge].y1 > y) break;
            ++firstEdge;
        }
        for (int s = 0; s < kSubRows; ++s) {
            // Lines lie in the middle of each quarter: y + 0.125, 0.375, 0.625 and 0.875.
            double sy = y + (s + 0.5) / kSubRows;
            xs.clear();
            for (size_t e = firstEdge; e < edges.size(); ++e) {
                const Edge& ed = edges[e];
                // The edges are sorted by top, so no later one can reach this line. With the next
                // test an edge includes its top and excludes its bottom, so where one edge
                // continues another the shared point is crossed once.
                if (ed.y0 > sy) break;
                if (sy >= ed.y1) continue;
                double t = (sy - ed.y0) / (ed.y1 - ed.y0);
                xs.emplace_back(ed.x0 + t * (ed.x1 - ed.x0), ed.dir);
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                // NonZero adds directions, EvenOdd counts crossings. Two overlapping shapes of the
                // same direction wind 1, 2, 1, 0: NonZero fills the overlap, EvenOdd leaves it
                // open.
                wind += rule == FillRule::NonZero ? xs[i].second : 1;
                bool inside = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
                if (!inside) continue;
                double a = std::clamp(xs[i].first - px0, 0.0, double(w));
                double b = std::clamp(xs[i + 1].first - px0, 0.0, double(w));
                if (b <= a) continue;
                int ia = static_cast<int>(a), ib = static_cast<int>(b);
                spans.emplace_back(ia, ib);
                if (ia == ib) {
                    m_cov[ia] += float(b - a) * wsub;
                } else {
                    // For a span from 1.25 to 4.5, column 1 gets 0.75 and column 4 gets 0.5 of a
                    // sub-row. The step up at 2 and down at 4 make columns 2 and 3 full without
                    // visiting them.
                    m_cov[ia] += float(ia + 1 - a) * wsub;
                    m_diff[ia + 1] += wsub;
                    m_diff[ib] -= wsub;
                    m_cov[ib] += float(b - ib) * wsub;
                }
            }
        }
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end());
        uint32_t* row = row0 + size_t(y) * dst.width();
        size_t k = 0;
        while (k < spans.size()) {
            const int lo = spans[k].first;
            int hi = spans[k].second;
            // Overlapping or adjoining spans merge, so each column is blended once with its total
            // from all sub-rows: 1 to 4 and 5 to 7 become 1 to 7.
            for (++k; k < spans.size() && spans[k].first <= hi + 1; ++k) hi = std::max(hi, spans[k].second);
            float run = 0;
            // A solid colour at one coverage over one colour blends to one
            // colour: the inside of a fill is blended once per run.
            uint32_t lastCov = 256, lastIn = 0, lastOut = 0;
            for (int i = lo, end = std::min(hi + 1, iEnd); i < end; ++i) {
                run += m_diff[i];
                // Rounding of the partial widths may carry the sum slightly above 1; the cap keeps
                // cov within 255.
                float c = std::min(1.0f, run + m_cov[i]);
                if (c <= 0.002f) continue;
                int x = px0 + i;
                if (x < m_wx0) continue;
                // NOLINTNEXTLINE(bugprone-incorrect-roundings): c is positive; kept as every raster so far drew it.
                uint32_t cov = static_cast<uint32_t>(c * 255 + 0.5f);
                uint32_t& d = row[x];
                if (shade) {
                    plot(d, shade(x, y), cov);
                } else if (cov == lastCov && d == lastIn) {
                    d = lastOut;
                } else {
                    // lastIn has to be read before plot overwrites d. The starting lastCov of 256
                    // equals no real coverage, so a run's first pixel is blended here.
                    lastCov = cov;
                    lastIn = d;
                    plot(d, solid, cov);
                    lastOut = d;
                }
            }
            // Clears up to hi even where drawing stopped at iEnd, because columns past the window
            // were summed too. The next run starts at hi + 2 or later and keeps its sums.
            std::fill(m_cov.begin() + lo, m_cov.begin() + hi + 2, 0.f);
            std::fill(m_diff.begin() + lo, m_diff.begin() + hi + 2, 0.f);
        }
    }
}

void RenderTarget::fillPolygons(const std::vector<std::vector<Point>>& contours, uint32_t argb, FillRule rule) {
    std::vector<std::vector<Point>> dev;
    dev.reserve(contours.size());
    for (auto& c : contours) {
        std::vector<Point> d;
        d.reserve(c.size());
        for (auto& p : c) d.push_back(m_matrix.transformPoint(p));
        dev.push_back(std::move(d));
    }
    // The whole fill has one colour, so the colour transform is applied once here and not per
    // pixel.
    rasterize(dev, rule, nullptr, modulate(argb, m_color));
}

namespace {
// Takes a position in bitmap pixels, where pixel i spans i to i + 1. An empty bitmap gives
// transparent black.
uint32_t sampleBitmap(const BitmapData& bmp, double u, double v, bool repeat, bool smooth) {
    int w = bmp.width(), h = bmp.height();
    if (w == 0 || h == 0) return 0;
    auto wrap = [&](int i, int n) {
        // The remainder takes the sign of i in C++, hence the added n: -1 with n 4 gives 3, the
        // last pixel.
        if (repeat) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    const uint32_t* px = bmp.data();
    // Forces full alpha for a bitmap without transparency, whatever its stored top byte holds.
    uint32_t opaque = bmp.transparent() ? 0 : 0xFF000000u;
    if (!smooth) {
        int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
        if (!repeat && (x < 0 || y < 0 || x >= w || y >= h)) return 0;
        return px[size_t(wrap(y, h)) * w + wrap(x, w)] | opaque;
    }
    // Pixel centres lie at halves, so the shift makes x0 the centre to the left: u 2.75 gives x0 2
    // and fx 64, a quarter of the way to pixel 3. Without repeat, neighbours beyond the border
    // take the edge pixel.
    double fu = u - 0.5, fv = v - 0.5;
    int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
    uint32_t fx = static_cast<uint32_t>((fu - x0) * 256), fy = static_cast<uint32_t>((fv - y0) * 256);
    auto at = [&](int x, int y) { return px[size_t(wrap(y, h)) * w + wrap(x, w)] | opaque; };
    return pixel::bilinear(at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx, fy);
}
}  // namespace

void RenderTarget::fillPolygonsBitmap(const std::vector<std::vector<Point>>& contours, const BitmapData& bmp,
                                      const Matrix& bitmapMatrix, bool repeat, bool smooth) {
    std::vector<std::vector<Point>> dev;
    for (auto& c : contours) {
        std::vector<Point> d;
        for (auto& p : c) d.push_back(m_matrix.transformPoint(p));
        dev.push_back(std::move(d));
    }
    // Bitmap space goes to local and then to device; the inverse takes a device pixel back to the
    // bitmap.
    Matrix toTex = Matrix::product(bitmapMatrix, m_matrix).inverted();
    ColorTransform ct = m_color;
    rasterize(
        dev, FillRule::EvenOdd,
        [&](int x, int y) {
            Point t = toTex.transformPoint({x + 0.5, y + 0.5});
            return ct.apply(sampleBitmap(bmp, t.x, t.y, repeat, smooth));
        },
        0);
}

// Makes one quad per segment and fills them all in a single NonZero pass. The quads wind the same
// way, so where they overlap at corners they neither cancel out nor blend twice.
void RenderTarget::strokePolyline(const std::vector<Point>& pts, double thickness, uint32_t argb, bool closed) {
    if (pts.size() < 2) return;
    // Device-space width: at least a hairline.
    double scale = std::sqrt(std::abs(m_matrix.a * m_matrix.d - m_matrix.b * m_matrix.c));
    // The scale is the square root of the area factor, so uneven scaling is averaged: 2 across and
    // 8 down gives 4, and a thickness of 3 then has a half width of 6.
    double half = std::max(thickness * scale, 1.0) / 2;
    std::vector<Point> d;
    for (auto& p : pts) d.push_back(m_matrix.transformPoint(p));
    std::vector<std::vector<Point>> quads;
    for (size_t i = 1; i < d.size(); ++i) {
        Point a = d[i - 1], b = d[i];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Repeated points have no direction, and the divisions below would be by zero.
        if (len == 0) continue;
        double nx = -dy / len * half, ny = dx / len * half;
        // Square caps: extend by half the width so corners join.
        double ex = dx / len * half, ey = dy / len * half;
        bool capStart = closed || i > 1, capEnd = closed || i + 1 < d.size();
        (void)capStart;
        (void)capEnd;
        Point a2{a.x - ex, a.y - ey}, b2{b.x + ex, b.y + ey};
        quads.push_back(
            {{a2.x + nx, a2.y + ny}, {b2.x + nx, b2.y + ny}, {b2.x - nx, b2.y - ny}, {a2.x - nx, a2.y - ny}});
    }
    rasterize(quads, FillRule::NonZero, nullptr, modulate(argb, m_color));
}

void RenderTarget::drawBitmap(const BitmapData& bmp, bool smooth) {
    ColorTransform ct = m_color;
    bool saved = m_smoothing;
    // drawBitmapAt reads its sampling mode from this member, so it is set for one call and put
    // back.
    m_smoothing = smooth;
    drawBitmapAt(bmp, m_matrix, ct);
    m_smoothing = saved;
}

void RenderTarget::drawBitmapAt(const BitmapData& bmp, const Matrix& m, const ColorTransform& ct) {
    if (bmp.width() == 0 || bmp.height() == 0) return;
    Rectangle dev = m.transformRect(bmp.rect());
    int x0 = std::max(m_cx0, static_cast<int>(std::floor(dev.x)));
    int y0 = std::max(m_cy0, static_cast<int>(std::floor(dev.y)));
    int x1 = std::min(m_cx1, static_cast<int>(std::ceil(dev.right())));
    int y1 = std::min(m_cy1, static_cast<int>(std::ceil(dev.bottom())));
    if (x0 >= x1 || y0 >= y1) return;
    // As in rasterize, measured before the window narrows the range.
    if (m_measuring) return touched(x0, y0, x1, y1);
    // Each pixel is sampled on its own: the window only narrows the range.
    x0 = std::max(x0, m_wx0), y0 = std::max(y0, m_wy0);
    x1 = std::min(x1, m_wx1), y1 = std::min(y1, m_wy1);
    if (x0 >= x1 || y0 >= y1) return;
    BitmapData& dst = current();
    uint32_t* out = dst.data();
    const uint32_t* src = bmp.data();
    uint32_t opaque = bmp.transparent() ? 0 : 0xFF000000u;
    bool identityCt = ct.isIdentity();
    // Integer translation without scale: straight row copies with blending.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
        // Device column x reads source column x - ox. The range was cut to the bitmap's device
        // box, so the source index stays inside the bitmap.
        int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* s = src + size_t(y - oy) * bmp.width();
            uint32_t* d = out + size_t(y) * dst.width();
            for (int x = x0; x < x1; ++x) {
                uint32_t p = s[x - ox] | opaque;
                if (!identityCt) p = ct.apply(p);
                plot(d[x], p, 255);
            }
        }
        return;
    }
    // Works backwards from each device pixel's centre to the source, so scaling up leaves no gaps.
    Matrix inv = m.inverted();
    bool smooth = m_smoothing;
    for (int y = y0; y < y1; ++y) {
        uint32_t* d = out + size_t(y) * dst.width();
        for (int x = x0; x < x1; ++x) {
            Point t = inv.transformPoint({x + 0.5, y + 0.5});
            // A rotated bitmap does not fill its bounding box. The test drops the corners and
            // keeps the truncated indices below within range.
            if (t.x < 0 || t.y < 0 || t.x >= bmp.width() || t.y >= bmp.height()) continue;
            uint32_t p;
            if (smooth) {
                p = sampleBitmap(bmp, t.x, t.y, false, true);
            } else {
                p = src[size_t(t.y) * bmp.width() + size_t(t.x)] | opaque;
            }
            if (!identityCt) p = ct.apply(p);
            plot(d[x], p, 255);
        }
    }
}

// xs gives one pen position per code point and must be at least as long as cps.
void RenderTarget::drawGlyphs(const FontFace& face, double size, const std::vector<uint32_t>& cps,
                              const std::vector<double>& xs, double y, uint32_t argb) {
    uint32_t color = modulate(argb, m_color);
    const Matrix& m = m_matrix;
    // Only an unrotated, unmirrored matrix with equal scale both ways qualifies, as the glyph
    // pixels are then copied straight to the device.
    bool axisAligned = m.b == 0 && m.c == 0 && m.a > 0 && std::abs(m.a - m.d) < 1e-9;
    if (axisAligned) {
        // Glyphs rendered at device size: crisp text at any uniform scale.
        double ds = size * m.a;
        const int cx0 = std::max(m_cx0, m_wx0), cy0 = std::max(m_cy0, m_wy0);
        const int cx1 = std::min(m_cx1, m_wx1), cy1 = std::min(m_cy1, m_wy1);
        uint32_t* out = m_measuring ? nullptr : current().data();
        const size_t stride = static_cast<size_t>(current().width());
        for (size_t i = 0; i < cps.size(); ++i) {
            const FontFace::Glyph& g = face.glyph(cps[i], ds);
            Point pen = m.transformPoint({xs[i], y});
            // The pen snaps to whole pixels before the glyph's offsets apply: a pen y of 100.4
            // with top 9 puts the first row at 91.
            int gx = static_cast<int>(std::lround(pen.x)) + g.left;
            int gy = static_cast<int>(std::lround(pen.y)) - g.top;
            if (m_measuring) {
                const PixelRect box = PixelRect{gx, gy, gx + g.width, gy + g.height}.intersection(clipRect());
                if (!box.empty()) touched(box.x0, box.y0, box.x1, box.y1);
                continue;
            }
            for (int j = 0; j < g.height; ++j) {
                int yy = gy + j;
                if (yy < cy0 || yy >= cy1) continue;
                for (int k = 0; k < g.width; ++k) {
                    int xx = gx + k;
                    if (xx < cx0 || xx >= cx1) continue;
                    uint8_t c = g.coverage[size_t(j) * g.width + k];
                    if (c) plot(out[size_t(yy) * stride + xx], color, c);
                }
            }
        }
        return;
    }
    // Rotated or skewed: each glyph as a small bitmap through the matrix.
    for (size_t i = 0; i < cps.size(); ++i) {
        const FontFace::Glyph& g = face.glyph(cps[i], size);
        if (g.width == 0 || g.height == 0) continue;
        BitmapData tile(g.width, g.height, true, 0);
        for (int j = 0; j < g.height; ++j) {
            for (int k = 0; k < g.width; ++k) {
                uint32_t c = g.coverage[size_t(j) * g.width + k];
                // The coverage is scaled by the colour's alpha: 128 with coverage 128 gives 64.
                // Uncovered pixels keep the RGB with zero alpha.
                tile.data()[size_t(j) * g.width + k] = (((color >> 24) * c / 255) << 24) | (color & 0xFFFFFF);
            }
        }
        Matrix gm(1, 0, 0, 1, xs[i] + g.left, y - g.top);
        gm.concat(m);
        bool saved = m_smoothing;
        m_smoothing = true;
        // The tile already holds the modulated colour, so the identity transform is passed;
        // m_color would otherwise apply twice.
        drawBitmapAt(tile, gm, ColorTransform());
        m_smoothing = saved;
    }
}

}  // namespace platform
