/*
 * Feeds package loads from a queue, one for each ENTER_FRAME, or all in one go when there is no
 * stage. loadDialogs replaces the queue and attaches the frame listener, while requestPackage only
 * appends a URL. onFrame starts the front entry and drops the listener on the first frame that
 * finds the queue empty.
 */
#include "Game/Display/UIManager_mobile.h"

#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace qrx {

void UIManager_mobile::init_delay(const std::string& /*locale*/, Completion completion) {
    loadDialogs(m_urls_delay, std::move(completion));
}

void UIManager_mobile::loadDialogs(const std::vector<std::string>& urls, Completion completion) {
    // A new list replaces the previous list's queue, count and completion.
    m_numLoadingDialogs = 0;
    m_listCallBack = std::move(completion);
    _readyToLoadDialogs.clear();
    const auto fresh = markRequested(urls);
    for (const auto& u : fresh) _readyToLoadDialogs.push_back(u);
    m_numLoadingDialogs = static_cast<int32_t>(fresh.size());
    if (m_numLoadingDialogs == 0) {
        // The completion is moved to a local before it runs, so it can call loadDialogs again
        // without overwriting the function being executed.
        if (auto done = std::move(m_listCallBack)) done();
        return;
    }
    if (!Global::stage) {
        // Nothing paces the loads without a stage: start them all.
        while (!_readyToLoadDialogs.empty()) onFrame();
        return;
    }
    m_frameConn =
        Global::stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void UIManager_mobile::requestPackage(const std::string& loadUrl) { _readyToLoadDialogs.push_back(loadUrl); }

void UIManager_mobile::onFrame() {
    if (_readyToLoadDialogs.empty()) {
        m_frameConn.disconnect();
        return;
    }
    const std::string url = _readyToLoadDialogs.front();
    _readyToLoadDialogs.pop_front();
    startPackageLoad(url);
}

}  // namespace qrx
