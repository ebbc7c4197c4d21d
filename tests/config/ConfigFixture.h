/*
 * Resets the static configuration state before and after each test and offers helpers that load
 * XML sections and choose experiment variants, whose results tests then read from GameConfig.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ExperimentManager.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "support/ProcessReset.h"

namespace qrxtest {

/// Fresh configuration state per test; documents are written as section bodies.
class ConfigTest : public ::testing::Test, public ProcessReset {
protected:
    ConfigTest() {
        qrx::GameConfig::reset();
        qrx::Global::staticBoardFlag = false;
        engine::GlobalEngine::experimentManager.reset();
    }
    // Resets again so that later tests in the same process don't inherit these settings, even if
    // they use another fixture.
    ~ConfigTest() override {
        qrx::GameConfig::reset();
        qrx::Global::staticBoardFlag = false;
        engine::GlobalEngine::experimentManager.reset();
    }
    /// Gives the player `variant` of `experiment`.
    static void setVariant(const std::string& experiment, int variant) {
        // Until a test calls setVariant no manager exists, which is a case of its own.
        if (!engine::GlobalEngine::experimentManager)
            engine::GlobalEngine::experimentManager = std::make_shared<engine::ExperimentManager>();
        engine::GlobalEngine::experimentManager->initWithArray(
            nlohmann::ordered_json::array({{{"name", experiment}, {"variant", variant}}}));
    }
    /// Loads `<Config>` + body + `</Config>`.
    static platform::Status load(const std::string& body) {
        // The reader may go away after the load because the parsed values are static.
        qrx::GameConfig reader;
        return reader.loadConfigWithText("<Config>" + body + "</Config>");
    }
    // Key and value are pasted in unescaped, so they must not contain quotes, ampersands or angle
    // brackets.
    static std::string attribute(const std::string& key, const std::string& value) {
        return "<BasicConfig name=\"Attribute\"><Property name=\"" + key + "\"><Value attValue=\"" + value +
               "\"/></Property></BasicConfig>";
    }
};

}  // namespace qrxtest
