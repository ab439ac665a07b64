/*
 * Queues tokens and messages and hands them out in Tick, so no handler runs inside a Subscribe or
 * Deliver call. Tick empties each queue before walking it, and serves tokens first, so a message
 * delivered by a token handler still goes out in the same Tick.
 */
#include "platform/services/LocalMessagingClient.h"

#include <random>

#include "platform/services/ServicesModule.h"

namespace ph {

MessagingClient& MessagingClient::Current() {
    return ServicesModule::Get().messaging();
}

LocalMessagingClient::LocalMessagingClient() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 64; ++i) token_ += kHex[device() % 16];
}

int LocalMessagingClient::SubscribeTokenReceived(TokenHandler handler) {
    int id = nextId_++;
    tokenHandlers_.emplace(id, std::move(handler));
    tokenDue_.push_back(id);
    return id;
}

int LocalMessagingClient::SubscribeMessageReceived(MessageHandler handler) {
    int id = nextId_++;
    messageHandlers_.emplace(id, std::move(handler));
    return id;
}

void LocalMessagingClient::Unsubscribe(int id) {
    tokenHandlers_.erase(id);
    messageHandlers_.erase(id);
}

void LocalMessagingClient::Deliver(MessagingMessage message) {
    messagesDue_.push_back(std::move(message));
}

void LocalMessagingClient::Tick() {
    std::vector<int> tokens;
    tokens.swap(tokenDue_);
    for (int id : tokens) {
        // Looked up by id, since the subscriber may have left after it was queued.
        auto it = tokenHandlers_.find(id);
        if (it != tokenHandlers_.end() && it->second) it->second(token_);
    }
    std::vector<MessagingMessage> messages;
    messages.swap(messagesDue_);
    for (const MessagingMessage& m : messages) {
        // Handlers may subscribe or unsubscribe while the copy is walked; one removed midway still
        // gets this message.
        auto handlers = messageHandlers_;
        for (auto& [id, handler] : handlers) {
            if (handler) handler(m);
        }
    }
}

}  // namespace ph
