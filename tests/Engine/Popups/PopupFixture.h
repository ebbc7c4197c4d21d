/*
 * Gives the popup tests a dialog that logs the calls made on it and a fixture that sets up the
 * engine globals the queue works with. Dialogs made by the fixture and its listener for the
 * queue's complete event write to the same log, so a test can compare the whole sequence as one
 * list.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Display/Viewport.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Interfaces/IDialog.h"
#include "Engine/Managers/FreezeManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/ProcessReset.h"

namespace qrxtest {

/// A dialog that records what the popup queue asks of it, in one shared log.
class LogDialog : public engine::IDialog {
public:
    LogDialog(std::string name, std::vector<std::string>* log, bool unique = false)
        : m_name(std::move(name)), m_log(log), m_unique(unique), m_obj(std::make_shared<platform::Sprite>()) {}
    std::shared_ptr<platform::DisplayObject> getDisplayObject() override { return m_obj; }
    void show() override { m_log->push_back("show " + m_name); }
    void hide() override {}
    void close() override {
        m_log->push_back("close " + m_name);
        // Sent after the log entry, so "close A" stands before whatever the queue does in
        // response, such as "show B". This event is how the queue learns that the dialog has gone.
        m_obj->dispatchEventType(platform::Event::CLOSE);
    }
    void enable() override { m_log->push_back("enable " + m_name); }
    void disable() override { m_log->push_back("disable " + m_name); }
    // Changes the name as well as the flag, so later log entries carry the new name.
    void setUnique(const std::string& name) override {
        m_unique = true;
        m_name = name;
    }
    bool unique() const override { return m_unique; }
    std::string dialogName() const override { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_unique;
    std::shared_ptr<platform::Sprite> m_obj;
};

/// A stage, a finished start-up and the two managers, fresh per test.
class PopupFixture : public ::testing::Test, protected ProcessReset {
protected:
    PopupFixture() {
        stage = std::make_shared<platform::Stage>(200, 100);
        // The global holds a plain pointer, while the fixture's member owns the stage.
        engine::GlobalEngine::stage = stage.get();
        engine::GlobalEngine::initializationManager = std::make_shared<engine::InitializationManager>();
        // The listener captures the fixture and is valid only as long as the fixture lives.
        popups().addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { log.push_back("complete"); });
    }
    ~PopupFixture() override {
        // The destructor body runs before the members are destroyed, so the global is cleared
        // while the stage still exists.
        engine::GlobalEngine::stage = nullptr;
        engine::GlobalEngine::initializationManager = nullptr;
        engine::GlobalEngine::viewport = nullptr;
    }
    static engine::PopupQueueManager& popups() { return engine::PopupQueueManager::getInstance(); }
    static engine::FreezeManager& freeze() { return engine::FreezeManager::getInstance(); }
    std::shared_ptr<LogDialog> dialog(const std::string& name, bool unique = false) {
        return std::make_shared<LogDialog>(name, &log, unique);
    }
    /// A red game view on the stage.
    std::shared_ptr<engine::Viewport> addViewport() {
        auto vp = std::make_shared<engine::Viewport>();
        vp->graphics().beginFill(0xFF0000);
        // Same size as the stage, so the red covers all of it.
        vp->graphics().drawRect(0, 0, 200, 100);
        vp->graphics().endFill();
        engine::GlobalEngine::viewport = vp;
        stage->addChild(vp);
        return vp;
    }

    std::shared_ptr<platform::Stage> stage;
    std::vector<std::string> log;
};

}  // namespace qrxtest
