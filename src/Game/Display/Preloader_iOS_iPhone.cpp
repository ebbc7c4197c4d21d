/*
 * Start-up progress events drive a masked bar over a background picture. Each step number becomes
 * a fraction, and the fraction slides a mask across the fill to uncover it. The art is built in
 * the constructor when the asset root is known, otherwise on the first progress step. Completion
 * drops both listeners and takes the object off its parent.
 */
#include "Game/Display/Preloader_iOS_iPhone.h"
#include "Engine/BaseGame.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"

namespace qrx {

double Preloader_iOS_iPhone::fraction(int n, bool newUser, int s) {
    double f;
    if (!newUser) {
        f = static_cast<double>(n) / StepWithOutFTUE;
    } else if (s >= StepWithFTUE) {
        // No steps left to spread the rest over: the bar is full.
        f = 1;
    } else {
        // The base equals the returning-user value at step s, so the bar doesn't jump when the
        // mode changes. With s = 5 it is 5/24, about 0.21; step 14 adds half of the remainder
        // (9/18), giving about 0.60, and step 23 gives 1.
        const double base = static_cast<double>(s) / StepWithOutFTUE;
        f = base + (1 - base) * static_cast<double>(n - s) / (StepWithFTUE - s);
    }
    // Steps past the expected total would otherwise push the mask beyond the fill.
    return std::clamp(f, 0.0, 1.0);
}

void Preloader_iOS_iPhone::buildArt() {
    m_artBuilt = true;
    // S is a divisor below, so a scale that isn't positive falls back to 1.
    const double R = Defines::Offset_Ratio, S = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    mSceneBackground = EmbeddedArt::getAssetInstance("Background");
    if (mSceneBackground) addChild(mSceneBackground);
    mLoadingBar = std::make_shared<platform::Sprite>();
    mLoadingBar->setX(20 * R * S);
    mLoadingBar->setY(Defines::fullScreenHeight / S - 40 * R * S);
    addChild(mLoadingBar);
    mBackground = EmbeddedArt::getAssetInstance("LoadingBarBackground");
    mProgress = EmbeddedArt::getAssetInstance("LoadingBarProgress");
    if (mProgress) {
        // The fill centred on the frame, drawn below it.
        if (mBackground) {
            mProgress->setX((mBackground->width() - mProgress->width()) / 2);
            mProgress->setY((mBackground->height() - mProgress->height()) / 2);
        }
        mLoadingBar->addChild(mProgress);
        // Read after the centring above, because onProgress places the mask relative to these
        // values.
        m_fillX = mProgress->x();
        m_fillWidth = mProgress->width();
        mMask = std::make_shared<platform::Shape>();
        mMask->graphics().beginFill(0xFFFFFF);
        mMask->graphics().drawRect(0, 0, m_fillWidth, mProgress->height());
        mMask->graphics().endFill();
        mMask->setY(mProgress->y());
        mMask->setX(m_fillX - m_fillWidth);  // just left of the fill: the bar starts empty
        mLoadingBar->addChild(mMask);
        mProgress->setMask(mMask);
    }
    if (mBackground) mLoadingBar->addChild(mBackground);
}

Preloader_iOS_iPhone::Preloader_iOS_iPhone() {
    // The embedded pictures are read from the package once its folder is known.
    if (!AssetEmbeds::embeddedRoot.empty()) buildArt();
    // Each source is optional: if it is null at this point, its event is not subscribed to later.
    if (auto mgr = engine::GlobalEngine::initializationManager)
        m_completeConn = mgr->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { onComplete(); });
    if (Global::game)
        m_progressConn = Global::game->addEventListener(platform::ProgressEvent::PROGRESS, [this](platform::Event& e) {
            // The step number travels in bytesLoaded.
            if (auto* p = dynamic_cast<platform::ProgressEvent*>(&e)) onProgress(static_cast<int>(p->bytesLoaded));
        });
}

Preloader_iOS_iPhone::~Preloader_iOS_iPhone() {
    if (mProgress) mProgress->setMask(nullptr);
}

void Preloader_iOS_iPhone::onProgress(int step) {
    if (!m_artBuilt) buildArt();
    // Once set, the flag stays set, so the step at which the new user was first seen is kept for
    // later calls.
    if (!mbFTUE) {
        auto blob = GameModelManager::loggedInUserBlob();
        if (blob && blob->is_new) {
            mbFTUE = true;
            _stepOfUserInit = step;
        }
    }
    m_fraction = fraction(step, mbFTUE, _stepOfUserInit);
    // With a fill at 10 and 200 wide, a fraction of 0.25 puts the mask at -140, uncovering the
    // first 50.
    if (mMask) mMask->setX(m_fillX - m_fillWidth + m_fraction * m_fillWidth);
}

void Preloader_iOS_iPhone::onComplete() {
    m_progressConn.disconnect();
    m_completeConn.disconnect();
    // Holding a reference until the function returns delays destruction past removeChild.
    auto keep = shared_from_this();  // the parent held the last reference
    if (parent()) parent()->removeChild(this);
}

}  // namespace qrx
