#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// Allocates as std::allocator does, but an element made without a value
/// (what `resize(n)` and a vector of `n` ask for) keeps whatever the memory
/// holds instead of being zeroed: for buffers a decoder writes in full before
/// anyone reads them, where zeroing first only touches every page twice.
/// Giving a value (`resize(n, 0)`) fills as usual.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    static_assert(std::is_trivially_default_constructible_v<T>, "only for plain values");
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

/// Straight 0xAARRGGBB words, row-major: the pixels of a bitmap and of the
/// textures that share them. A store sized without a value is not zeroed:
/// whoever sizes it that way writes every word before it is read.
using PixelStore = std::vector<uint32_t, UninitialisedAllocator<uint32_t>>;

}  // namespace platform
