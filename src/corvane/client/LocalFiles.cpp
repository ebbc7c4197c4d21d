/*
 * Stores named values as AMF3 files below a root folder that depends on the device type. Public
 * calls turn the name into a file name, resolve it against the root, and pass through the shared
 * read and write helpers or act on the file directly. The root is worked out anew at each call, so
 * set_devicetype() belongs before the first access; a later change of type makes the same names
 * point into another folder. Failures come back as false, an empty optional or a filled Read.
 */
#include "corvane/client/LocalFiles.h"

#include <cctype>
#include <cstdio>

#include "platform/io/Amf3.h"

namespace corvane {

using platform::AmfValue;
using platform::File;

// The slash and a leading dot are escaped, so "../a" becomes "%2E.%2Fa.corvane", a single file
// name. The percent sign is escaped too (%25), which keeps a name that already holds "%2F" apart
// from one that holds a slash.
std::string LocalFiles::fileNameOf(const std::string& name) {
    std::string out;
    // Exactly a percent sign, two hex digits and the terminator.
    char buf[4];
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !out.empty())) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out + ".corvane";
}

// Stops at the first character that is no digit, so " -12px" gives -12. The sum is unsigned
// because signed overflow would be undefined: "4294967297" wraps to 1.
int32_t LocalFiles::parseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    uint32_t v = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10u + static_cast<uint32_t>(text[i] - '0');  // wraps like the runtime's int
        any = true;
    }
    if (!any) return 0;
    return static_cast<int32_t>(neg ? 0u - v : v);
}

File LocalFiles::root() const {
    return m_is_android_device ? File::applicationStorageDirectory() : File::documentsDirectory();
}

// The match is case-sensitive and finds the word anywhere, as in "iPad4,1". An empty type matches
// none of the three and so selects the application storage folder.
void LocalFiles::set_devicetype(const std::string& deviceType) {
    m_is_android_device = deviceType.find("iPhone") == std::string::npos &&
                          deviceType.find("iPod") == std::string::npos && deviceType.find("iPad") == std::string::npos;
}

// A path that cannot be resolved counts as missing, not as unreadable. Otherwise readRecord() sets
// the flag, and a file that is there but fails to read or decode leaves its reason in `error`.
LocalFiles::Read LocalFiles::read(const std::string& relative, bool makeDataFolder) const {
    Read out;
    auto f = root().resolvePath(relative);
    if (!f) {
        out.missing = true;
        return out;
    }
    auto bytes = f.value().readRecord(&out.missing);
    // A file read inside the data folder proves it is there.
    if (!bytes && makeDataFolder) {
        // Lets a later write find its folder. The result is ignored because the outcome of the
        // read is already settled.
        auto dir = root().resolvePath("data");
        if (dir) (void)dir.value().createDirectory();
    }
    if (!bytes) {
        if (!out.missing) out.error = bytes.error().message;
        return out;
    }
    auto v = platform::Amf3::decode(bytes.value());
    if (!v) {
        out.error = "not an AMF3 value: " + v.error().message;
        return out;
    }
    out.value = std::move(v.value());
    return out;
}

bool LocalFiles::write(const std::string& relative, const AmfValue& value, File::Sync sync) const {
    auto f = root().resolvePath(relative);
    if (!f) return false;
    return static_cast<bool>(f.value().write(platform::Amf3::encode(value), sync));
}

LocalFiles::Read LocalFiles::readFileValue(const std::string& name) const {
    return read("data/" + fileNameOf(name), true);
}

// Missing and unreadable files both come back empty here; a caller that must not overwrite a
// damaged file needs readFileValue().
std::optional<AmfValue> LocalFiles::getFileValue(const std::string& name) const { return readFileValue(name).value; }

std::optional<std::string> LocalFiles::keepAside(const std::string& name) const {
    std::string dest = name + ".unreadable";
    for (int n = 1; fileExists(dest); ++n) {
        // By now the plain name and the suffixes 1 to 99 are all taken, so the file stays where it
        // is and the caller gets no name.
        if (n == 100) return std::nullopt;
        dest = name + ".unreadable." + std::to_string(n);
    }
    if (!moveFile(name, dest)) return std::nullopt;
    return dest;
}

bool LocalFiles::setFileValue(const std::string& name, const AmfValue& value) const {
    return write("data/" + fileNameOf(name), value);
}

bool LocalFiles::setFileRecord(const std::string& name, const AmfValue& value) const {
    auto f = root().resolvePath("data/" + fileNameOf(name));
    return f && static_cast<bool>(f.value().writeRecord(platform::Amf3::encode(value)));
}

std::optional<AmfValue> LocalFiles::getPersistentFileValue(const std::string& name) const {
    return read(fileNameOf(name), false).value;
}

// These files sit beside the data folder, so clearData() does not touch them. Their names end in
// ".corvane" and cannot clash with the folder "data".
bool LocalFiles::setPersistentFileValue(const std::string& name, const AmfValue& value, File::Sync sync) const {
    return write(fileNameOf(name), value, sync);
}

bool LocalFiles::removePersistentFile(const std::string& name) const {
    auto f = root().resolvePath(fileNameOf(name));
    if (!f || !f.value().exists()) return false;
    return static_cast<bool>(f.value().deleteFile());
}

// A stored value that is not text also gives 0, so the result does not tell a saved zero from a
// missing or damaged file.
int32_t LocalFiles::getFileInt(const std::string& name) const {
    auto v = getFileValue(name);
    if (!v || !v->isString()) return 0;
    return parseInt(v->asString());
}

bool LocalFiles::setFileInt(const std::string& name, int32_t value) const {
    return setFileValue(name, AmfValue::string(std::to_string(value)));
}

bool LocalFiles::fileExists(const std::string& name) const {
    auto f = root().resolvePath("data/" + fileNameOf(name));
    return f && f.value().exists();
}

// Both names are escaped, so source and destination stay in the data folder. A missing source
// gives false before anything is moved.
bool LocalFiles::moveFile(const std::string& name, const std::string& destname) const {
    auto from = root().resolvePath("data/" + fileNameOf(name));
    auto to = root().resolvePath("data/" + fileNameOf(destname));
    if (!from || !to || !from.value().exists()) return false;
    return static_cast<bool>(from.value().moveTo(to.value(), true));
}

bool LocalFiles::removeFile(const std::string& name) const {
    auto f = root().resolvePath("data/" + fileNameOf(name));
    if (!f || !f.value().exists()) return false;
    return static_cast<bool>(f.value().deleteFile());
}

void LocalFiles::clearData() const {
    auto dir = root().resolvePath("data");
    if (dir && dir.value().exists()) (void)dir.value().deleteDirectory(true);
}

}  // namespace corvane
