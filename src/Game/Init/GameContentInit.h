#pragma once
#include <string>

#include "Engine/Init/InitializationAction.h"
#include "platform/core/Connection.h"

namespace qrx {

/// The "ContentInit" action of the game: the game's settings content (with
/// the blob content module) and the asset URL manager. The installed
/// application has no asset index (no hashed URLs) and no content URL, so
/// it completes inside `execute`.
class GameContentInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "ContentInit";
    explicit GameContentInit(std::string assetIndexUrl, std::string contentUrl = "");
    void execute() override;

private:
    std::string m_assetIndexUrl;
    std::string m_contentUrl;
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
