#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/codec/Bytes.h"
#include "platform/io/AmfValue.h"

namespace platform {
class SharedObject;
}

namespace corvane {

/// A key/value store whose values are kept in their AMF3 encoding, so a
/// reader always gets a copy.
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;
    virtual std::optional<platform::AmfValue> get(const std::string& key) = 0;
    virtual void set(const std::string& key, const platform::AmfValue& value) = 0;
    virtual void unset(const std::string& key) = 0;
    virtual void sync() = 0;
    virtual void clear() = 0;
};

/// For the life of the process (any host but an installed application).
class InMemoryLocalStore : public ILocalStorage {
public:
    explicit InMemoryLocalStore(const std::string& /*name*/ = "") {}
    std::optional<platform::AmfValue> get(const std::string& key) override;
    void set(const std::string& key, const platform::AmfValue& value) override;
    void unset(const std::string& key) override { m_cache.erase(key); }
    void sync() override {}
    void clear() override { m_cache.clear(); }

private:
    std::map<std::string, platform::Bytes> m_cache;
};

/// In a local shared object of the store's name: survives a restart after
/// sync(). The encoded values are kept as Base64 text in the object.
class SharedObjectLocalStore : public ILocalStorage {
public:
    static constexpr const char* LSO_PATH = "/";
    explicit SharedObjectLocalStore(const std::string& name);
    std::optional<platform::AmfValue> get(const std::string& key) override;
    void set(const std::string& key, const platform::AmfValue& value) override;
    void unset(const std::string& key) override;
    void sync() override;
    void clear() override;
    const std::string& storeNamespace() const { return m_namespace; }

private:
    std::shared_ptr<platform::SharedObject> m_lso;
    std::string m_namespace;
};

}  // namespace corvane
