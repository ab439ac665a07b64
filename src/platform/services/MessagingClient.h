#pragma once

#include <functional>
#include <map>
#include <string>

namespace ph {

struct MessagingMessage {
    std::string from;  // the sender
    std::map<std::string, std::string> data;
};

// The cloud-messaging client: it tells the registration token of this
// install and the messages that arrive. Its handlers may be called from any
// thread; a handler that touches the game hands its work to the main thread.
class MessagingClient {
  public:
    virtual ~MessagingClient() = default;

    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const MessagingMessage& message)>;

    // Each returns an id for Unsubscribe.
    virtual int SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual int SubscribeMessageReceived(MessageHandler handler) = 0;
    virtual void Unsubscribe(int id) = 0;

    // The client of the running engine (see ServicesModule).
    static MessagingClient& Current();
};

}  // namespace ph
