#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <span>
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

/// The pixels a bitmap and the textures made from it share. They can come
/// still encoded (our own package's art): the decoder then runs the first
/// time anyone reads or writes them, so pixels nothing ever reads (a run
/// with no screen to upload them to) are never inflated into fresh memory.
/// Every access goes through `pixels()`; the size is known from the start.
class SharedPixels {
public:
    /// Gives exactly the promised number of words.
    using Decoder = std::function<PixelStore()>;
    SharedPixels() = default;
    explicit SharedPixels(PixelStore px) : m_px(std::move(px)), m_size(m_px.size()) {}
    /// `size` words that `decode` gives when they are first asked for.
    SharedPixels(size_t size, Decoder decode) : m_size(size), m_decode(std::move(decode)), m_pending(true) {}
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;

    size_t size() const { return m_size; }
    /// Whether the decoder has yet to run.
    bool pending() const { return m_pending.load(std::memory_order_acquire); }
    std::span<const uint32_t> pixels() const {
        if (pending()) [[unlikely]]
            decodeNow();
        return {m_px.data(), m_size};
    }
    std::span<uint32_t> pixels() {
        if (pending()) [[unlikely]]
            decodeNow();
        return {m_px.data(), m_size};
    }
    const uint32_t* data() const { return pixels().data(); }
    uint32_t* data() { return pixels().data(); }

private:
    void decodeNow() const {
        std::call_once(m_once, [this] {
            PixelStore px = m_decode();
            px.resize(m_size, 0);  // a decoder that broke its promise still leaves no word unwritten
            m_px = std::move(px);
            m_decode = nullptr;  // and whatever it kept (the encoded bytes) with it
            m_pending.store(false, std::memory_order_release);
        });
    }

    mutable PixelStore m_px;
    size_t m_size = 0;
    mutable Decoder m_decode;
    mutable std::atomic<bool> m_pending{false};
    mutable std::once_flag m_once;
};

}  // namespace platform
