/*
 * Keeps two handler tables for the ad network, one for start-up and one for ad events, and calls
 * the handlers when a derived class emits. Both tables draw ids from one counter, so a single
 * Unsubscribe serves both. Emitting runs over a copy in id order, which is the order of
 * subscribing.
 */
#include "platform/services/AdNetwork.h"

#include <vector>

#include "platform/services/ServicesModule.h"

namespace ph {

std::string_view AdErrorCodeName(int code) {
    // The enum's underlying type is fixed as int, so casting an unlisted code is well defined: 0
    // matches no case and ends at the empty view.
    switch (static_cast<AdErrorCode>(code)) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case AdErrorCode::NoActivity:
            return "NoActivity";
        case AdErrorCode::DontKeepActivitiesEnabled:
            return "DontKeepActivitiesEnabled";
    }
    return {};
}

int AdNetwork::SubscribeInitialized(std::function<void()> handler) {
    int id = nextId_++;
    initialized_.emplace(id, std::move(handler));
    return id;
}

int AdNetwork::Subscribe(AdFormat format, AdEventHandlers handlers) {
    int id = nextId_++;
    subscriptions_.emplace(id, Subscription{format, std::move(handlers)});
    return id;
}

void AdNetwork::Unsubscribe(int id) {
    // An id is in one table at most, and erasing an absent key does nothing, so an unknown or
    // repeated id changes nothing.
    initialized_.erase(id);
    subscriptions_.erase(id);
}

void AdNetwork::EmitInitialized() {
    // Copies, so that a handler may subscribe or unsubscribe while it runs.
    std::vector<std::function<void()>> handlers;
    for (auto& [id, h] : initialized_) handlers.push_back(h);
    for (auto& h : handlers) {
        if (h) h();
    }
}

void AdNetwork::ForEachHandlers(AdFormat format,
                                const std::function<void(const AdEventHandlers&)>& fn) {
    // Copied before the first call: a handler removed during the pass still runs this time, and
    // one added waits for the next.
    std::vector<AdEventHandlers> matching;
    for (auto& [id, s] : subscriptions_) {
        if (s.format == format) matching.push_back(s.handlers);
    }
    for (auto& h : matching) fn(h);
}

AdNetwork& AdNetwork::Current() {
    return ServicesModule::Get().ads();
}

}  // namespace ph
