#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/MessagingClient.h"

namespace ph {

// The messaging client of a desktop build, with no messaging service
// behind it: a token subscriber gets this install's registration token in
// the next Tick, and Deliver hands a message to the message subscribers in
// the next Tick (the automation driver's and tests' way to send one). The
// token is made once per client, random, and never written to the log.
class LocalMessagingClient : public MessagingClient {
  public:
    LocalMessagingClient();

    int SubscribeTokenReceived(TokenHandler handler) override;
    int SubscribeMessageReceived(MessageHandler handler) override;
    void Unsubscribe(int id) override;

    void Tick();

    void Deliver(MessagingMessage message);
    const std::string& token() const { return token_; }
    size_t subscriberCount() const { return tokenHandlers_.size() + messageHandlers_.size(); }

  private:
    std::string token_;
    std::map<int, TokenHandler> tokenHandlers_;
    std::map<int, MessageHandler> messageHandlers_;
    std::vector<int> tokenDue_;
    std::vector<MessagingMessage> messagesDue_;
    int nextId_ = 1;
};

}  // namespace ph
