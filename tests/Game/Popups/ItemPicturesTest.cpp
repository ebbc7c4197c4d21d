// Every reward picture the shipped configuration names ("GameItems",
// icon_80 and icon; "PowerUps", icon_80), and every face of the game's own characters ("NPC_SOCIAL_FID",
// icon), is in the application package where the phone asks for it, at
// both screen classes, at its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Game/Utils/UrlTransform_mobile.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/gpu/PngCodec.h"
#include "support/FileText.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"

TEST(ItemPictures, EveryItemPictureOfTheConfigurationIsInThePackage) {
    qrxtest::ProcessReset reset;
    const std::string package = qrxtest::packageDir();
    if (package.empty()) GTEST_SKIP() << "application package not built";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::filesystem::path(package) / "assets/configs/Config.xml").c_str()));
    std::vector<std::pair<std::string, std::string>> items;  // name, picture
    size_t characters = 0;
    for (auto section : doc.child("Config").children("BasicConfig")) {
        const std::string kind = section.attribute("name").as_string();
        for (auto p : section.children("Property")) {
            if (kind == "GameItems") {
                items.emplace_back(p.attribute("name").as_string(), p.attribute("icon_80").as_string());
                // The weekly prizes show the plain icon where an item names one.
                if (const std::string icon = p.attribute("icon").as_string(); !icon.empty())
                    items.emplace_back(p.attribute("name").as_string(), icon);
            }
            // The level goal shows the next power-up's picture.
            if (kind == "PowerUps")
                items.emplace_back(p.attribute("name").as_string(), p.attribute("icon_80").as_string());
            if (kind == "NPC_SOCIAL_FID") {
                items.emplace_back(p.attribute("id").as_string(), p.attribute("icon").as_string());
                ++characters;
            }
        }
    }
    ASSERT_GE(items.size(), 5u);
    ASSERT_GE(characters, 1u);  // the game's own characters' faces too
    // As the phone build asks: test mode, its asset prefix and its URL transform.
    qrx::Global::testMode = true;
    qrx::Global::assetPrefix = "Android/";
    qrx::Global::urlTransform = std::make_shared<qrx::UrlTransform_mobile>();
    qrx::Defines::Is_Retina = true;
    for (auto [suffix, side] : {std::pair<const char*, int>{"-800x480", 80}, {"-1280x720", 120}}) {
        qrx::Defines::Display_Suffix = suffix;
        for (const auto& [name, icon] : items) {
            SCOPED_TRACE(name + " " + suffix);
            ASSERT_FALSE(icon.empty());
            const auto file = std::filesystem::path(package) / qrx::Global::getURL(icon);
            ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
            auto png = platform::gpu::decodePng(qrxtest::readFile(file.string()));
            ASSERT_TRUE(png) << file;
            EXPECT_EQ(png->width, side);
            EXPECT_EQ(png->height, side);
        }
    }
}

// Every store offer's picture (the "buyItemConfigs" lists: item tabs and the
// packs the store service names alike) is in the package at both classes,
// sized for the cell's icon slot.
TEST(ItemPictures, EveryStoreOfferPictureIsInThePackage) {
    qrxtest::ProcessReset reset;
    const std::string package = qrxtest::packageDir();
    if (package.empty()) GTEST_SKIP() << "application package not built";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::filesystem::path(package) / "assets/configs/Config.xml").c_str()));
    std::vector<std::string> icons;
    for (auto section : doc.child("Config").children("BasicConfig"))
        if (std::string(section.attribute("name").as_string()) == "buyItemConfigs")
            for (auto list : section.children("Property"))
                for (auto p : list.children("Property")) icons.push_back(p.attribute("icon").as_string());
    ASSERT_GE(icons.size(), 10u);
    qrx::Global::testMode = true;
    qrx::Global::assetPrefix = "Android/";
    qrx::Global::urlTransform = std::make_shared<qrx::UrlTransform_mobile>();
    qrx::Defines::Is_Retina = true;
    for (auto [suffix, side] : {std::pair<const char*, int>{"-800x480", 56}, {"-1280x720", 84}}) {
        qrx::Defines::Display_Suffix = suffix;
        for (const auto& icon : icons) {
            SCOPED_TRACE(icon + " " + suffix);
            const auto file = std::filesystem::path(package) / qrx::Global::getURL(icon);
            ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
            auto png = platform::gpu::decodePng(qrxtest::readFile(file.string()));
            ASSERT_TRUE(png) << file;
            EXPECT_EQ(png->width, side);
            EXPECT_EQ(png->height, side);
        }
    }
}
