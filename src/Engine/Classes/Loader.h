#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Classes/LoaderInfo.h"
#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/net/URLRequest.h"

namespace platform {
class URLLoader;
class BitmapData;
}  // namespace platform

namespace engine {

/// The display loader: fetches an image (PNG or JPEG) or an art package by
/// URL, or decodes one from bytes, and shows the result as its one child.
///
/// Art packages are data only (symbols, bitmaps, fonts); they are parsed and
/// registered with the art library under their URL and nothing in them is
/// ever run. Any other content type is an I/O error.
///
/// Events go to contentLoaderInfo(): "open", "httpStatus", "progress", then
/// "init" and "complete" once the content is decoded, or one "ioError" /
/// "securityError". close() cancels a transfer under way; nothing follows it.
class Loader : public platform::Sprite {
public:
    /// Largest body a display loader takes (images and packages).
    static constexpr uint64_t MAX_CONTENT_BYTES = 32ull * 1024 * 1024;

    Loader();
    ~Loader() override;

    LoaderInfo& contentLoaderInfo() { return *m_info; }
    const std::shared_ptr<LoaderInfo>& contentLoaderInfoPtr() const { return m_info; }
    const std::shared_ptr<platform::DisplayObject>& content() const { return m_info->content(); }

    void load(const platform::URLRequest& request);
    /// Decodes `bytes` on the next turn of the loop (as the runtime does),
    /// then sends "init" and "complete", or "ioError" when they are no image
    /// or package.
    void loadBytes(platform::Bytes bytes, const std::string& url = {});
    /// Cancels the load or decode under way.
    void close();
    /// Replaces the shown content (used by decoders layered on top).
    void setContent(std::shared_ptr<platform::DisplayObject> content);

    /// Decodes image or package bytes into a display object. Only what
    /// load() read from the application folder is `ImageOrigin::Package`.
    static platform::Result<std::shared_ptr<platform::DisplayObject>> decode(
        const platform::Bytes& bytes, const std::string& url,
        platform::ImageOrigin origin = platform::ImageOrigin::Outside);
    /// The same over bytes their owner keeps: a package image's pixels may
    /// then be inflated only when first read (`BitmapData::decode`).
    static platform::Result<std::shared_ptr<platform::DisplayObject>> decode(const platform::SharedBytes& bytes,
                                                                             const std::string& url,
                                                                             platform::ImageOrigin origin);

private:
    void finish(platform::SharedBytes bytes, platform::ImageOrigin origin);
    std::shared_ptr<LoaderInfo> m_info;
    std::shared_ptr<platform::URLLoader> m_url;
    std::shared_ptr<bool> m_token;  // replaced on close: pending decodes see it expired
};

}  // namespace engine
