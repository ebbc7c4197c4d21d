#pragma once
#include <string>

namespace qrxtest {

/// The user blob every player test reads: one blob "user" rooted at UserData.
inline constexpr const char* BLOB_SETTINGS = R"(<BasicConfig name="BlobSettings">
  <Property key="user">
    <Property key="name" value="user"/>
    <Property key="clientRoot" value="UserData"/>
    <Property key="clientInit" value="InitializeUserBlob"/>
  </Property>
</BasicConfig>
)";

/// A configuration document of the user blob and the test's own sections.
inline std::string playerConfig(const std::string& sections) {
    return std::string("<Config>\n") + BLOB_SETTINGS + sections + "</Config>";
}

}  // namespace qrxtest
