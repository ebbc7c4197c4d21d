#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/ArtPackage.h"
#include "platform/core/Result.h"
#include "platform/core/Singleton.h"
#include "platform/display/Graphics.h"

namespace platform {

class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
struct ConstructionRequest;
struct TimelinePlacement;

/// The loaded art packages, process wide, and the builder that turns their
/// symbols into display objects.
///
/// Construction order (what the toolkit relies on): a symbol's children are
/// made bottom first; each is attached to the object with its name and
/// transform before its own constructor body runs, and the object's own
/// constructor body runs last (see ConstructionRequest). A symbol's class
/// comes from SymbolRegistry; without one it is a Sprite, MovieClip or Shape.
class ArtLibrary : public Singleton<ArtLibrary> {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    /// Parses and adds a package under `url` (its load address; imports in
    /// other packages name it by this or by its file name). Embedded fonts are
    /// registered. A bad package is a failed result and changes nothing.
    Status load(const std::string& url, const std::vector<unsigned char>& bytes);
    void add(const std::string& url, std::shared_ptr<const ArtPackage> package);
    bool has(const std::string& url) const;
    std::shared_ptr<const ArtPackage> package(const std::string& url) const;
    void unload(const std::string& url);

    /// A factory for a symbol name or a linkage class name found in the loaded
    /// packages, or for a class registered without art; null when unknown.
    Factory getDefinition(const std::string& name) const;
    bool hasDefinition(const std::string& name) const { return getDefinition(name) != nullptr; }
    /// Builds the symbol (or the symbol whose class is `name`). Null when unknown.
    std::shared_ptr<DisplayObject> create(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    /// A bitmap of a loaded package, decoded once.
    std::shared_ptr<BitmapData> getBitmapData(const std::string& name) const;

    struct Located {
        std::shared_ptr<const ArtPackage> package;
        const ArtPackage::Symbol* symbol = nullptr;
    };
    /// Finds a symbol by name, then by class, in load order; follows `from`'s imports first.
    Located locate(const std::string& name, const ArtPackage* from = nullptr) const;

    /// Builds one child of a symbol into `parent` at `index` (timeline use);
    /// `placed`, when given, is the frame's placement and wins over the child's own.
    std::shared_ptr<DisplayObject> buildChild(DisplayObjectContainer& parent,
                                              const std::shared_ptr<const ArtPackage>& pkg,
                                              const ArtPackage::Child& child, int index,
                                              const TimelinePlacement* placed = nullptr) const;

private:
    std::shared_ptr<DisplayObject> buildSymbol(const Located& at, ConstructionRequest req, int index) const;
    /// Draws `ops` (of `pkg`) into `g`. A fresh drawing is a copy of the ops'
    /// drawing made once, which shares its paths.
    void drawInto(Graphics& g, const std::shared_ptr<const ArtPackage>& pkg,
                  const std::vector<ArtPackage::GraphicsOp>& ops) const;

    struct Drawn {
        /// The package the ops belong to: a new package at the same address is not it.
        std::weak_ptr<const ArtPackage> package;
        Graphics graphics;
    };

    std::vector<std::pair<std::string, std::shared_ptr<const ArtPackage>>> m_packages;
    mutable std::map<std::string, std::shared_ptr<BitmapData>> m_bitmaps;
    mutable std::map<const ArtPackage::Symbol*, std::shared_ptr<const class ArtTimeline>> m_timelines;
    mutable std::map<const std::vector<ArtPackage::GraphicsOp>*, Drawn> m_drawn;
};

}  // namespace platform
