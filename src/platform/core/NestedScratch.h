#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

/// Scratch lists for a call that may run again from inside itself (a
/// listener that dispatches another event): each nesting level has a
/// `Scratch` of its own, kept from one call to the next, so a warm call
/// allocates nothing. `Scratch::clear()` runs when the level is left. One set
/// per thread and per `Scratch` type.
template <class Scratch>
class NestedScratch {
public:
    NestedScratch() : m_level(depth()++) {
        auto& levels = all();
        if (levels.size() <= m_level) levels.push_back(std::make_unique<Scratch>());
        m_scratch = levels[m_level].get();
    }
    ~NestedScratch() {
        m_scratch->clear();
        --depth();
    }
    NestedScratch(const NestedScratch&) = delete;
    NestedScratch& operator=(const NestedScratch&) = delete;

    Scratch& operator*() const { return *m_scratch; }
    Scratch* operator->() const { return m_scratch; }
    /// The scratch of the innermost level now running (there must be one).
    static Scratch& innermost() { return *all()[depth() - 1]; }

private:
    static size_t& depth() {
        thread_local size_t d = 0;
        return d;
    }
    static std::vector<std::unique_ptr<Scratch>>& all() {
        thread_local std::vector<std::unique_ptr<Scratch>> levels;
        return levels;
    }
    size_t m_level;
    Scratch* m_scratch;
};

}  // namespace platform
