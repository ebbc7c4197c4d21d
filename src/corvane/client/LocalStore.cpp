/*
 * Implements the two key/value stores, one in process memory and one in a local shared object.
 * Both encode on set and decode on get, so changing a value after storing it does not alter the
 * stored one. The shared object holds text, hence the extra Base64 step there.
 */
#include "corvane/client/LocalStore.h"

#include "platform/codec/Base64.h"
#include "platform/io/Amf3.h"
#include "platform/io/SharedObject.h"

namespace corvane {

using platform::AmfValue;

namespace {
// A stored null or undefined reads as no entry, the same as an absent key or bytes that do not
// decode.
std::optional<AmfValue> decode(const platform::Bytes& b) {
    auto v = platform::Amf3::decode(b);
    if (!v || v.value().isNull() || v.value().isUndefined()) return std::nullopt;
    return std::move(v.value());
}
}  // namespace

std::optional<AmfValue> InMemoryLocalStore::get(const std::string& key) {
    auto it = m_cache.find(key);
    if (it == m_cache.end()) return std::nullopt;
    return decode(it->second);
}

void InMemoryLocalStore::set(const std::string& key, const AmfValue& value) {
    m_cache[key] = platform::Amf3::encode(value);
}

SharedObjectLocalStore::SharedObjectLocalStore(const std::string& name) : m_namespace(name) {
    try {
        m_lso = platform::SharedObject::getLocal(name, LSO_PATH);
    } catch (const std::exception&) {
        m_lso = nullptr;  // behaves as an always-empty store
    }
}

std::optional<AmfValue> SharedObjectLocalStore::get(const std::string& key) {
    if (!m_lso) return std::nullopt;
    auto it = m_lso->data.find(key);
    // An entry that is not text cannot have come from set(), so it is treated as absent.
    if (it == m_lso->data.end() || !it->is_string()) return std::nullopt;
    auto bytes = platform::Base64::decode(it->get<std::string>());
    if (!bytes) return std::nullopt;
    return decode(bytes.value());
}

void SharedObjectLocalStore::set(const std::string& key, const AmfValue& value) {
    // Changes only the object's data; writing it out is left to sync(), so several sets can share
    // one flush.
    if (m_lso) m_lso->data[key] = platform::Base64::encode(platform::Amf3::encode(value));
}

void SharedObjectLocalStore::unset(const std::string& key) {
    if (m_lso) m_lso->data.erase(key);
}

void SharedObjectLocalStore::sync() {
    if (m_lso) (void)m_lso->flush();
}

void SharedObjectLocalStore::clear() {
    if (m_lso) (void)m_lso->clear();
}

}  // namespace corvane
