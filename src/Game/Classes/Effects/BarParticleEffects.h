#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Classes/Effects/AbstractEffect.h"
#include "platform/gpu/Geometry.h"

namespace platform::gpu {
class DisplayObjectContainer;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx {

/// A power-up's spawn trail from its HUD bar (or a friend's icon) to the new gem.
class PowerUpSpawnEffect : public AbstractEffect {
public:
    PowerUpSpawnEffect(double endX, double endY, platform::gpu::DisplayObjectContainer* layer,
                       std::optional<platform::gpu::Point> start, std::string type, std::string colour = {},
                       double customLife = -1)
        : m_endX(endX),
          m_endY(endY),
          m_layer(layer),
          m_start(start),
          m_type(std::move(type)),
          m_colour(std::move(colour)),
          m_life(customLife) {}
    void play() override;

private:
    double m_endX, m_endY;
    platform::gpu::DisplayObjectContainer* m_layer;
    std::optional<platform::gpu::Point> m_start;
    std::string m_type, m_colour;
    double m_life;
};

/// A chosen power-up icon's trail from the selection dialog to its bar.
class PowerUpSpawnEffect2 : public AbstractEffect {
public:
    PowerUpSpawnEffect2(double startX, double startY, int order, double centreX, double centreY, double destX,
                        double destY, std::string colour)
        : m_sx(startX),
          m_sy(startY),
          m_order(order),
          m_cx(centreX),
          m_cy(centreY),
          m_dx(destX),
          m_dy(destY),
          m_colour(std::move(colour)) {}
    void play() override;

private:
    double m_sx, m_sy;
    int m_order;
    double m_cx, m_cy, m_dx, m_dy;
    std::string m_colour;
};

/// Idle particles of a HUD bar; keeps its systems across plays.
class PowerUpIdleEffect : public AbstractEffect {
public:
    PowerUpIdleEffect(std::string barType, platform::gpu::DisplayObjectContainer* barContainer)
        : m_type("PowerUp" + barType + "Idle"), m_container(barContainer) {}
    std::string effectType() const override { return "PowerUpIdle"; }
    void play() override;
    void cleanUp() override;
    const std::vector<std::shared_ptr<platform::gpu::ParticleSystem>>& systems() const { return m_systems; }

private:
    std::string m_type;
    platform::gpu::DisplayObjectContainer* m_container;
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> m_systems;
    bool m_played = false;
};

/// The sparkle under the time bar's slider as it moves right.
class TimeSlideEffect : public AbstractEffect {
public:
    TimeSlideEffect(platform::gpu::Point start, platform::gpu::Point end, double duration,
                    platform::gpu::DisplayObjectContainer* container, int childIndex)
        : m_start(start), m_end(end), m_duration(duration), m_container(container), m_index(childIndex) {}
    bool isComplete() const override { return true; }
    void play() override;

private:
    platform::gpu::Point m_start, m_end;
    double m_duration;
    platform::gpu::DisplayObjectContainer* m_container;
    int m_index;
};

/// A collected treasure's trail from the board to the collection panel.
class CollectionFromGameEffection : public AbstractEffect {
public:
    CollectionFromGameEffection(std::string type, double startX, double startY, std::vector<platform::gpu::Point> path)
        : m_type(std::move(type)), m_x(startX), m_y(startY), m_path(std::move(path)) {}
    void play() override;

private:
    std::string m_type;
    double m_x, m_y;
    std::vector<platform::gpu::Point> m_path;
};

}  // namespace qrx
