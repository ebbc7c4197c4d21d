/*
 * Builds ready-to-send requests for giving a gift and for asking for an item, without sending
 * them. Both take texts and icon from the game-item table and the sender from FacebookManager,
 * then fill the same RequestBase fields. They differ in event id, category and in how the source
 * ends up in the data.
 */
#include "Game/Display/Dialogs/MFS/MFSRequests.h"

#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
// Matches the table's type exactly, case included. Any other type, or the empty one used when the
// item is not in the table, gives an empty string.
std::string itemTypeOf(const std::string& type) {
    if (type == "treasure") return "Treasure";
    if (type == "energy") return "Energy";
    if (type == "coin") return "Coin";
    if (type == "friend_in_dirt") return "FriendInDirt";
    return "";
}
}  // namespace

// The source decides the family: "friend_dirt" gives its own category but family "gift" and no
// genus; an empty source gives family "gift" and keeps the genus; any other source is itself the
// family.
std::shared_ptr<RequestBase> MFSRequests::gift(const std::string& giftName, const std::string& source,
                                               const std::string& genus, const std::string& giftType) {
    auto r = std::make_shared<RequestBase>();
    r->eventId = GIFT;
    r->channel = "request";
    const bool dirt = source == "friend_dirt";
    r->category = dirt ? "friend_dirt" : "gift";
    r->subcategory = giftName;
    const auto item = GameConfig::getGameItemInfoByName(giftName);
    // Gifts the game-item table does not know fall back to the free gift's texts.
    const std::string title = item ? item.attribute("textGiftRequestTitle").value() : "";
    const std::string body = item ? item.attribute("textGiftRequestBody").value() : "";
    // Title and body fall back separately, so an item with only a title keeps it and takes the
    // free gift's body.
    r->titleKey = title.empty() ? "FreeGiftTitle" : title;
    r->bodyKey = body.empty() ? "FreeGiftBody" : body;
    auto& fb = FacebookManager::getInstance();
    r->data = {{"senderName", fb.myName},
               {"senderGender", fb.mySex},
               {"itemName", giftName},
               {"giftType", giftType},
               {"itemImageUrl", item ? item.attribute("icon").value() : ""},
               {"family", dirt ? "gift" : (source.empty() ? "gift" : source)},
               {"genus", dirt ? "" : genus}};
    return r;
}

// Unlike a gift, the category is fixed and the source goes into the family unchanged, even when
// empty.
std::shared_ptr<RequestBase> MFSRequests::item(const std::string& itemName, const std::string& source,
                                               const std::string& genus) {
    auto r = std::make_shared<RequestBase>();
    r->eventId = GAMEITEM;
    r->channel = "request";
    r->category = "ask_for_item";
    r->subcategory = itemName;
    const auto item = GameConfig::getGameItemInfoByName(itemName);
    const std::string title = item ? item.attribute("textGiftRequestTitle").value() : "";
    const std::string body = item ? item.attribute("textGiftRequestBody").value() : "";
    r->titleKey = title.empty() ? "FreeGiftTitle" : title;
    r->bodyKey = body.empty() ? "FreeGiftBody" : body;
    auto& fb = FacebookManager::getInstance();
    // The item is tested before each attribute read, so an unknown name still yields a request,
    // with empty type and icon.
    r->data = {{"senderName", fb.myName},
               {"senderGender", fb.mySex},
               {"itemName", itemName},
               {"itemType", itemTypeOf(item ? item.attribute("type").value() : "")},
               {"itemImageUrl", item ? item.attribute("icon").value() : ""},
               {"family", source},
               {"genus", genus}};
    return r;
}

}  // namespace qrx
