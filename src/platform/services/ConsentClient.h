#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ph {

// What the consent SDK knows of the player's consent.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status);  // "Unknown", "NotRequired", ...

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

// A loaded consent form. Showing it puts the SDK's own panel over the game;
// `done` runs once the player has made a choice (or the form failed).
class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    virtual void Show(std::function<void(std::optional<ConsentError>)> done) = 0;
};

// The user-consent SDK. It refreshes what it knows of the player's consent,
// says whether a form is available and whether consent is required, loads
// the form and keeps the player's choice. Every answer arrives on the main
// thread, never from inside the call that asked.
class ConsentClient {
  public:
    virtual ~ConsentClient() = default;

    using Done = std::function<void(std::optional<ConsentError>)>;
    using FormLoaded =
        std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError>)>;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          Done done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual void LoadConsentForm(FormLoaded done) = 0;

    // The SDK of the running engine (see ServicesModule).
    static ConsentClient& Current();
};

}  // namespace ph
