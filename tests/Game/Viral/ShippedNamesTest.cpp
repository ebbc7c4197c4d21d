// Every name the social requests, the selector manager and the buffer ask of
// the shipped content exists there: game items with their texts, the roll
// tables of the popups and of the mystery gift, and the locale keys of
// package "Requests".
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>

#include "Game/Managers/Viral/MFSManager.h"
#include "config/GameConfig.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"

namespace {

std::set<std::string> requestKeys() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/en_US.xml").c_str()));
    std::set<std::string> keys;
    for (auto s : doc.select_node("//pkg[@name='Requests']").node().children("string"))
        keys.insert(s.attribute("key").as_string());
    return keys;
}

}  // namespace

class ShippedNames : public ::testing::Test, public qrxtest::ProcessReset {};

TEST_F(ShippedNames, RequestItemsRollTablesAndTextsExist) {
    const std::string xml = qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml");
    ASSERT_TRUE(qrx::GameConfig().loadConfigWithText(xml).ok());
    const auto keys = requestKeys();
    for (const char* k : {"FreeGiftTitle", "FreeGiftBody", "NeighborRequestTitle", "NeighborRequestBody"})
        EXPECT_TRUE(keys.count(k)) << k;
    for (const char* type : {"Treasure", "Energy", "Coin", "FriendInDirt"})
        for (const char* part : {"RequestTitle", "RequestBody"})
            EXPECT_TRUE(keys.count(std::string(type) + part)) << type << part;
    // The gifts the popups and walls name, and the mystery gift's own table.
    for (const char* gift : {"mystery_gift", "energy_3", "coin_10"}) {
        SCOPED_TRACE(gift);
        const pugi::xml_node item = qrx::GameConfig::getGameItemInfoByName(gift);
        ASSERT_TRUE(item);
        EXPECT_TRUE(keys.count(item.attribute("textGiftRequestTitle").as_string()));
        EXPECT_TRUE(keys.count(item.attribute("textGiftRequestBody").as_string()));
        EXPECT_FALSE(std::string(item.attribute("icon").as_string()).empty());
    }
    const std::string mysteryTable =
        qrx::GameConfig::getGameItemInfoByName("mystery_gift").attribute("rollTable").as_string();
    const std::set<std::string> outcomes = {"none", "gift", "gift_50", "invite_12", "invite_50"};
    for (const std::string table : {qrx::MFSManager::MFS_LANDING_ROLL_NAME, qrx::MFSManager::MFS_DESIRE_ROLL_STRONG,
                                    qrx::MFSManager::MFS_DESIRE_ROLL_WEAK}) {
        SCOPED_TRACE(table);
        const auto node = qrx::GameConfig::getRollTableByName(table);
        ASSERT_TRUE(node);
        for (const auto& name : qrx::GameConfig::getRollRows(node).names) EXPECT_TRUE(outcomes.count(name)) << name;
    }
    ASSERT_TRUE(qrx::GameConfig::getRollTableByName(mysteryTable));
    for (const auto& name : qrx::GameConfig::getRollRows(qrx::GameConfig::getRollTableByName(mysteryTable)).names)
        EXPECT_TRUE(qrx::GameConfig::getGameItemInfoByName(name)) << name;
}
