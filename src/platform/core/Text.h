#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The one reading of a separated list in content and parameters: split at
/// `separator`, blanks around each item dropped, empty items dropped. So
/// "a, b," and "a,,b" are two items and "" is none.
std::vector<std::string> splitList(std::string_view text, char separator = ',');

/// Every field between separators, as written: nothing trimmed, empty
/// fields kept in place, so "a||b" is three fields and "" is one empty one.
/// For records whose fields are positional (taxonomies, query pairs, tokens).
std::vector<std::string> splitFields(std::string_view text, std::string_view separator);

/// `text` without leading and trailing blanks (space, tab, CR, LF).
std::string_view trimBlanks(std::string_view text);

/// The one text-to-number conversion: blanks around ignored, "" gives 0, a
/// text that is not wholly one decimal number gives not-a-number.
double toNumber(std::string_view text);

/// A number cut toward zero and wrapped to 32 bits; not-a-number and
/// infinities give 0.
int32_t toInt32(double value);

/// The leading whole number of a text (blanks skipped, optional sign, digits
/// up to the first other character); nothing when it starts with no digit.
std::optional<int32_t> leadingInt(std::string_view text);

}  // namespace platform
