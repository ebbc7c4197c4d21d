/*
 * Supplies the scene tests with a component that records what it is told, one object with a fixed
 * set of components, one that the test fills, and a fixture with the error list and the clock at
 * hand. A test adds Recorders to a Bare or creates a Box, acts on it, and then reads the
 * Recorder's log or the reported messages.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Components/EngineObject.h"
#include "Engine/Components/EngineObjectContainer.h"
#include "Engine/Components/PositionComponent.h"
#include "Engine/Components/RenderComponent.h"
#include "Engine/Components/RotateComponent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "support/ProcessReset.h"

namespace scenetest {

/// A component that notes every message it hears into a shared log.
class Recorder : public engine::EngineObjectComponent {
public:
    // The log belongs to the caller and must outlive the last message delivered. Null is accepted
    // and switches the noting off.
    Recorder(std::string name, std::vector<std::string>* log)
        : engine::EngineObjectComponent(std::move(name)), m_log(log) {}
    void handleBroadcastMsg(engine::EngineObjectComponent*, const std::string& message, const std::any&) override {
        if (m_log) m_log->push_back(name() + ":" + message);
    }
    Json getSaveObject() const override { return saved; }
    void loadObject(const Json& record) override { loaded.push_back(record); }
    // What getSaveObject answers; a test sets it to decide what goes into the save record.
    Json saved = nullptr;
    std::vector<Json> loaded;

private:
    std::vector<std::string>* m_log;
};

/// A box with position, rotation and a plain render component.
class Box : public engine::EngineObject {
public:
    bool withRender = true;

protected:
    void addComponents() override {
        addComponent(std::make_shared<engine::PositionComponent>());
        addComponent(std::make_shared<engine::RotateComponent>());
        addComponent(std::make_shared<engine::RenderComponent>());
    }
    void initializeComponents() override {
        EngineObject::initializeComponents();
        // The lookup result is used unchecked, so this relies on addComponents having added the
        // rotate component first.
        lookup<engine::RotateComponent>(engine::RotateComponent::NAME)->disableTransactions();
    }
    // The qualified name carries the namespace, but the save record's className is just Box.
    std::string qualifiedClassName() const override { return "scenetest::Box"; }
};

/// An object whose components the test adds.
class Bare : public engine::EngineObject {
public:
    using EngineObject::addComponent;
    using EngineObject::removeComponent;
};

class SceneTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    static std::vector<std::string> errorMessages() {
        std::vector<std::string> out;
        for (const auto& r : engine::ErrorManager::getInstance().errors()) out.push_back(r.message);
        return out;
    }
    /// Moves the clocks on by `ms` and refreshes the engine's time.
    void tick(int64_t ms) {
        // The clock has to move first: updateTimers takes over the time as it finds it, so in the
        // other order the engine would stay `ms` behind.
        advance(ms);
        engine::GlobalEngine::updateTimers();
    }
};

}  // namespace scenetest
