#pragma once
#include <memory>
#include <string>

#include "Engine/Display/GameSprite.h"

namespace engine {

class Loader;

/// An icon of the icon queue: an image fitted into 50 x 50 px that shrinks
/// away and leaves its queue when clicked.
class QueuedIcon : public GameSprite {
public:
    static constexpr double BUTTON_SIZE = 50;

    QueuedIcon(std::string name, std::string imageUrl);

    /// The queue key (not the display object's own name).
    const std::string& iconName() const { return m_name; }
    const std::string& description() const { return m_description; }
    const std::string& imageUrl() const { return m_imageUrl; }

    void onClick();

protected:
    virtual void onButtonIconLoaded();
    virtual void removeIcon();

    std::string m_name;
    std::string m_description;
    std::string m_imageUrl;
    std::shared_ptr<Loader> m_buttonLoader;

private:
    platform::ConnectionBag m_iconConns;
};

}  // namespace engine
