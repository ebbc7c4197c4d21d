#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "support/FileText.h"

namespace qrxtest {

/// Loads the shipped dialog art packages by name, as the start-up does.
inline void loadDialogArt(const std::vector<std::string>& packages) {
    for (auto& name : packages) {
        auto p = platform::ArtPackage::fromDescription(
            readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + name + ".json"));
        EXPECT_TRUE(p.ok()) << name << ": " << (p.ok() ? "" : p.error().message);
        if (p.ok())
            platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/" + name + ".qxa", p->write(true));
    }
}

/// Installs the shipped English texts as the localizer; null when they do not read.
inline std::shared_ptr<QLocalization::FastLocalizer> installEnglish() {
    const std::string xml = readFile(std::string(QRX_ASSETS_DIR) + "/en_US.xml");
    auto pkg = QLocalization::StringXMLSerializer().deserializeText(xml.data(), xml.size());
    EXPECT_TRUE(pkg.ok());
    if (!pkg.ok()) return nullptr;
    auto localizer = std::make_shared<QLocalization::FastLocalizer>(pkg.value());
    QLocalization::QLoc::setInstance(localizer);
    return localizer;
}

}  // namespace qrxtest
