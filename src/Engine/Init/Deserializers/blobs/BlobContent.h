#pragma once
#include <string>

#include "Engine/Classes/ContentObject.h"

namespace engine {

/// The description of one saved-blob type: its type name, the class of its
/// root model and the class of its first-run initialiser.
class BlobContent : public ContentObject {
public:
    static constexpr const char* MODULE = "blobs";

    explicit BlobContent(Json definition);
    std::string clientRoot() const { return m_clientRoot; }
    std::string clientInit() const { return m_clientInit; }

protected:
    std::string getFriendlyNameLocFile() const override { return "blobs"; }

private:
    std::string m_name;
    std::string m_clientRoot;
    std::string m_clientInit;
};

}  // namespace engine
