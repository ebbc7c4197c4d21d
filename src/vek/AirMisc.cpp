/*
 * Asks an extension with a context of its own for device facts and gives them as text. "Not Found"
 * means there is no context; an empty string means the call failed or its answer was no text.
 */
#include "vek/AirMisc.h"

#include "platform/native/ExtensionContext.h"

namespace vek {

AirMisc::AirMisc() : m_ext(platform::ExtensionContext::createExtensionContext(EXTENSION_ID, "")) {}

std::string AirMisc::text(const std::string& fn, const std::string& key, bool nullArg) const {
    if (!m_ext) return NOT_FOUND;
    try {
        auto r = nullArg ? m_ext->call(fn, nullptr) : m_ext->call(fn, key);
        return r.is_string() ? r.get<std::string>() : std::string();
    } catch (const platform::ExtensionCallError&) {
        return std::string();
    }
}

std::string AirMisc::getBuildInfo(const std::string& key) const { return text("device_info_getBuildInfo", key, false); }

std::string AirMisc::getPhoneNumber() const { return text("device_info_getPhoneNumber", "", true); }

}  // namespace vek
