#pragma once
#include <optional>
#include <string>

namespace engine {

/// A text path "component.member". Setting it splits at every "."; the
/// first piece names the component, the second the member, further pieces
/// are dropped. A reference made without a path holds none.
class PathReference {
public:
    PathReference() = default;
    explicit PathReference(std::string path) { setPath(std::move(path)); }

    bool hasPath() const { return m_path.has_value(); }
    const std::string& path() const { return m_path ? *m_path : empty(); }
    void setPath(std::string path);
    const std::string& parent() const { return m_parent ? *m_parent : empty(); }
    /// The member's name; none for a path without ".".
    const std::optional<std::string>& member() const { return m_member; }
    std::string toString() const { return path(); }

private:
    static const std::string& empty() {
        static const std::string e;
        return e;
    }
    std::optional<std::string> m_path, m_parent, m_member;
};

/// A path to a component's property.
class PropertyReference : public PathReference {
public:
    using PathReference::PathReference;
    const std::string& property() const { return path(); }
    void setProperty(std::string p) { setPath(std::move(p)); }
    const std::string& propertyParent() const { return parent(); }
    const std::optional<std::string>& propertyName() const { return member(); }
};

/// A path to a component's function.
class FunctionReference : public PathReference {
public:
    using PathReference::PathReference;
    const std::string& functionPath() const { return path(); }
    void setFunctionPath(std::string p) { setPath(std::move(p)); }
    const std::string& functionParent() const { return parent(); }
    const std::optional<std::string>& functionName() const { return member(); }
};

inline void PathReference::setPath(std::string path) {
    m_path = path;
    const auto dot = path.find('.');
    if (dot == std::string::npos) {
        m_parent = path;
        m_member.reset();
        return;
    }
    m_parent = path.substr(0, dot);
    const auto next = path.find('.', dot + 1);
    m_member = path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

}  // namespace engine
