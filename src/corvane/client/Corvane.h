/*
 * Sets out the interfaces through which callers reach the data services, and the client class that
 * implements both by owning one object per service. The accessors hand out references to objects
 * the client keeps, so a caller must not use them after the client is gone. Services such as
 * Logging point back at the client and read its Auth and launch parameters through that pointer,
 * so state set here is seen by them at their next call.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "corvane/client/AbsentServices.h"
#include "corvane/client/Auth.h"
#include "corvane/client/Logging.h"
#include "corvane/client/MetaQuery.h"
#include "corvane/client/Storage.h"
#include "corvane/client/Time.h"
#include "corvane/client/UserOperation.h"

namespace corvane {

class ILocalStorage;

class IAdmin {
public:
    virtual ~IAdmin() = default;
    virtual Auth& auth() = 0;
    /// A new, not yet started request (the caller passes the full URL).
    virtual std::shared_ptr<UserOperation> operation(const std::string& name, Auth& auth,
                                                     const std::string& resource = "", bool compression = true) = 0;
};

class ICorvane {
public:
    using Json = nlohmann::ordered_json;
    virtual ~ICorvane() = default;
    virtual const Json& flashvars() const = 0;
    // Null by default, as for the four accessors below, so a client without the service needs no
    // override. Corvane overrides none of the five, and a caller must test the pointer before
    // using it.
    virtual IAsset* assets() { return nullptr; }
    virtual IDataService* dataServices() { return nullptr; }
    virtual IEvent* events() { return nullptr; }
    virtual IExperiment* experiments() { return nullptr; }
    virtual IPayment* payments() { return nullptr; }
    virtual IMeta& meta() = 0;
    virtual IQuery& query() = 0;
    virtual IGraph& graph() = 0;
    virtual IStorage& storage() = 0;
    virtual ILogging& logging() = 0;
    virtual ITime& time() = 0;
    virtual IAdmin& admin() = 0;
    virtual bool init(const std::string& version, const Json& parameters) = 0;
    virtual std::shared_ptr<ILocalStorage> localstore() const = 0;
    virtual void setLocalstore(std::shared_ptr<ILocalStorage> store) = 0;
    virtual bool offline() const = 0;
    virtual void setOffline(bool on) = 0;
};

/// The back-end data client: owns its services and keeps the launch
/// parameters they read, the offline flag and the blob cache store.
class Corvane : public ICorvane, public IAdmin {
public:
    Corvane();
    ~Corvane() override;
    // Services keep a plain pointer to their client, so a copy would have services that still
    // point at the first object. Declaring these also rules out an implicit move, which would
    // leave the same dangling link.
    Corvane(const Corvane&) = delete;
    Corvane& operator=(const Corvane&) = delete;

    const Json& flashvars() const override { return m_flashvars; }
    // The owning pointer is dereferenced unchecked here and in the accessors below, so each
    // service has to exist before its accessor is called.
    IMeta& meta() override { return *m_meta; }
    IQuery& query() override { return *m_query; }
    IGraph& graph() override { return *m_graph; }
    IStorage& storage() override { return *m_storage; }
    ILogging& logging() override { return *m_logging; }
    ITime& time() override { return *m_time; }
    IAdmin& admin() override { return *this; }
    Auth& auth() override { return *m_auth; }
    std::shared_ptr<UserOperation> operation(const std::string& name, Auth& auth, const std::string& resource = "",
                                             bool compression = true) override;
    bool init(const std::string& version, const Json& parameters) override;
    std::shared_ptr<ILocalStorage> localstore() const override { return m_localstore; }
    // Ownership is shared with the caller. Null is stored like any other value, and localstore()
    // then returns null.
    void setLocalstore(std::shared_ptr<ILocalStorage> store) override { m_localstore = std::move(store); }
    bool offline() const override { return m_offline; }
    void setOffline(bool on) override { m_offline = on; }

    /// The clock itself, for the client's own services.
    Time& timekeeper() { return *m_time; }
    Storage& blobStorage() { return *m_storage; }
    Logging& logger() { return *m_logging; }
    Meta& metaService() { return *m_meta; }

    /// Runs the application as an installed one (the phones): the blob
    /// cache persists. Otherwise it lives in memory.
    static inline bool s_installedApplication = true;

private:
    // Members are destroyed from the last one up, so m_storage goes before m_auth and m_time goes
    // last. The launch parameters go before the services, so a service's destructor must not read
    // flashvars().
    std::unique_ptr<Time> m_time;
    std::unique_ptr<Logging> m_logging;
    std::unique_ptr<Auth> m_auth;
    std::unique_ptr<Meta> m_meta;
    std::unique_ptr<Graph> m_graph;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<Storage> m_storage;
    Json m_flashvars;
    bool m_offline = false;
    std::shared_ptr<ILocalStorage> m_localstore;
};

}  // namespace corvane
