// The locale XML reader takes files of the application package and, through
// the JSON path, outside data: it must never crash or hang on any input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "QLocalization/FastLocalizer.h"
#include "QLocalization/serializers/StringXMLSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QLocalization::StringXMLSerializer reader;
    auto pkg = reader.deserializeText(reinterpret_cast<const char*>(data), size);
    if (!pkg.ok()) return 0;
    // Look every stored text up once, with a token in every placeholder name seen.
    QLocalization::FastLocalizer l(pkg.value());
    for (const auto& b : pkg.value()->bundles) {
        for (const auto& [key, text] : b->strings) {
            QLocalization::LocMap m;
            size_t p = 0, o;
            while ((o = text.find('{', p)) != std::string::npos) {
                size_t e = text.find('}', o);
                if (e == std::string::npos) break;
                m[text.substr(o + 1, e - o - 1)] = l.tk(b->name, key, "definite", 2);
                p = e + 1;
            }
            (void)l.t(b->name, key, &m);
        }
        (void)reader.serialize(*pkg.value());
    }
    return 0;
}
