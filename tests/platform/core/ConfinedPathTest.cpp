// The one rule for a path that must stay inside its folder.
#include "platform/core/ConfinedPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
using std::nullopt;
using std::string;

struct Case {
    string path;
    std::optional<string> plain;  ///< nothing: refused
};

const Case cases[] = {
    {"a/x", "a/x"},
    {"./a/x", "a/x"},
    {"a//x", "a/x"},
    {"a/./x", "a/x"},
    {"a/x/", "a/x/"},  // a folder keeps its trailing separator (prefixes)
    {"assets/", "assets/"},
    {"", ""},
    {"./", ""},
    {".", ""},
    {"a..b/x", "a..b/x"},  // dots inside a name are a name
    {".hidden", ".hidden"},
    {"a/~x", "a/~x"},
    {"..", nullopt},
    {"../x", nullopt},
    {"a/../x", nullopt},
    {"a/..", nullopt},
    {"a/x/../../..", nullopt},
    {"/x", nullopt},
    {"//x", nullopt},
    {"~/x", nullopt},
    {"~", nullopt},
    {"a\\x", nullopt},
    {"..\\x", nullopt},
    {"\\x", nullopt},
    {"a:x", nullopt},
    {"c:/x", nullopt},
    {"C:x", nullopt},
    {"http://host/x", nullopt},
    {"file:///etc/passwd", nullopt},
    {string("a\0x", 3), nullopt},
    {"a\nx", nullopt},
    {"a\x7fx", nullopt},
};
}  // namespace

TEST(ConfinedPath, CaseTable) {
    for (const auto& c : cases) {
        EXPECT_EQ(platform::confinedRelativePath(c.path), c.plain) << '"' << c.path << '"';
        EXPECT_EQ(platform::isConfinedFile(c.path), c.plain && !c.plain->empty()) << '"' << c.path << '"';
    }
}
