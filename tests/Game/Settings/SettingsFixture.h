#pragma once
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Utils/Utilities.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "support/DialogScreen.h"
#include "support/FileText.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

namespace settingstest {

using qrxtest::readFile;

/// The player on device files, the shipped English texts, a 480 x 800
/// stage as the toolkit's stage, the shipped art of the named packages,
/// and a record of every page opened and every count made.
struct SettingsFixture : playertest::PlayerFixture {
    explicit SettingsFixture(std::vector<std::string> packages) {
        startUp();
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrxtest::loadDialogArt(packages);
        localizer = qrxtest::installEnglish();
        engine::Utilities::navigateHandler = [this](const std::string& url, const std::string&) {
            opened.push_back(url);
        };
        qrx::TrackHooks::get().count.install(qrxtest::wiringKey(), [this](const std::string& c, const std::string& k,
                                                                          const std::string& p, const std::string& cl) {
            counts.push_back(c + "/" + k + "/" + p + "/" + cl);
        });
    }
    ~SettingsFixture() override {
        engine::Utilities::navigateHandler = nullptr;
        QLocalization::QLoc::setInstance(nullptr);
        norvo2::RadStage::stage = nullptr;
    }
    /// True when the English file has the key in the bundle.
    bool hasText(const std::string& bundle, const std::string& key) const {
        const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/en_US.xml");
        pugi::xml_document doc;
        if (!doc.load_buffer(xml.data(), xml.size())) return false;
        return doc.select_node(("//pkg[@name='" + bundle + "']/string[@key='" + key + "']").c_str()) != nullptr;
    }

    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<QLocalization::FastLocalizer> localizer;
    std::vector<std::string> opened, counts;
};

}  // namespace settingstest
