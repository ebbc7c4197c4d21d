#include "QLocalization/StringLocale.h"

namespace QLocalization {

void StringLocale::setCode(const std::string& code) {
    m_code = code;
    if (code.empty()) {
        m_language.clear();
        m_country.clear();
        return;
    }
    // A part whose length condition fails keeps what it had.
    if (code.size() >= 2) m_language = code.substr(0, 2);
    if (code.size() >= 5) m_country = code.substr(3, 2);
}

}  // namespace QLocalization
