#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/Effects/AbstractEffect.h"

namespace platform::gpu {
class DisplayObjectContainer;
class MovieClip;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx {

class Tile;

/// The pop of a common gem: in software mode a pooled clip at the tile's centre.
class GemExplodeEffect : public IEffect, public std::enable_shared_from_this<GemExplodeEffect> {
public:
    GemExplodeEffect(const Tile& tile, double delay = 0);
    ~GemExplodeEffect() override;
    std::string effectType() const override { return m_type; }
    /// Complete once its clip has played to its end (or it was played deferred).
    bool isComplete() const override;
    void play() override;
    void cleanUp() override;
    void updateTime(double seconds) override;
    const std::shared_ptr<platform::gpu::MovieClip>& clip() const { return m_clip; }

protected:
    GemExplodeEffect(const Tile& tile, double delay, std::string type);
    virtual void start();
    /// Whether the pool still has the clip out for this pop.
    bool clipStillMine() const;
    std::string m_type;
    std::shared_ptr<platform::gpu::MovieClip> m_clip;
    /// The pool's hand-out of m_clip: the clip's end returns it without
    /// telling the pop, which sees the hand-out over.
    uint64_t m_ticket = 0;
    double m_delay = 0;
    bool m_started = false;
    bool m_complete = false;
    double m_centreX = 0;  ///< stage pixels
    double m_centreY = 0;
};

/// The break of dirt on a hit: type by the tile's maximum hit points.
class DirtExplodeEffect : public GemExplodeEffect {
public:
    DirtExplodeEffect(const Tile& tile, double delay = 0);
    static std::string typeFor(int maxHealth);

protected:
    void start() override;

private:
    int m_maxHealth;
};

/// The burst of a destroyed tile's type (particles, and in software mode a clip "Explode" + type).
class TypeEffect : public AbstractEffect {
public:
    TypeEffect(std::string type, double x, double y) : m_type(std::move(type)), m_x(x), m_y(y) {}
    void play() override;

private:
    std::string m_type;
    double m_x, m_y;
};

/// The cross power-up: four arm clips over the tile's row and column and a centre clip.
class KalithCrossEffect : public AbstractEffect {
public:
    explicit KalithCrossEffect(const Tile& tile);
    std::string effectType() const override { return "kalithCrossEffect"; }
    void play() override;
    size_t clipCount() const { return m_clips.size(); }

private:
    struct Piece {
        std::shared_ptr<platform::gpu::MovieClip> clip;
        std::string pool;
    };
    std::vector<Piece> m_clips;
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> m_systems;
    std::vector<double> m_lives;
};

/// Particles of a type with every emitter at exactly (x, y).
class PowerUpTriggerEffect : public AbstractEffect {
public:
    PowerUpTriggerEffect(double x, double y, platform::gpu::DisplayObjectContainer* layer, std::string type)
        : m_x(x), m_y(y), m_layer(layer), m_type(std::move(type)) {}
    void play() override;

private:
    double m_x, m_y;
    platform::gpu::DisplayObjectContainer* m_layer;
    std::string m_type;
};

/// Carries a gem's score; shows nothing.
class ScoreEffect : public AbstractEffect {
public:
    ScoreEffect(int score_, double x_, double y_, std::string tileType_)
        : score(score_), x(x_), y(y_), tileType(std::move(tileType_)) {}
    std::string effectType() const override { return "score"; }
    int score;
    double x, y;
    std::string tileType;
};

/// Dust under the middle of the grid's lower edge at each drill-down.
class DrillDownEffect : public IEffect {
public:
    std::string effectType() const override { return "drillDown"; }
    bool isComplete() const override { return false; }
    void play() override;
    void cleanUp() override {}
    void updateTime(double) override {}
};

}  // namespace qrx
