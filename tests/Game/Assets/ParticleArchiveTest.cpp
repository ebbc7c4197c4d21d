/*
 * Runs the start of the embedded art against particle files in a temporary directory, read either
 * from one zip archive or, in test mode, file by file. The fixture parses a document with two
 * particles first; a test then starts the load and pumps until the callback fires. A particle is
 * available only if both its texture and its definition arrived. The failures tried here are
 * reported as errors, and the callback still comes.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../Engine/Assets/AssetTestSupport.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/ParticleConfig.h"
#include "Game/Classes/ParticleDesignerPS2.h"
#include "config/Global.h"
#include "platform/net/NetworkPump.h"
#include "support/TempDir.h"

using qrx::EmbeddedArt;
using qrx::Global;

namespace {

const char* DOC = R"(<cfg><BasicConfig name="particles">
  <Property name="Spark" textureUrl="particles/spark.png" configUrl="particles/spark.pex"/>
  <Property name="Dust" textureUrl="particles/dust.png" configUrl="particles/dust.pex"/>
</BasicConfig></cfg>)";
const char* PEX =
    R"(<particleEmitterConfig><maxParticles value="8"/><particleLifeSpan value="1"/></particleEmitterConfig>)";

class ParticleArchiveTest : public ::testing::Test, public assettest::AssetFixture {
protected:
    // The base directory makes relative paths such as hashed/p1.zip resolve inside the temporary
    // directory, and the parsed document supplies the particle names that the tests ask for after
    // init.
    void SetUp() override {
        Global::resetAll();
        Global::gameMode = Global::GAME_MODE_HARDWARE;
        platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
        ASSERT_TRUE(qrx::ParticleConfig::parse(DOC));
    }
    void TearDown() override { Global::resetAll(); }
    // Writes the entries into hashed/p1.zip and then creates an index that maps
    // assets/particles.zip to the hash p1, so the archive's URL leads to the file just written.
    void publishArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
        const auto path = (dir / "hashed/p1.zip").string();
        dir.write("hashed/p1.zip", "");
        zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        for (const auto& [name, data] : entries) {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0);
            zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(z);
        }
        zipClose(z, nullptr);
        engine::AssetUrlManager::create("", "hashed/", std::string("p1:assets/particles.zip"));
    }
    bool reported(const std::string& part) const {
        for (auto& r : errors())
            if (r.message.find(part) != std::string::npos) return true;
        return false;
    }
    qrxtest::TempDir dir;
};

TEST_F(ParticleArchiveTest, BrowserStartReadsParticlesFromTheArchive) {
    publishArchive({{"particles/spark.png", png(4, 4)}, {"particles/spark.pex", PEX}, {"particles/dust.png", png()}});
    int done = 0;
    EmbeddedArt::init([&] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    // Pumping on after the first call gives a second, unwanted call the time to show up; without
    // it the count of 1 would prove little.
    pumpFor(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(EmbeddedArt::getOneParticle("Spark"));
    EXPECT_FALSE(EmbeddedArt::getOneParticle("Dust"));  // its definition is missing
    EXPECT_TRUE(reported("particles/dust.pex"));
}

// Test mode reads the particle files one by one, images and definitions in
// two chains; once both end, nothing of them is left holding the callback.
TEST_F(ParticleArchiveTest, FileByFileStartCallsBackOnceAndReleasesItsChains) {
    Global::testMode = true;
    dir.write("particles/spark.png", png(4, 4));
    dir.write("particles/spark.pex", PEX);
    dir.write("particles/dust.png", png());
    int done = 0;
    auto token = std::make_shared<int>(0);
    // The callback captures a copy of the token, so each copy of the callback still held somewhere
    // adds one to its count; 1 at the end means that just the local variable is left.
    EmbeddedArt::init([&done, token] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
    pumpFor(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(EmbeddedArt::getOneParticle("Spark"));
    EXPECT_FALSE(EmbeddedArt::getOneParticle("Dust"));
    EXPECT_TRUE(reported("particles/dust.pex"));
    EXPECT_EQ(token.use_count(), 1) << "a finished chain still holds the callback";
}

TEST_F(ParticleArchiveTest, RefusedOrMissingArchiveStillCallsBack) {
    for (bool publish : {true, false}) {
        SCOPED_TRACE(publish ? "member climbing with .." : "no archive");
        // SetUp ran once for both turns, so each turn resets the process and repeats that setup
        // itself.
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        Global::gameMode = Global::GAME_MODE_HARDWARE;
        platform::NetworkPump::getInstance().setBaseDirectory(dir.path());
        ASSERT_TRUE(qrx::ParticleConfig::parse(DOC));
        // The p1.zip of the first turn is still on disk in the second, but the index then names
        // p9, for which no file was written.
        if (publish)
            publishArchive({{"../particles/spark.pex", PEX}});
        else
            engine::AssetUrlManager::create("", "hashed/", std::string("p9:assets/particles.zip"));
        int done = 0;
        EmbeddedArt::init([&] { ++done; });
        ASSERT_TRUE(pumpUntil([&] { return done > 0; }));
        EXPECT_FALSE(EmbeddedArt::getOneParticle("Spark"));
        EXPECT_TRUE(publish ? reported("Refused particle archive") : reported("hashed/p9.zip"));
    }
}

}  // namespace
