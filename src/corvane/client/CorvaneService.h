#pragma once
#include <string>

namespace corvane {

class Corvane;

/// The base of the client's services: a non-owning reference to the client
/// that owns them, and the URL rule of the blob and logging operations.
class CorvaneService {
public:
    explicit CorvaneService(Corvane& parent) : m_parent(&parent) {}
    virtual ~CorvaneService() = default;
    Corvane& parent() const { return *m_parent; }
    /// The services base ("cv_services_url", else "services/"), the path,
    /// "/" and the escaped resource.
    std::string relativeUrl(const std::string& path, const std::string& resource = "") const;
    /// The runtime's escape(): letters, digits and @*_+-./ stay; other
    /// characters become %XX, or %uXXXX from U+0100 up.
    static std::string escape(const std::string& utf8);

protected:
    Corvane* m_parent;
};

}  // namespace corvane
