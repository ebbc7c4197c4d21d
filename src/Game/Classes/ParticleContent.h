#pragma once
#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

namespace qrx {

/// The loaded files of one particle definition: the ".pex" text and the
/// decoded texture bitmap. A system can be made only when both are present.
class ParticleContent {
public:
    const std::shared_ptr<std::string>& xml() const { return m_xml; }
    void setXml(std::shared_ptr<std::string> x) { m_xml = std::move(x); }
    const std::shared_ptr<platform::BitmapData>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<platform::BitmapData> t) { m_texture = std::move(t); }
    bool complete() const { return m_xml && m_texture; }

private:
    std::shared_ptr<std::string> m_xml;
    std::shared_ptr<platform::BitmapData> m_texture;
};

}  // namespace qrx
