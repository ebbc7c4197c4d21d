#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ProgrammingError.h"

namespace qrx {

/// Makes the objects of an ObjectPool.
template <class T>
class ObjectPoolFactory {
public:
    virtual ~ObjectPoolFactory() = default;
    virtual std::shared_ptr<T> create() = 0;
};

/// A ring of ready-made objects reused instead of created each time.
/// The objects held lie in consecutive slots from the take position up to
/// (not including) the give-back position; taking and giving back are O(1)
/// and create nothing unless a growable pool runs dry.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(bool grow = false) : _grow(grow) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void setFactory(std::shared_ptr<ObjectPoolFactory<T>> factory) { _factory = std::move(factory); }

    /// Rebuilds the pool with n new objects from the factory. Throws
    /// "nothing to instantiate." without one.
    void allocate(int n) { allocateWith(n, nullptr); }
    /// Same, making the factory one that creates `C` instances.
    template <class C = T>
    void allocateClass(int n) {
        allocateWith(n, std::make_shared<SimpleFactory<C>>());
    }

    /// Takes an object out. Throws "object pool exhausted." when every object
    /// is out and the pool may not grow, and "nothing to instantiate." when a
    /// growable pool has never been allocated (it has no size to grow by).
    std::shared_ptr<T> object() {
        if (_usageCount == _currSize) {
            if (!_grow) throw platform::ProgrammingError("object pool exhausted.");
            if (!_factory || _initSize < 1) throw platform::ProgrammingError("nothing to instantiate.");
            Node* first = nullptr;
            for (int i = 0; i < _initSize; ++i) {
                Node* nn = newNode(_factory->create());
                if (!first) first = nn;
                if (_tail) _tail->next = nn;
                _tail = nn;
                if (!_head) _head = nn;
            }
            _tail->next = _head;
            _currSize += _initSize;
            _emptyNode = _head;
            _allocNode = first;
        }
        auto o = std::move(_allocNode->data);
        _allocNode->data = nullptr;
        _allocNode = _allocNode->next;
        ++_usageCount;
        return o;
    }
    /// Gives an object back; dropped when nothing is out.
    void object(std::shared_ptr<T> o) {
        if (_usageCount <= 0) return;
        --_usageCount;
        _emptyNode->data = std::move(o);
        _emptyNode = _emptyNode->next;
    }

    int size() const { return _currSize; }
    int usageCount() const { return _usageCount; }
    int wasteCount() const { return _currSize - _usageCount; }

    /// Calls fn on every object held, from the head to the tail.
    void initialze(const std::function<void(T&)>& fn) {
        Node* n = _head;
        for (int i = 0; n && i < _currSize; ++i, n = n->next)
            if (n->data) fn(*n->data);
    }

    /// Gives memory back: shrinks a grown idle pool to its initial size, or
    /// keeps only the slots of the objects that are out (refilled up to the
    /// initial size with new objects).
    void purge() {
        if (_usageCount == 0) {
            if (_currSize == _initSize) return;
            std::vector<std::unique_ptr<Node>> keep;
            Node* n = _head;
            for (int i = 0; i < _initSize; ++i, n = n->next) keep.push_back(release(n));
            m_nodes = std::move(keep);
            relink();
            _allocNode = _emptyNode = _head;
            _currSize = _initSize;
            return;
        }
        std::vector<std::unique_ptr<Node>> keep;
        Node* n = _head;
        for (int i = 0; i < _currSize; ++i, n = n->next)
            if (!n->data) keep.push_back(release(n));
        m_nodes = std::move(keep);
        relink();
        _currSize = _usageCount = static_cast<int>(m_nodes.size());
        _allocNode = _emptyNode = _head;
        if (_currSize < _initSize) {
            Node* first = nullptr;
            for (int i = _currSize; i < _initSize; ++i) {
                Node* nn = newNode(_factory->create());
                if (!first) first = nn;
                _tail->next = nn;
                _tail = nn;
            }
            _tail->next = _head;
            _currSize = _initSize;
            _emptyNode = _head;
            _allocNode = first;
        }
    }

    /// Drops every slot and object; the factory stays.
    void deconstruct() {
        m_nodes.clear();
        _head = _tail = _emptyNode = _allocNode = nullptr;
        _initSize = _currSize = _usageCount = 0;
    }

private:
    struct Node {
        Node* next = nullptr;
        std::shared_ptr<T> data;
    };
    template <class C>
    struct SimpleFactory : ObjectPoolFactory<T> {
        std::shared_ptr<T> create() override { return std::make_shared<C>(); }
    };

    void allocateWith(int n, std::shared_ptr<ObjectPoolFactory<T>> f) {
        deconstruct();
        if (f) _factory = std::move(f);
        if (!_factory) throw platform::ProgrammingError("nothing to instantiate.");
        if (n < 1) n = 1;
        _initSize = _currSize = n;
        // The first slot made is the tail; each later one goes in front of the head.
        for (int i = 0; i < n; ++i) {
            Node* nn = newNode(_factory->create());
            if (!_tail) {
                _tail = _head = nn;
            } else {
                nn->next = _head;
                _head = nn;
            }
        }
        _emptyNode = _allocNode = _head;
        _tail->next = _head;
    }
    Node* newNode(std::shared_ptr<T> d) {
        m_nodes.push_back(std::make_unique<Node>());
        m_nodes.back()->data = std::move(d);
        return m_nodes.back().get();
    }
    std::unique_ptr<Node> release(Node* n) {
        for (auto& p : m_nodes)
            if (p.get() == n) return std::move(p);
        return nullptr;
    }
    // m_nodes holds the slots in ring order after a purge.
    void relink() {
        for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->next = m_nodes[(i + 1) % m_nodes.size()].get();
        _head = m_nodes.empty() ? nullptr : m_nodes.front().get();
        _tail = m_nodes.empty() ? nullptr : m_nodes.back().get();
    }

    std::shared_ptr<ObjectPoolFactory<T>> _factory;
    int _initSize = 0;
    int _currSize = 0;
    int _usageCount = 0;
    bool _grow;
    Node* _head = nullptr;
    Node* _tail = nullptr;
    Node* _emptyNode = nullptr;
    Node* _allocNode = nullptr;
    std::vector<std::unique_ptr<Node>> m_nodes;  // ownership only
};

}  // namespace qrx
