#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/io/AmfValue.h"
#include "platform/io/File.h"

namespace corvane {

/// Small named values in files on the device, one AMF3 value a file:
/// "<root>/data/<name>.corvane" (removed as a whole at logout) and
/// "<root>/<name>.corvane" (persistent). Writes are atomic and durable.
/// Names are escaped into file names, so no name can reach outside the folder.
class LocalFiles {
public:
    /// What a read found: the value, nothing there (`missing`), or a file
    /// that is there but cannot be read or decoded (`error` says why).
    struct Read {
        std::optional<platform::AmfValue> value;
        bool missing = false;
        std::string error;
        bool unreadable() const { return !value && !missing; }
    };
    /// The data file's value, telling a missing file from an unreadable one.
    Read readFileValue(const std::string& name) const;
    /// Moves a data file out of the way, to the first free name of
    /// "<name>.unreadable", "<name>.unreadable.1", ...; the name it took.
    std::optional<std::string> keepAside(const std::string& name) const;
    std::optional<platform::AmfValue> getFileValue(const std::string& name) const;
    bool setFileValue(const std::string& name, const platform::AmfValue& value) const;
    /// The same for a value saved often (a blob): rewritten in place, one
    /// data sync a save (File::writeRecord); read back by getFileValue.
    bool setFileRecord(const std::string& name, const platform::AmfValue& value) const;
    std::optional<platform::AmfValue> getPersistentFileValue(const std::string& name) const;
    bool setPersistentFileValue(const std::string& name, const platform::AmfValue& value,
                                platform::File::Sync sync = platform::File::Sync::Durable) const;
    /// Deletes a persistent value; false when there was none.
    bool removePersistentFile(const std::string& name) const;
    /// The text value as a base-10 integer (0 when none), wrapped to 32 bits.
    int32_t getFileInt(const std::string& name) const;
    bool setFileInt(const std::string& name, int32_t value) const;
    bool moveFile(const std::string& name, const std::string& destname) const;
    bool removeFile(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    /// Deletes the data folder; persistent files stay.
    void clearData() const;
    /// "iPhone", "iPod" or "iPad" keep the documents folder; anything else
    /// takes the application's private storage folder.
    void set_devicetype(const std::string& deviceType);
    bool isAndroidDevice() const { return m_is_android_device; }

    /// The file name of a value name (letters, digits, ".", "-", "_" kept; the rest %XX).
    static std::string fileNameOf(const std::string& name);
    /// Parses leading white space, one sign and digits; 0 without digits.
    static int32_t parseInt(const std::string& text);

private:
    platform::File root() const;
    Read read(const std::string& relative, bool makeDataFolder) const;
    bool write(const std::string& relative, const platform::AmfValue& value,
               platform::File::Sync sync = platform::File::Sync::Durable) const;
    bool m_is_android_device = false;
};

}  // namespace corvane
