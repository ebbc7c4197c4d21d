#pragma once
#include <memory>
#include <string>

namespace platform {
class ExtensionContext;
}

namespace vek {

/// The device-information extension: build facts of the device by key.
class AirMisc {
public:
    static constexpr const char* EXTENSION_ID = "com.tarvo.miscaneextension";
    static constexpr const char* NOT_FOUND = "Not Found";
    /// Opens the context; without one every getter answers NOT_FOUND.
    AirMisc();
    bool hasContext() const { return m_ext != nullptr; }
    /// "device_info_getBuildInfo" with `key` ("MODEL", "VERSION_SDK", ...);
    /// an answer that is no text counts as none.
    std::string getBuildInfo(const std::string& key) const;
    std::string getManufacturerInfo() const { return getBuildInfo("MANUFACTURER"); }
    std::string getModelInfo() const { return getBuildInfo("MODEL"); }
    std::string getSdkVersionInfo() const { return getBuildInfo("VERSION_SDK"); }
    std::string getPhoneNumber() const;

private:
    std::string text(const std::string& fn, const std::string& key, bool nullArg) const;
    std::shared_ptr<platform::ExtensionContext> m_ext;
};

}  // namespace vek
