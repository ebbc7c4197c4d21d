#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Engine/Model/BaseModel.h"
#include "platform/core/Singleton.h"

namespace engine {

/// delta id -> rebuilt delta model.
using DeltaGroup = std::map<std::string, ModelPtr>;
/// qualified type name -> group.
using DeltaGroups = std::map<std::string, DeltaGroup>;

/// Routes delta blobs to the processor registered for their model type.
class DeltaBlobHandler : public platform::Singleton<DeltaBlobHandler> {
public:
    using Processor = std::function<void(const DeltaGroup&)>;
    virtual ~DeltaBlobHandler() = default;

    void registerProcessorFuncFor(const ModelClass& type, Processor fn);
    /// Calls each group's processor. Every type name is checked before any
    /// group is applied: a name without a processor throws ProgrammingError
    /// and nothing is applied, so no group takes effect twice.
    virtual void processBlobs(const DeltaGroups& groups);

protected:
    const Processor* getProcessorFuncFor(const std::string& typeName) const;

private:
    std::map<std::string, Processor> m_processors;
};

}  // namespace engine
