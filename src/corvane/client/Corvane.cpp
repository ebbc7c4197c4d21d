/*
 * Builds the client's services, each with a reference back to this root, and starts them in a
 * fixed order once the requested version matches.
 */
#include "corvane/client/Corvane.h"

namespace corvane {

Corvane::Corvane()
    : m_time(std::make_unique<Time>(*this)),
      m_logging(std::make_unique<Logging>(*this, LogLevels::WARN)),
      m_auth(std::make_unique<Auth>(*this)),
      m_meta(std::make_unique<Meta>(*this)),
      m_graph(std::make_unique<Graph>(*this)),
      m_query(std::make_unique<Query>(*this)),
      m_storage(std::make_unique<Storage>(*this)) {}

Corvane::~Corvane() = default;

std::shared_ptr<UserOperation> Corvane::operation(const std::string& name, Auth& auth, const std::string& resource,
                                                  bool compression) {
    return UserOperation::create(name, auth, resource, compression);
}

bool Corvane::init(const std::string& version, const Json& parameters) {
    // A mismatch returns before any parameter is stored or any service started.
    if (version != Constants::ABI_VERSION) return false;
    m_flashvars = parameters.is_object() ? parameters : Json::object();
    // Time goes before Auth, since installing a token throws until the timekeeper has started. The
    // init results are ignored, so a missing token does not stop the start-up.
    m_time->init();
    m_auth->init();
    m_logging->init();
    m_storage->init();
    m_meta->init();
    m_graph->init();
    m_query->init();
    return true;
}

}  // namespace corvane
