/*
 * Reads the text fields of a blob type's JSON definition once, at construction.
 */
#include "Engine/Init/Deserializers/blobs/BlobContent.h"

namespace engine {

namespace {
// A value that is not a string becomes empty text instead of throwing.
std::string text(const ContentObject::Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }
}  // namespace

BlobContent::BlobContent(Json definition)
    : ContentObject(std::move(definition)),
      m_name(text(maybeGetValue("name"))),
      m_clientRoot(text(maybeGetValue("clientRoot"))),
      m_clientInit(text(maybeGetValue("clientInit"))) {}

}  // namespace engine
