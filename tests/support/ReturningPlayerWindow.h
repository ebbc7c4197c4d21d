#pragma once
// A returning player's phone game in a hidden window, on a device folder of
// its own and the virtual clock: the set-up the phone window tests share
// (header only: for the binaries that link the game).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/WindowShot.h"

namespace qrxtest {

class ReturningPlayerWindow {
public:
    /// The start-up on a w x h stage; check started() before use.
    ReturningPlayerWindow(int w, int h) : chain(w, h) {
        if (chain) window = hiddenWindow(chain.stage);
    }
    ReturningPlayerWindow(const ReturningPlayerWindow&) = delete;
    ReturningPlayerWindow& operator=(const ReturningPlayerWindow&) = delete;

    /// The game started and its window is open (else why not).
    ::testing::AssertionResult started() const {
        if (!chain) return ::testing::AssertionFailure() << chain.error;
        if (!window || !window->ok())
            return ::testing::AssertionFailure() << (window ? window->error() : std::string("no window"));
        return ::testing::AssertionSuccess();
    }

private:
    /// The device folder is chosen before anything starts.
    struct DeviceFolder {
        DeviceFolder() { platform::File::setStorageRoot(dir.path()); }
        TempDir dir;
    };
    DeviceFolder m_device;
    ProcessReset m_reset;
    ReturningPlayer m_returning;  // made after the reset, which forgets it

public:
    GameChain chain;
    std::unique_ptr<platform::SdlBackend> window;
};

}  // namespace qrxtest
