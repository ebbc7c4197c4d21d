/*
 * Keeps values in a chain of shared nodes and offers a forward iterator over it. Each edit has to
 * keep the head, the tail and the count in step, and an empty list has both ends null. Iterators
 * hold the nodes themselves, so a node stays alive under an iterator after its removal, but its
 * value has by then been moved out to the caller of the removal.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qrx {

template <class T>
class LinkedList;

/// Forward iterator over a LinkedList.
template <class T>
class Iterator {
public:
    virtual ~Iterator() = default;
    virtual bool hasNext() const = 0;
    /// The current value, then moves on; none at the end.
    virtual std::optional<T> next() = 0;
    /// The value `next` returns next, or none at the end.
    virtual std::optional<T> current() const = 0;
    virtual void reset() = 0;
    virtual uint32_t currentIndex() const = 0;
};

/// A doubly linked list. Nodes are owned forward (shared), backward links are weak.
template <class T>
class LinkedList {
    struct ListNode {
        T data;
        std::shared_ptr<ListNode> next;
        std::weak_ptr<ListNode> prev;
    };
    using NodePtr = std::shared_ptr<ListNode>;

public:
    // insert compares against this count to recognise an append, so it must match the number of
    // nodes exactly.
    uint32_t m_size = 0;

    LinkedList() = default;
    // A memberwise copy would share the nodes, and edits through one list would leave the other's
    // ends and count wrong.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() {
        // Unlink iteratively so a long list does not recurse in its destructor.
        while (m_head) m_head = std::exchange(m_head->next, nullptr);
    }

    void add(T value) {
        auto n = std::make_shared<ListNode>(ListNode{std::move(value), nullptr, {}});
        if (!m_tail) {
            m_head = m_tail = n;
        } else {
            n->prev = m_tail;
            m_tail->next = n;
            m_tail = n;
        }
        ++m_size;
    }
    /// Inserts before the value at `index`; index == size appends; beyond, nothing.
    void insert(T value, uint32_t index = 0) {
        // Covers the empty list and the new last node, which is why the loop below never has to
        // touch m_tail.
        if (index == m_size) {
            add(std::move(value));
            return;
        }
        uint32_t i = 0;
        for (NodePtr n = m_head; n; n = n->next, ++i) {
            if (i != index) continue;
            // The new node copies n->prev before that link is redirected to it. Inserting X at 1
            // into A, B stops at B and gives A, X, B. An index past the size runs off the end and
            // drops the value.
            auto nn = std::make_shared<ListNode>(ListNode{std::move(value), n, n->prev});
            if (auto p = n->prev.lock()) p->next = nn;
            n->prev = nn;
            if (n == m_head) m_head = nn;
            ++m_size;
            return;
        }
    }
    std::optional<T> shift() {
        if (!m_head) return std::nullopt;
        NodePtr n = m_head;
        m_head = n->next;
        if (m_head) m_head->prev.reset();
        // A tail left on the removed node would make the next add append to a node outside the
        // list.
        if (!m_head) m_tail = nullptr;
        --m_size;
        return std::move(n->data);
    }
    std::optional<T> pop() {
        if (!m_tail) return std::nullopt;
        NodePtr n = m_tail;
        m_tail = n->prev.lock();
        if (m_tail) m_tail->next = nullptr;
        --m_size;
        // With one node left, head and tail are already the same; with none left, this clears the
        // head.
        if (m_size <= 1) m_head = m_tail;
        return std::move(n->data);
    }
    /// Removes the first node equal to `value`.
    std::optional<T> remove(const T& value) {
        for (NodePtr n = m_head; n; n = n->next)
            if (n->data == value) return unlink(n);
        return std::nullopt;
    }
    std::optional<T> removeAtIndex(uint32_t index) {
        NodePtr n = nodeAt(index);
        if (!n) return std::nullopt;
        return unlink(n);
    }
    std::optional<T> getAtIndex(uint32_t index) const {
        NodePtr n = nodeAt(index);
        if (!n) return std::nullopt;
        return n->data;
    }
    void forEach(const std::function<void(const T&)>& fn) const {
        // The step to the next node is taken after fn returns. A removed node keeps its forward
        // link, so the walk goes on even if fn removes the current value.
        for (NodePtr n = m_head; n; n = n->next) fn(n->data);
    }
    bool isEmpty() const { return m_size == 0; }
    uint32_t size() const { return m_size; }

    class ListIterator : public Iterator<T> {
    public:
        explicit ListIterator(const LinkedList* list) : m_list(list) { reset(); }
        bool hasNext() const override { return m_current != nullptr; }
        std::optional<T> next() override {
            if (!m_current) return std::nullopt;
            // The value is copied before stepping on, since the step may release the last hold on
            // a node already removed from the list.
            T v = m_current->data;
            m_current = m_current->next;
            ++m_idx;
            return v;
        }
        std::optional<T> current() const override {
            if (!m_current) return std::nullopt;
            return m_current->data;
        }
        void reset() override {
            // Reads the list's head afresh, so values added in front since the last reset are
            // included.
            m_head = m_list->m_head;
            m_current = m_head;
            m_idx = 0;
        }
        uint32_t currentIndex() const override { return m_idx; }

    private:
        const LinkedList* m_list;
        NodePtr m_head;
        NodePtr m_current;
        uint32_t m_idx = 0;
    };
    /// A new iterator at the head. It must not outlive the list.
    std::unique_ptr<Iterator<T>> iterator() const { return std::make_unique<ListIterator>(this); }

private:
    // Walks from the head, so the cost grows with the index. An index at or past the size gives
    // null, which the callers turn into an empty result.
    NodePtr nodeAt(uint32_t index) const {
        uint32_t i = 0;
        for (NodePtr n = m_head; n; n = n->next, ++i)
            if (i == index) return n;
        return nullptr;
    }
    // n must be the caller's own pointer, not a reference to m_head or to a node's link: those are
    // reassigned here, and n would change before its data is returned.
    std::optional<T> unlink(const NodePtr& n) {
        NodePtr p = n->prev.lock();
        NodePtr nx = n->next;
        if (p) p->next = nx;
        if (nx) nx->prev = p;
        if (n == m_head) m_head = nx;
        if (n == m_tail) m_tail = p;
        --m_size;
        return std::move(n->data);
    }

    NodePtr m_head;
    NodePtr m_tail;
};

}  // namespace qrx
