/*
 * Builds a bundle by moving the by-value arguments into the members, so a caller that passes
 * temporaries or moved maps copies no text.
 */
#include "QLocalization/StringBundle.h"

#include <utility>

namespace QLocalization {

StringBundle::StringBundle(std::string name_, StringMap strings_, VariationMap variations_,
                           AttributesMap defaultAttributes_, CasesMap cases_)
    : name(std::move(name_)),
      strings(std::move(strings_)),
      variations(std::move(variations_)),
      defaultAttributes(std::move(defaultAttributes_)),
      cases(std::move(cases_)) {}

}  // namespace QLocalization
