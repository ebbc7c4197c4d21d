#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Managers/ErrorManager.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideActionReader.h"
#include "Game/Guide/GuideCallbackHelper_iOS_iPhone.h"
#include "Game/Guide/GuideSequence.h"
#include "pugixml.hpp"
#include "support/ProcessReset.h"

namespace qrxtest {

/// The phone helper with test names registered first (they win over the game's).
class TestHelper : public qrx::GuideCallbackHelper_iOS_iPhone {
public:
    explicit TestHelper(std::map<std::string, qrx::Guide::Callback> extra) : m_extra(std::move(extra)) {}
    void registerHandlers(qrx::Guide& g) override {
        for (auto& [name, fn] : m_extra) g.registerCallback(name, fn);
        qrx::GuideCallbackHelper_iOS_iPhone::registerHandlers(g);
    }

private:
    std::map<std::string, qrx::Guide::Callback> m_extra;
};

/// The phone director over a small script, with extra script names.
class TestGuide : public qrx::Guide {
public:
    TestGuide(pugi::xml_node section, std::map<std::string, qrx::Guide::Callback> extra) : qrx::Guide(Deferred{}) {
        init(std::make_unique<TestHelper>(std::move(extra)), std::make_unique<qrx::GuideActionReader_iOS_iPhone>(this),
             section);
    }
};

/// A director over a "Guide" text, on the virtual clock. `log` collects what
/// the test names record; frame() runs one director update `ms` later.
class GuideTest : public ::testing::Test, public ProcessReset {
protected:
    std::vector<std::string> log;
    std::map<std::string, qrx::Guide::Callback> names;
    pugi::xml_document doc;
    std::unique_ptr<TestGuide> guide;

    /// A function that logs its name and answers `answer()`.
    void logging(
        const std::string& name, std::function<bool()> answer = [] { return false; }) {
        names[name] = [this, name, answer](const qrx::Guide::Elements*) {
            log.push_back(name);
            return answer();
        };
    }
    /// Reads `properties` as the section's body (without its element).
    TestGuide& load(const std::string& properties) {
        doc.reset();
        auto ok = doc.load_string(("<BasicConfig name=\"Guide\">" + properties + "</BasicConfig>").c_str());
        EXPECT_TRUE(ok) << ok.description();
        guide = std::make_unique<TestGuide>(doc.child("BasicConfig"), names);
        return *guide;
    }
    /// Starts the director's clock (its first update advances nothing).
    void startClock() { guide->update(); }
    void frame(int ms = 17) {
        advance(ms);
        guide->update();
    }
    /// The tutorial's reports (other subsystems' are left out).
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& e : engine::ErrorManager::getInstance().errors()) {
            std::string lower = e.message;
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.find("tutorial") != std::string::npos || e.message == "Missing game settings!" ||
                lower.find("spotlight") != std::string::npos)
                out.push_back(e.message);
        }
        return out;
    }
};

}  // namespace qrxtest
