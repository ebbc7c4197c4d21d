#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/gpu/Sprite.h"

namespace platform::gpu {
class Image;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx {

class GemBox;
class BoardView;
class CollectionPanel;
class BoardNode;

/// What the play scene asks of the player, telemetry and the local database
/// while those are not wired in; the defaults describe a returning player
/// with nothing recorded. wireGame installs them; tests replace them.
struct SceneHooks {
    /// The signed-in user's blob exists and is marked new.
    platform::Hook<bool()> blobIsNew{"GameBoard.blobIsNew", [] { return false; }};
    /// The model manager's new-user flag.
    platform::Hook<bool()> userIsNew{"GameBoard.userIsNew", [] { return false; }};
    platform::Hook<bool(const std::string&)> hasSeenFlag{"GameBoard.hasSeenFlag",
                                                         [](const std::string&) { return false; }};
    platform::Hook<void(const std::string&)> setSeenFlag{"GameBoard.setSeenFlag", [](const std::string&) {}};
    /// A statistics count: counter, kingdom ("loadingSteps", "GameBoardCreated").
    platform::Hook<void(const std::string&, const std::string&)> statsCount{
        "GameBoard.statsCount", [](const std::string&, const std::string&) {}};
    /// A statistics milestone ("game_start").
    platform::Hook<void(const std::string&)> milestone{"GameBoard.milestone", [](const std::string&) {}};
    /// A dialog counter: counter, kingdom, phylum, class ("game", "start", "", label).
    platform::Hook<void(const std::string&, const std::string&, const std::string&, const std::string&)> dialogCount{
        "GameBoard.dialogCount", [](const std::string&, const std::string&, const std::string&, const std::string&) {}};
    /// A telemetry counter of the round's HUD: counter, kingdom, phylum ("impulse_buy", "drill", "free").
    platform::Hook<void(const std::string&, const std::string&, const std::string&)> trackCount{
        "GameBoard.trackCount", [](const std::string&, const std::string&, const std::string&) {}};
    /// The spend record of a purchase in the round: currency, price, phylum, class.
    platform::Hook<void(const std::string&, int64_t, const std::string&, const std::string&)> spendRecord{
        "GameBoard.spendRecord", [](const std::string&, int64_t, const std::string&, const std::string&) {}};
    /// The local database's delayed-save queue: ms per queued row (1000 is
    /// its low speed during a round, 200 its high speed).
    platform::Hook<void(int64_t)> setSaveQueueInterval{"GameBoard.setSaveQueueInterval", [](int64_t) {}};
    /// The developer key shortcuts.
    platform::Hook<void()> installDebugKeys{"GameBoard.installDebugKeys", [] {}};
    /// The weekly-prize check (test mode, one second after building).
    platform::Hook<void()> weeklyPrizeCheck{"GameBoard.weeklyPrizeCheck", [] {}};
    /// The scene was built for a returning player and showed the home page:
    /// the landing (the browser edition opens the page's inbox on it).
    platform::Hook<void()> landedOnHome{"GameBoard.landedOnHome", [] {}};
    platform::Hook<void()> forceGc{"GameBoard.forceGc", [] {}};
    /// The tutorial director (`Global::guide`): made with the scene, told a
    /// trigger ("TutorialStart"), and cleared at the round's end.
    platform::Hook<void()> makeGuide{"GameBoard.makeGuide", [] {}};
    platform::Hook<void(const std::string&)> guideTrigger{"GameBoard.guideTrigger", [](const std::string&) {}};
    platform::Hook<void()> guideCleanUp{"GameBoard.guideCleanUp", [] {}};
};

/// The root of the GPU layer: the scene of the home screen's background and
/// of every round. Layers, the depth-linked parallax background, the round
/// state and its work, the start of a round and the way back.
class GameBoard : public platform::gpu::Sprite {
public:
    static constexpr const char* GAME_STOPPED = "stop";
    static constexpr const char* GAME_STARTED = "started";
    static constexpr const char* GAME_PAUSE = "pause";
    static constexpr const char* GAME_OVER = "over";

    // Layout values (scene units); the device variants overwrite them.
    static inline double TileSize = 40;
    static inline int GridCols = 10;
    static inline int GridRows = 12;
    static inline double GridBoardInitY = 286;
    static inline double GridBoardEndX = 71;
    static inline double GridBoardEndY = 120;
    static inline double EnvBgLongInitY = 0;
    static inline double EnvBgLongEndY = -200;
    static inline double EnvBgKalithInitX = 0;
    static inline double EnvBgKalithInitY = 73;
    static inline double EnvBgBoxInitX = 141;
    static inline double EnvBgBoxInitY = 229;
    static inline double EnvBgMidInitY = 505;
    static inline double EnvBgMidEndY = -68;
    static inline double EnvBgCloseInitY = 595;
    static inline double EnvBgCloseEndY = -110;
    static inline double EnvBgLongMoveRatio = 0.068;
    static inline double EnvBgMidMoveRatio = 0.813;
    static inline double EnvBgCloseMoveRatio = 1;
    /// The board is disposed this long after the round is over.
    static constexpr int64_t BOARD_DISPOSE_DELAY_MS = 3000;

    /// Power-up art names taken from a bundle (see initPowerupAssets).
    static const std::vector<std::string>& powerupAssetNames();
    /// The power-up art classes by name: empty until a bundle provides them.
    static std::string powerupAsset(const std::string& name);
    /// Takes every listed name the bundle has; others keep their value.
    static void initPowerupAssets(const std::function<bool(const std::string&, std::string&)>& bundle);

    /// Layout values and UI size back to the 760 x 600 defaults (tests).
    static void resetLayout();
    static SceneHooks& hooks();

    /// Registers the scene as the game board and builds it.
    GameBoard();
    ~GameBoard() override;

    bool userIsNew = false;
    /// The seed of the tutorial's boards.
    static constexpr uint32_t TUTORIAL_SEED = 2147483563u;

    virtual void startGame();
    const std::string& GameState() const { return _gameState; }
    void setGameState(const std::string& state);
    double DirtY() const { return _dirtY; }
    void setDirtY(double d);
    void reset();
    void raiseBGs();
    void hideNotOnScreenBg();
    void setKalithVisible(bool visible);
    void showParticleAtPos(double x, double y, const std::string& type);
    void startParticles();
    void hideParticles();
    CollectionPanel* getCollectionPanel() const { return _collectionPanel.get(); }

    const std::shared_ptr<platform::gpu::Sprite>& bgLayer() const { return _bgLayer; }
    const std::shared_ptr<platform::gpu::Sprite>& gridLayer() const { return _gridLayer; }
    const std::shared_ptr<platform::gpu::Sprite>& uiLayer() const { return _uiLayer; }
    const std::shared_ptr<platform::gpu::Sprite>& effectLayer() const { return _effectLayer; }
    const std::shared_ptr<platform::gpu::Sprite>& particleLayer() const { return _particleLayer; }
    const std::shared_ptr<GemBox>& gemBox() const { return _gemBox; }
    const std::shared_ptr<platform::gpu::Sprite>& minBg() const { return _midBg; }
    const std::shared_ptr<platform::gpu::Sprite>& closeBg() const { return _closeBg; }
    const std::shared_ptr<platform::gpu::Sprite>& longBgContainer() const { return _longBgContainer; }
    const std::shared_ptr<platform::gpu::Image>& longBg() const { return _longBg; }
    const std::shared_ptr<platform::gpu::Image>& bgKalith() const { return _bgKalith; }
    const std::shared_ptr<platform::gpu::Image>& bgBox() const { return _bgBox; }
    const std::vector<std::shared_ptr<platform::gpu::Image>>& bgContents() const { return _bgContents; }
    int layerIndex() const { return _layerIndex; }
    int layerRepeat() const { return _layerRepeat; }
    /// Whether the scene has been built (the phone defers it).
    bool built() const { return m_built; }
    /// The board's view on the grid layer (null between rounds).
    const std::shared_ptr<BoardView>& boardView() const { return m_boardView; }
    /// The headless layer for the board's hint rings, drawn on the effect
    /// layer during a round (null before the first round).
    BoardNode* hintLayer() const;

protected:
    /// The constructor of a variant that defers building.
    struct Deferred {};
    explicit GameBoard(Deferred);
    virtual void init();
    virtual void stopGame();
    void onGameStartAniComplete();
    /// The far image; the phone swaps it for the round.
    void setFarImage(const std::shared_ptr<platform::gpu::Image>& image);
    static std::shared_ptr<platform::gpu::Image> bgImage(const std::string& logicalName, bool required = true);

    std::shared_ptr<platform::gpu::Sprite> _bgLayer, _gridLayer, _uiLayer, _effectLayer, _particleLayer;
    std::shared_ptr<GemBox> _gemBox;
    std::shared_ptr<platform::gpu::Image> _longBg;
    std::shared_ptr<platform::gpu::Sprite> _longBgContainer;
    std::shared_ptr<platform::gpu::Image> _bgKalith, _bgBox;
    std::shared_ptr<platform::gpu::Sprite> _midBg;
    double _minBgTopHeight = 0;
    std::shared_ptr<platform::gpu::Sprite> _closeBg;
    int _layerIndex = 0;
    int _layerRepeat = 0;
    double _closeBgTopHeight = 0;
    double _dirtY = 0;
    std::string _gameState;
    std::shared_ptr<CollectionPanel> _collectionPanel;
    std::vector<std::shared_ptr<platform::gpu::ParticleSystem>> _particles;
    /// The backdrop's pieces that hide off screen (images in the middle and
    /// close layers).
    std::vector<std::shared_ptr<platform::gpu::Image>> _bgContents;

private:
    /// The seed the next round starts from: the guided round's board must
    /// not depend on what the screens before it drew.
    std::optional<uint32_t> m_roundSeed;
    void addRockRow(const void* entry, double y, bool track);
    void hideOffScreen();
    void onStarted();
    void onOver();
    void removeParticle(platform::gpu::ParticleSystem* ps);
    std::shared_ptr<BoardView> m_boardView;
    std::shared_ptr<BoardView> m_hintView;
    bool m_built = false;
    uint64_t m_disposeTimer = 0;
    uint64_t m_frameHook = 0;
};

}  // namespace qrx
