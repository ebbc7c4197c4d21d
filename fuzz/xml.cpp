/*
 * Parses the input as XML and, on success, reads the name of each direct child of the document
 * element.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/codec/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = platform::Xml::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.ok()) {
        for (const auto& node : (*r)->document_element().children()) (void)node.name();
    }
    return 0;
}
