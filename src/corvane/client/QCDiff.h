#pragma once
#include <cstdint>

#include "platform/codec/Bytes.h"

namespace corvane {

/// The difference of two blob versions in the "QCD" copy-and-add format:
/// copy the common prefix, add the middle, copy the common suffix.
class QCDiff {
public:
    static platform::Bytes diff(const platform::Bytes& oldBytes, const platform::Bytes& newBytes);
    /// Applies a "QCD" stream to its old sequence (false when malformed).
    static bool apply(const platform::Bytes& oldBytes, const platform::Bytes& delta, platform::Bytes& out);
};

}  // namespace corvane
