#pragma once
// A browser edition in a window of its own, as its window tests start it:
// skipped without the built package or a display; the window goes before the
// game it shows, and the runtime's draws go back to random.
#include <gtest/gtest.h>

#include <memory>

#include "config/MathUtil.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WindowShot.h"

namespace qrxtest {

template <class Base = ::testing::Test>
class WebWindowTest : public Base, protected ProcessReset {
protected:
    void SetUp() override {
        if (packageDir().empty()) GTEST_SKIP() << "application package not built";
        if (!hasDisplay()) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        window.reset();
        chain.reset();
        qrx::MathUtil::setRuntimeRandomSource(nullptr);
    }

    std::unique_ptr<WebChain> chain;
    std::unique_ptr<platform::SdlBackend> window;
};

}  // namespace qrxtest
