#pragma once
#include <memory>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class Shape;
}

namespace qrx {

/// The phone's preloader: covers the screen from the moment the game root
/// is on the stage until the first start-up phase has completed, with a bar
/// that fills as start-up steps come in (each start-up action and each
/// dialog package of the first set is one step).
class Preloader_iOS_iPhone : public platform::Sprite {
public:
    static constexpr int StepWithOutFTUE = 24;
    static constexpr int StepWithFTUE = 23;

    Preloader_iOS_iPhone();
    ~Preloader_iOS_iPhone() override;

    /// The bar's fraction after step `n` (counting from 0). A new user
    /// first noticed at step `s` continues from where the bar stood and is
    /// full at step 23; noticed at 23 or later the bar is full.
    static double fraction(int n, bool newUser, int s);

    /// The shown fraction (0 before the first step).
    double shownFraction() const { return m_fraction; }
    bool newUserMode() const { return mbFTUE; }
    int stepOfUserInit() const { return _stepOfUserInit; }

    /// One progress event of the game root (tests call it directly).
    void onProgress(int step);
    /// The end of start-up phase 1: the preloader leaves.
    void onComplete();

    std::shared_ptr<platform::DisplayObject> mSceneBackground;
    std::shared_ptr<platform::Sprite> mLoadingBar;
    std::shared_ptr<platform::DisplayObject> mBackground;
    std::shared_ptr<platform::DisplayObject> mProgress;
    std::shared_ptr<platform::Shape> mMask;

private:
    void buildArt();
    bool m_artBuilt = false;
    bool mbFTUE = false;
    int _stepOfUserInit = 0;
    double m_fraction = 0;
    double m_fillX = 0, m_fillWidth = 0;
    platform::ScopedConnection m_progressConn, m_completeConn;
};

}  // namespace qrx
