#pragma once
#include <map>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
}

namespace norvo2 {

/// Named parts found while binding art, by name.
using NamedInstances = std::map<std::string, std::shared_ptr<platform::DisplayObject>>;

/// Hands the named parts below an object up to whoever binds them.
class IPropertiesBubbler {
public:
    virtual ~IPropertiesBubbler() = default;
    virtual void getNamedInstances(NamedInstances& map) = 0;
};

}  // namespace norvo2
