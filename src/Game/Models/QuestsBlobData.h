#pragma once
#include <memory>
#include <nlohmann/json.hpp>

namespace qrx {

/// The player's three quest lists. Built from a stored object, it keeps the
/// very lists of that object (shared), not copies.
class QuestsBlobData {
public:
    using Json = nlohmann::ordered_json;
    using List = std::shared_ptr<Json>;

    explicit QuestsBlobData(const Json& object = Json());
    List activeQuests;
    List completedQuests;
    List expiredQuests;
    /// A new object whose three keys hold the lists.
    Json data() const;
    bool isEmpty() const { return !activeQuests || activeQuests->empty(); }
};

}  // namespace qrx
