/*
 * Builds display objects from parsed art packages. load parses a package and add stores it under
 * its URL; create finds a symbol by name or class and runs buildSymbol. That method and buildChild
 * call each other down the tree of nested symbols, handing each object to constructArtObject with
 * a request for its placement and content. Decoded bitmaps, finished drawings and clip timelines
 * are cached on first use, even from const methods, and unload must drop them with their package.
 * Packages are searched in the order they were added, so the first match wins.
 */
#include "platform/art/ArtLibrary.h"

#include <algorithm>

#include "platform/art/SymbolRegistry.h"
#include "platform/core/ErrorSink.h"
#include "platform/display/ArtConstruction.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ClipTimeline.h"
#include "platform/display/Font.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {

/// Nesting guard: a symbol that contains itself would never finish.
constexpr int kMaxDepth = 64;
// The number of buildSymbol calls now open on this thread.
thread_local int t_depth = 0;

// Counts down in its destructor, so each way out of buildSymbol, an exception included, restores
// the depth.
struct DepthScope {
    DepthScope() { ++t_depth; }
    ~DepthScope() { --t_depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

// The query goes first, so a slash inside it is not taken for a path separator:
// "ui/panel.art?v=1/2" gives "panel.art".
std::string baseName(const std::string& url) {
    std::string s = url;
    if (auto q = s.find_first_of("?#"); q != std::string::npos) s = s.substr(0, q);
    if (auto sl = s.find_last_of("/\\"); sl != std::string::npos) s = s.substr(sl + 1);
    return s;
}

// Replays a recorded list of drawing steps in order. Step names not listed here are skipped.
void applyGraphics(Graphics& g, const std::vector<ArtPackage::GraphicsOp>& ops, const ArtLibrary& lib) {
    for (auto& o : ops) {
        const auto& a = o.args;
        auto arg = [&](size_t i, double def) { return i < a.size() ? a[i] : def; };
        if (o.op == "beginFill") {
            g.beginFill(o.color, o.alpha);
        } else if (o.op == "beginBitmapFill") {
            auto bmp = lib.getBitmapData(o.bitmap);
            if (bmp) {
                g.beginBitmapFill(bmp, a.size() >= 6 ? Matrix(a[0], a[1], a[2], a[3], a[4], a[5]) : Matrix());
            } else {
                // A bitmap that cannot be had gives an invisible fill, so the outlines that follow
                // are still drawn.
                g.beginFill(0, 0);
            }
        } else if (o.op == "endFill") {
            g.endFill();
        } else if (o.op == "lineStyle") {
            g.lineStyle(arg(0, -1), o.color, o.alpha);
        } else if (o.op == "clear") {
            g.clear();
        } else if (o.op == "moveTo") {
            g.moveTo(a[0], a[1]);
        } else if (o.op == "lineTo") {
            g.lineTo(a[0], a[1]);
        } else if (o.op == "curveTo") {
            g.curveTo(a[0], a[1], a[2], a[3]);
        } else if (o.op == "rect") {
            g.drawRect(a[0], a[1], a[2], a[3]);
        } else if (o.op == "roundRect") {
            g.drawRoundRect(a[0], a[1], a[2], a[3], a[4], arg(5, -1));
        } else if (o.op == "circle") {
            g.drawCircle(a[0], a[1], a[2]);
        } else if (o.op == "ellipse") {
            g.drawEllipse(a[0], a[1], a[2], a[3]);
        }
    }
    // Closes a fill that the list left open.
    g.endFill();
}

// With a timeline placement, name, matrix, alpha and visibility all come from it and none from the
// child.
ConstructionRequest placementRequest(DisplayObjectContainer* parent, const ArtPackage::Child& c,
                                     const TimelinePlacement* placed) {
    ConstructionRequest r;
    r.parent = parent;
    r.name = placed ? placed->name : c.name;
    r.matrix = placed ? placed->matrix : c.matrix;
    r.alpha = placed ? placed->alpha : c.alpha;
    r.visible = placed ? placed->visible : c.visible;
    return r;
}

}  // namespace

/// A clip symbol's frames.
class ArtTimeline : public ClipTimeline {
public:
    // Splits each frame's children into placements, kept per frame, and definitions, kept per id.
    // The definitions are pointers into the symbol, so sym must belong to pkg, which this object
    // keeps alive.
    ArtTimeline(std::shared_ptr<const ArtPackage> pkg, const ArtPackage::Symbol& sym) : m_pkg(std::move(pkg)) {
        for (auto& [name, frame] : sym.labels) m_labels.push_back({name, frame});
        std::stable_sort(m_labels.begin(), m_labels.end(),
                         [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
        for (auto& f : sym.frames) {
            std::vector<TimelinePlacement> ps;
            for (auto& c : f) {
                TimelinePlacement p;
                p.key = c.id;
                p.name = c.name;
                p.matrix = c.matrix;
                p.alpha = c.alpha;
                p.visible = c.visible;
                ps.push_back(std::move(p));
                // emplace keeps the first child seen with an id. Later frames that repeat the id
                // add only their own placement.
                m_defs.emplace(c.id, &c);
            }
            m_frames.push_back(std::move(ps));
        }
    }
    int totalFrames() const override { return static_cast<int>(m_frames.size()); }
    const std::vector<FrameLabel>& labels() const override { return m_labels; }
    // Frame numbers start at 1 and are clamped: with 10 frames, 0 gives the first and 99 the last.
    // The timeline needs at least one frame.
    const std::vector<TimelinePlacement>& frame(int f) const override {
        return m_frames[static_cast<size_t>(std::clamp(f, 1, totalFrames()) - 1)];
    }
    std::shared_ptr<DisplayObject> instantiate(DisplayObjectContainer& clip, const TimelinePlacement& p,
                                               int index) const override {
        auto it = m_defs.find(p.key);
        if (it == m_defs.end()) return nullptr;
        // The frame's placement wins over the first occurrence's. The library
        // of the day: clips may outlive a library reset.
        return ArtLibrary::getInstance().buildChild(clip, m_pkg, *it->second, index, &p);
    }

private:
    std::shared_ptr<const ArtPackage> m_pkg;
    std::vector<FrameLabel> m_labels;
    std::vector<std::vector<TimelinePlacement>> m_frames;
    std::map<uint32_t, const ArtPackage::Child*> m_defs;
};

Status ArtLibrary::load(const std::string& url, const std::vector<unsigned char>& bytes) {
    // Parsing comes before any change, so bytes that fail to parse leave fonts and packages as
    // they were.
    auto parsed = ArtPackage::parse(bytes);
    if (!parsed) return Status(parsed.error());
    auto pkg = std::make_shared<const ArtPackage>(std::move(parsed).value());
    for (auto& f : pkg->fonts) {
        Font::registerFontData(f.name, f.file(), pkg, static_cast<Font::Style>(f.style), f.className);
    }
    add(url, pkg);
    return {};
}

// Dropping the old entry first keeps one package per URL. A package added again moves to the end
// of the search order.
void ArtLibrary::add(const std::string& url, std::shared_ptr<const ArtPackage> package) {
    unload(url);
    m_packages.emplace_back(url, std::move(package));
}

bool ArtLibrary::has(const std::string& url) const { return package(url) != nullptr; }

// An exact URL wins over a matching file name, whatever the order of adding. Only when no URL is
// equal does "b/x.art" find a package stored as "a/x.art".
std::shared_ptr<const ArtPackage> ArtLibrary::package(const std::string& url) const {
    for (auto& [u, p] : m_packages) {
        if (u == url) return p;
    }
    std::string b = baseName(url);
    for (auto& [u, p] : m_packages) {
        if (baseName(u) == b) return p;
    }
    return nullptr;
}

// Takes exact URLs only, without the file name match that package() falls back on, so add cannot
// push out a package that merely shares a file name.
void ArtLibrary::unload(const std::string& url) {
    for (auto it = m_packages.begin(); it != m_packages.end(); ++it) {
        if (it->first != url) continue;
        // The timeline keys are addresses of this package's symbols, so they must go while the
        // package can still be read.
        for (auto& s : it->second->symbols) m_timelines.erase(&s);
        m_packages.erase(it);
        // Cached bitmaps are keyed by name alone, without their package, so the whole cache is
        // emptied.
        m_bitmaps.clear();
        // Drawings hold the bitmaps of their fills.
        m_drawn.clear();
        return;
    }
}

// Searches from near to far: the asking package, the imports it declares, the symbol names of all
// packages, and last their class names. A symbol name in the last package therefore beats a class
// name in the first. A package that is no longer stored is skipped by the first step, but its
// imports are still read, so the caller must keep it alive.
ArtLibrary::Located ArtLibrary::locate(const std::string& name, const ArtPackage* from) const {
    if (from) {
        for (auto& [u, p] : m_packages) {
            if (p.get() != from) continue;
            if (auto* s = p->findSymbol(name)) return {p, s};
        }
        for (auto& imp : from->imports) {
            for (auto& e : imp.symbols) {
                if (e.second != name) continue;
                if (auto p = package(imp.url)) {
                    if (auto* s = p->findSymbol(name)) return {p, s};
                }
            }
        }
    }
    for (auto& [u, p] : m_packages) {
        if (auto* s = p->findSymbol(name)) return {p, s};
    }
    for (auto& [u, p] : m_packages) {
        if (auto* s = p->findByClass(name)) return {p, s};
    }
    return {};
}

ArtLibrary::Factory ArtLibrary::getDefinition(const std::string& name) const {
    Located at = locate(name);
    if (at.symbol) {
        // The captured copy shares ownership of the package, so the factory still has its symbol
        // after an unload. The library itself must outlive the factory.
        return [this, at] { return buildSymbol(at, ConstructionRequest{}, -1); };
    }
    // Reached only when no package has the name, so a package symbol hides a registered factory of
    // the same name.
    if (auto f = SymbolRegistry::getInstance().find(name)) return f;
    return nullptr;
}

std::shared_ptr<DisplayObject> ArtLibrary::create(const std::string& name) const {
    auto f = getDefinition(name);
    return f ? f() : nullptr;
}

// Successes are cached but failures are not: a bitmap that cannot be decoded is reported at each
// request. Such a failure also ends the search, without trying later packages that hold the same
// name.
std::shared_ptr<BitmapData> ArtLibrary::getBitmapData(const std::string& name) const {
    if (auto it = m_bitmaps.find(name); it != m_bitmaps.end()) return it->second;
    for (auto& [u, p] : m_packages) {
        auto b = p->bitmaps.find(name);
        if (b == p->bitmaps.end()) continue;
        auto decoded = BitmapData::decode(b->second);
        if (!decoded) {
            ErrorSink::report("art", "bitmap \"" + name + "\": " + decoded.error().message);
            return nullptr;
        }
        m_bitmaps[name] = decoded.value();
        return decoded.value();
    }
    return nullptr;
}

void ArtLibrary::drawInto(Graphics& g, const std::shared_ptr<const ArtPackage>& pkg,
                          const std::vector<ArtPackage::GraphicsOp>& ops) const {
    // The assignment at the end would replace drawing already present, so only a pristine target
    // takes the cached copy. For others the steps are replayed.
    if (!g.pristine()) return applyGraphics(g, ops, *this);
    auto& d = m_drawn[&ops];
    // The key is the address of the step list, which may be reused once a package is gone. The
    // weak pointer then no longer matches and the drawing is made anew. Without a package there is
    // nothing to compare, so it is redrawn each time.
    if (d.package.lock() != pkg || !pkg) {
        d.package = pkg;
        d.graphics = Graphics();
        applyGraphics(d.graphics, ops, *this);
        // Measured once here rather than in every copy.
        d.graphics.bounds(false);
        d.graphics.bounds(true);
    }
    g = d.graphics;
    DisplayObject::touchDisplay();
}

std::shared_ptr<DisplayObject> ArtLibrary::buildSymbol(const Located& at, ConstructionRequest req, int index) const {
    // With 64 symbols open, the next one is reported and left out, which ends endless nesting.
    if (t_depth >= kMaxDepth) {
        ErrorSink::report("art", "symbol \"" + at.symbol->name + "\" nests too deep (does it contain itself?)");
        return nullptr;
    }
    DepthScope depth;
    const ArtPackage::Symbol& sym = *at.symbol;
    auto pkg = at.package;

    SymbolRegistry::Factory factory;
    // A class name without a registered factory is no error: the symbol becomes a plain Shape,
    // MovieClip or Sprite.
    if (!sym.className.empty()) factory = SymbolRegistry::getInstance().find(sym.className);
    if (sym.kind == "shape") {
        auto custom = factory;
        // The callback refers to the local pkg, so constructArtObject must run it before
        // returning.
        return constructArtObject(
            req,
            [this, &sym, &pkg, custom] {
                auto obj = custom ? custom() : std::make_shared<Shape>();
                // A registered class that does not derive from Shape is still used, but gets no
                // drawing.
                if (auto* s = dynamic_cast<Shape*>(obj.get())) drawInto(s->graphics(), pkg, sym.graphics);
                return obj;
            },
            index);
    }
    if (!factory) {
        if (sym.kind == "movieclip") {
            factory = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<MovieClip>()); };
        } else {
            factory = [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<Sprite>()); };
        }
    }
    if (!sym.graphics.empty()) {
        req.content = [this, &sym, pkg](DisplayObject& o) {
            if (auto* s = dynamic_cast<Sprite*>(&o)) drawInto(s->graphics(), pkg, sym.graphics);
        };
    }
    // Builds the first frame only; objects of later frames come from ArtTimeline::instantiate. A
    // symbol that is not a shape must therefore have at least one frame.
    req.children = [this, pkg, &sym](DisplayObjectContainer& c) {
        for (auto& child : sym.frames.front()) buildChild(c, pkg, child, -1);
    };
    if (sym.kind == "movieclip") {
        // One timeline serves all clips of the symbol, so the frame tables are built once.
        auto& tl = m_timelines[&sym];
        if (!tl) tl = std::make_shared<ArtTimeline>(pkg, sym);
        req.timeline = tl;
    }
    return constructArtObject(std::move(req), factory, index);
}

// Makes one child of any kind. Placement is settled first, so each branch supplies only the
// content. A null placed means the child's own placement is used.
std::shared_ptr<DisplayObject> ArtLibrary::buildChild(DisplayObjectContainer& parent,
                                                      const std::shared_ptr<const ArtPackage>& pkg,
                                                      const ArtPackage::Child& c, int index,
                                                      const TimelinePlacement* placed) const {
    ConstructionRequest req = placementRequest(&parent, c, placed);
    switch (c.kind) {
        case ArtPackage::ChildKind::Symbol: {
            // Passing the child's package makes its own symbols win over equal names elsewhere.
            Located at = locate(c.symbol, pkg.get());
            if (!at.symbol) {
                ErrorSink::report("art", "symbol \"" + c.symbol + "\" is not loaded");
                return nullptr;
            }
            return buildSymbol(at, std::move(req), index);
        }
        case ArtPackage::ChildKind::Shape:
            return constructArtObject(
                req,
                [this, &c, &pkg] {
                    auto s = std::make_shared<Shape>();
                    drawInto(s->graphics(), pkg, c.graphics);
                    return s;
                },
                index);
        case ArtPackage::ChildKind::Bitmap:
            return constructArtObject(
                req,
                [this, &c] {
                    // The bitmap may be null here; the child is made all the same, so its place
                    // and name are kept.
                    return std::make_shared<Bitmap>(getBitmapData(c.bitmap), PixelSnapping::AUTO, c.smoothing);
                },
                index);
        case ArtPackage::ChildKind::Text:
            return constructArtObject(
                req,
                [&c] {
                    // The order counts: size and format are in place before the text is set, and
                    // automatic sizing comes last, when the text is final.
                    auto t = std::make_shared<TextField>();
                    t->setWidth(c.width);
                    t->setHeight(c.height);
                    t->setDefaultTextFormat(c.format);
                    t->setMultiline(c.multiline);
                    t->setWordWrap(c.wordWrap);
                    t->setEmbedFonts(c.embedFonts);
                    t->setSelectable(c.selectable);
                    if (c.html) {
                        t->setHtmlText(c.text);
                    } else {
                        t->setText(c.text);
                    }
                    t->setAutoSize(c.autoSize);
                    return t;
                },
                index);
    }
    return nullptr;
}

}  // namespace platform
