#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace qrx {

/// A binary heap over an array, ordered by a comparison that is negative
/// when its first argument belongs nearer the top. Equal elements never
/// move, and between equal children the left one wins.
template <class T>
class BinaryHeap {
public:
    using Compare = std::function<double(const T&, const T&)>;
    explicit BinaryHeap(Compare compare, size_t reserve = 0) : m_compare(std::move(compare)) {
        m_items.reserve(reserve);
    }

    void push(T item) {
        m_items.push_back(std::move(item));
        bubbleUp(m_items.size() - 1);
    }
    /// Removes and returns the top element (the heap must not be empty).
    T pop() {
        T top = std::move(m_items.front());
        T last = std::move(m_items.back());
        m_items.pop_back();
        if (!m_items.empty()) {
            m_items.front() = std::move(last);
            sinkDown(0);
        }
        return top;
    }
    const T& peek() const { return m_items.front(); }
    /// Puts `item` in place of the top and sinks it (the heap must not be empty).
    void replaceTop(T item) {
        m_items.front() = std::move(item);
        sinkDown(0);
    }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::vector<T>& items() const { return m_items; }

private:
    void bubbleUp(size_t i) {
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (!(m_compare(m_items[i], m_items[parent]) < 0)) break;
            std::swap(m_items[i], m_items[parent]);
            i = parent;
        }
    }
    void sinkDown(size_t i) {
        const size_t n = m_items.size();
        for (;;) {
            size_t best = i;
            const size_t left = 2 * i + 1, right = 2 * i + 2;
            if (left < n && m_compare(m_items[left], m_items[best]) < 0) best = left;
            if (right < n && m_compare(m_items[right], m_items[best]) < 0) best = right;
            if (best == i) return;
            std::swap(m_items[i], m_items[best]);
            i = best;
        }
    }
    Compare m_compare;
    std::vector<T> m_items;
};

}  // namespace qrx
