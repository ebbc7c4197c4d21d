#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace platform {

/// Handle to one listener of an EventDispatcher or Signal. Copyable;
/// disconnect() is idempotent and safe after the source is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<std::function<void()>> disconnector) : m_disc(std::move(disconnector)) {}
    void disconnect() {
        if (auto d = m_disc.lock()) {
            auto fn = *d;
            m_disc.reset();
            if (fn) fn();
        }
    }
    /// True while the listener is registered and its source alive.
    bool connected() const { return !m_disc.expired(); }

private:
    std::weak_ptr<std::function<void()>> m_disc;
};

/// Disconnects in its destructor: members of this type end lapsed listeners.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_c(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : m_c(std::exchange(o.m_c, Connection())) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            m_c.disconnect();
            m_c = std::exchange(o.m_c, Connection());
        }
        return *this;
    }
    ScopedConnection& operator=(Connection c) {
        m_c.disconnect();
        m_c = std::move(c);
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_c.disconnect(); }
    void disconnect() { m_c.disconnect(); }
    bool connected() const { return m_c.connected(); }
    Connection release() { return std::exchange(m_c, Connection()); }

private:
    Connection m_c;
};

/// Several scoped connections owned together (one per object usually).
class ConnectionBag {
public:
    void add(Connection c) { m_list.emplace_back(std::move(c)); }
    ConnectionBag& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { m_list.clear(); }
    size_t size() const { return m_list.size(); }

private:
    std::vector<ScopedConnection> m_list;
};

}  // namespace platform
