#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// A failed read, write or (de)compression of a ByteArray or an encoded
/// value. ByteArray operations throw it, as the runtime's byte arrays do;
/// readers of outside bytes catch it (or use the Result-returning decoders).
class IOError : public std::runtime_error {
public:
    explicit IOError(const std::string& what) : std::runtime_error(what) {}
};

/// A read past the end of a ByteArray. The position is left where it was.
class EOFError : public IOError {
public:
    explicit EOFError(const std::string& what) : IOError(what) {}
};

}  // namespace platform
