/*
 * Keeps named JSON objects in application storage and hands out one live instance per file.
 * getLocal() turns the name and local path into a file path, looks that path up in a process-wide
 * table, and on a miss builds an object and loads it. Changes stay in memory until flush() writes
 * them.
 */
#include "platform/io/SharedObject.h"

#include <map>

#include "platform/codec/Json.h"
#include "platform/codec/Md5.h"
#include "platform/core/ErrorSink.h"

namespace platform {

namespace {

constexpr const char* kFolder = "#SharedObjects";
constexpr std::size_t kMaxFileName = 255;  // bytes, as the file systems allow
// A shortened name takes 200 + 1 ('~') + 32 hex digits + 5 (".json") = 238 bytes, within the 255
// limit.
constexpr std::size_t kLongHead = 200;

// Keeps letters, digits, '-' and '_'; every other byte becomes %XX, so the
// result is one path part that cannot be "." or "..".
std::string escape(std::string_view s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out.push_back(ch);
        } else {
            // High nibble first: '/' is 0x2F, so it becomes %2F.
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

// Weak pointers, so the table shares instances without keeping them alive.
std::map<std::string, std::weak_ptr<SharedObject>>& live() {
    static std::map<std::string, std::weak_ptr<SharedObject>> m;
    return m;
}

}  // namespace

std::string SharedObject::fileNameFor(std::string_view name, std::string_view localPath) {
    std::string file = escape(localPath) + "@" + escape(name) + ".json";
    if (file.size() <= kMaxFileName) return file;
    // Too long for one file name: a readable head and the digest of the whole
    // ('~' never appears in an escaped name, so no short name can collide).
    file.resize(kLongHead);
    // The zero byte keeps pairs such as ("a", "bc") and ("ab", "c") from hashing the same text.
    return file + "~" + Md5::hex(std::string(localPath) + '\0' + std::string(name)) + ".json";
}

std::shared_ptr<SharedObject> SharedObject::getLocal(std::string_view name, std::string_view localPath) {
    if (name.empty()) return nullptr;
    auto file =
        File::applicationStorageDirectory().resolvePath(std::string(kFolder) + "/" + fileNameFor(name, localPath));
    if (!file) {
        ErrorSink::report("SharedObject", file.error().message);
        return nullptr;
    }
    const std::string key = file->nativePath().string();
    if (auto existing = live()[key].lock()) return existing;
    std::shared_ptr<SharedObject> so(new SharedObject(std::string(name), *file));
    so->load();
    live()[key] = so;
    return so;
}

void SharedObject::load() {
    bool missing = false;
    auto text = m_file.readText(&missing);
    // No file yet is the normal first use: `data` stays an empty object and nothing is reported.
    if (!text && missing) return;
    if (!text) {
        ErrorSink::report("SharedObject", "cannot read \"" + m_name + "\": " + text.error().message);
        return;
    }
    auto parsed = Json::parse(*text);
    if (!parsed || !parsed->is_object()) {
        ErrorSink::report("SharedObject", "discarded corrupt data of \"" + m_name + "\": " +
                                              (parsed ? std::string("not an object") : parsed.error().message));
        return;
    }
    data = std::move(parsed).value();
}

Status SharedObject::flush() {
    // `data` is public and may have been assigned an array or a scalar, which load() would discard
    // on the next run.
    if (!data.is_object()) return Status::fail("shared object data must be an object: " + m_name);
    return m_file.write(Json::stringify(data));
}

Status SharedObject::clear() {
    data = nlohmann::ordered_json::object();
    if (!m_file.exists()) return {};
    return m_file.deleteFile();
}

std::size_t SharedObject::size() const { return Json::stringify(data).size(); }

}  // namespace platform
