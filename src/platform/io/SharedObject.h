#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"
#include "platform/io/File.h"

namespace platform {

/// A local shared object: named data kept on the device between runs.
///
/// Stored as JSON text in application storage under "#SharedObjects/",
/// one file per (local path, name). Names and local paths are escaped into
/// single file names, so no name can form a path. A file that cannot be
/// read or parsed gives an empty `data`, reported to the ErrorSink.
class SharedObject {
public:
    /// The object of that name, the same instance while one is alive.
    /// nullptr for an empty name (the runtime refuses those too).
    static std::shared_ptr<SharedObject> getLocal(std::string_view name, std::string_view localPath = "/");

    /// The stored values; change them freely, then flush().
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    /// Writes `data` atomically.
    Status flush();
    /// Empties `data` and deletes the stored file.
    Status clear();
    /// Bytes the stored form of `data` takes.
    std::size_t size() const;

    const std::string& name() const { return m_name; }
    /// The escaped file name (for tests and diagnostics).
    static std::string fileNameFor(std::string_view name, std::string_view localPath);

    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

private:
    SharedObject(std::string name, File file) : m_name(std::move(name)), m_file(std::move(file)) {}
    void load();

    std::string m_name;
    File m_file;
};

}  // namespace platform
