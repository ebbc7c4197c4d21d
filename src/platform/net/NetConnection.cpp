/*
 * Sends each remoting call as an encoded packet through a URLLoader of its own and matches the
 * answer by a call number. call() files the loader and responder in m_pending under that number,
 * and the loader's events lead to onComplete or onFailure. Both take the entry out before they
 * report, so a call is answered at most once and an event for a number no longer listed is
 * dropped.
 */
#include "platform/net/NetConnection.h"

#include <utility>

#include "platform/io/Amf0.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace platform {

NetConnection::NetConnection() = default;

// A queued refusal holds only a weak reference to m_alive, so it does nothing once the flag is
// false or gone.
NetConnection::~NetConnection() {
    *m_alive = false;
    close();
}

void NetConnection::close() {
    // The map is emptied before the loaders are closed, so an event raised meanwhile finds no
    // entry and reaches no responder.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [id, p] : pending) p.loader->close();
}

void NetConnection::call(const std::string& command, Responder responder, std::vector<AmfValue> args) {
    const int id = ++m_nextResponse;
    if (!isServiceAddress(m_url)) {
        // The gateway carries the session: the service rule, judged at each
        // call; a refusal is answered on a later turn like any failure.
        std::weak_ptr<bool> alive = m_alive;
        const std::string text = "Refused remoting gateway address: " + m_url;
        callLater([this, alive, text] {
            if (auto a = alive.lock(); a && *a) {
                ErrorEvent e(ErrorEvent::SECURITY_ERROR, text);
                dispatchEvent(e);
            }
        });
        return;
    }
    AmfPacket packet;
    // The second field is where the gateway addresses its answer: call 3 sends "/3" and expects
    // "/3/onResult" or "/3/onStatus".
    packet.messages.push_back(AmfMessage{command, "/" + std::to_string(id), AmfValue::array(std::move(args))});

    URLRequest req(m_url);
    req.method = URLRequestMethod::POST;
    req.contentType = "application/x-amf";
    req.followRedirects = false;  // a call carries the session's credentials
    req.fromServer = true;
    req.data = packet.encode();
    if (timeoutMs != 0) req.timeoutMs = timeoutMs;

    auto loader = std::make_shared<URLLoader>();
    loader->dataFormat = URLLoaderDataFormat::BINARY;
    loader->addEventListener(Event::COMPLETE, [this, id](Event&) { onComplete(id); });
    loader->addEventListener(ErrorEvent::IO_ERROR, [this, id](Event& e) {
        auto* ee = e.as<ErrorEvent>();
        onFailure(id, ErrorEvent::IO_ERROR, ee ? ee->text : std::string(), ee ? ee->errorID : 0);
    });
    loader->addEventListener(ErrorEvent::SECURITY_ERROR, [this, id](Event& e) {
        auto* ee = e.as<ErrorEvent>();
        onFailure(id, ErrorEvent::SECURITY_ERROR, ee ? ee->text : std::string(), ee ? ee->errorID : 0);
    });
    // Filed before load() so that the loader's events find their entry.
    m_pending[id] = Pending{loader, std::move(responder)};
    loader->load(req);
}

void NetConnection::onComplete(int id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending p = std::move(it->second);
    m_pending.erase(it);
    // Read now, because p gives up its loader just below.
    const Bytes body = p.loader->bytes();
    // The loader is dispatching this event: let it go once it is done.
    callLater([l = std::move(p.loader)] {});

    auto packet = AmfPacket::decode(body);
    const std::string prefix = "/" + std::to_string(id) + "/";
    if (packet.ok()) {
        // The first message addressed to this call settles it, even when the responder has no
        // function for it; other targets are skipped.
        for (const auto& m : packet->messages) {
            if (m.target == prefix + "onResult") {
                if (p.responder.result) p.responder.result(m.body);
                return;
            }
            if (m.target == prefix + "onStatus") {
                if (p.responder.status) p.responder.status(m.body);
                return;
            }
        }
    }
    // Reached when the body does not decode or no message matches the call's number.
    NetStatusEvent e("NetConnection.Call.BadVersion", "error");
    dispatchEvent(e);
}

// Transfer failures go out as events on the connection; the responder is dropped uncalled.
void NetConnection::onFailure(int id, const std::string& type, const std::string& text, int errorId) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending p = std::move(it->second);
    m_pending.erase(it);
    callLater([l = std::move(p.loader)] {});
    ErrorEvent e(type, text, errorId);
    dispatchEvent(e);
}

}  // namespace platform
