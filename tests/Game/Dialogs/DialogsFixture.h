/*
 * Puts the process in the state of a phone app at start-up, for tests that load real dialog
 * packages. The constructor copies the packages into a temporary directory, points storage and the
 * network pump at temporary directories, and fills the globals the dialog code reads. SetUp then
 * skips the test if the art was not found. Test bodies move time with oneFrame and framesUntil,
 * which answer pending loads before stepping the stage.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Models/UserData.h"
#include "Game/Utils/UrlTransform_mobile.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "config/ScreenClass.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TempDir.h"

namespace dialogstest {

namespace fs = std::filesystem;

/// A phone on a 480 x 800 stage whose package holds the built dialog art and
/// font packages (copied, so a test may break one), with the built-in
/// launch flags of Android (test mode, asset prefix "Android/").
class PhoneDialogs : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    // The body runs before the members are destroyed, so the root is reset while its temporary
    // directory still exists.
    ~PhoneDialogs() override { platform::File::setStorageRoot({}); }
    PhoneDialogs() {
        const std::string built = qrxtest::packageDir();
        // Leaves haveArt false and the globals below unset. SetUp does the skipping, but
        // constructors of derived fixtures still run first.
        if (built.empty()) return;
        const fs::path from(built);
        for (const char* dir : {"Android/assets/rad_kalith_dialog", "assets/fonts"}) {
            // With an error code nothing throws here: a missing source directory gives an empty
            // iteration, and its files are simply absent from the copy.
            std::error_code ec;
            fs::create_directories(pkg / dir, ec);
            for (auto& e : fs::directory_iterator(from / dir, ec))
                if (e.path().extension() == ".qxa") fs::copy_file(e.path(), pkg / dir / e.path().filename(), ec);
        }
        // One English font package stands for the whole copy; the dialog art is not checked
        // separately.
        haveArt = fs::exists(pkg / "assets/fonts/SharedFonts_en_US.qxa");
        platform::File::setStorageRoot(storage.path());
        platform::NetworkPump::getInstance().setBaseDirectory(pkg.path());
        qrx::Global::stage = &driver.stage();
        qrx::Global::testMode = true;
        qrx::Global::localDebug = true;  // the user blob without a data client
        qrx::Global::assetPrefix = "Android/";
        qrx::ScreenClass::of(480, 800).apply();
        qrx::Global::urlTransform = std::make_shared<qrx::UrlTransform_mobile>();
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        // Counts the failure notices instead of showing them, so tests can tell one notice from
        // several.
        qrx::UIManager::loadFailureNotice() = [this] { ++notices; };
    }
    void SetUp() override {
        if (!haveArt) GTEST_SKIP() << "application package not built";
    }
    void setNewUser(bool isNew) { qrx::GameModelManager::loggedInUserBlob()->is_new = isNew; }
    fs::path artFile(const std::string& package) const {
        // The suffix gives the height first, so 800x480 belongs to the 480 x 800 stage.
        return pkg / "Android/assets/rad_kalith_dialog" / (package + "-800x480.qxa");
    }
    /// Frames (with the file loads they start answered) until `cond` holds.
    bool framesUntil(const std::function<bool()>& cond, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // limit turns a stalled load into a false result instead of a hang.
        for (int i = 0; i < frames; ++i) {
            if (cond()) return true;
            oneFrame();
        }
        return cond();
    }
    void oneFrame() {
        // Several rounds let work deferred by one answered load start the next load and have it
        // answered within the same frame. The stage steps last and sees the results.
        for (int k = 0; k < 4; ++k) {
            platform::NetworkPump::getInstance().poll(2);
            platform::Scheduler::current().drainLater();
        }
        driver.step();
    }

    qrxtest::StageDriver driver{480, 800};
    qrxtest::TempDir pkg, storage;
    bool haveArt = false;
    int notices = 0;
};

}  // namespace dialogstest
