#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ConsentClient.h"
#include "platform/services/LocalConsentView.h"

namespace ph {

// The player's answer on the consent form.
enum class ConsentChoice { None = 0, Accepted = 1, Declined = 2 };
const char* ConsentChoiceName(ConsentChoice choice);  // "none", "accepted", "declined"

// The consent SDK of a desktop build. Whether consent is required where the
// player is comes from the settings (`consentRequired`) and can be changed
// by the automation driver; when it is, the information update answers
// Required until the player has made a choice, and Obtained after it. The
// form is a real panel (LocalConsentView) with an accept and a decline
// button. The choice is kept in the preference store under
// "LocalConsentChoice" (an int of ConsentChoice), so it holds across
// launches; either answer obtains consent, the choice tells which.
class LocalConsentClient : public ConsentClient {
  public:
    static constexpr const char* keyChoice = "LocalConsentChoice";

    LocalConsentClient(bool consentRequired, float latencySeconds);
    ~LocalConsentClient() override;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
    bool IsConsentFormAvailable() const override { return formAvailable_; }
    ConsentStatus consentStatus() const override { return status_; }
    void LoadConsentForm(FormLoaded done) override;

    void Tick();

    // --- for the automation driver and tests ---
    void SetConsentRequired(bool required) { required_ = required; }
    bool consentRequired() const { return required_; }
    // The next information update fails (a network error, say).
    void FailNextUpdate() { failNextUpdate_ = true; }
    ConsentChoice choice() const;
    // Forgets the stored choice (as a reset of the SDK's debug settings does).
    void ResetChoice();
    bool formShowing() const { return view_.showing(); }
    // The player taps accept or decline on the showing form; false when none shows.
    bool Choose(bool accept);
    int formsShown() const { return formsShown_; }
    LocalConsentView& view() { return view_; }

  private:
    class Form;
    void ShowForm(Done done);
    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

    bool required_;
    float latency_;
    bool failNextUpdate_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    struct Pending {
        double due;
        std::function<void()> run;
    };
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> posted_;
    Done formDone_;
    int formsShown_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    LocalConsentView view_;
};

}  // namespace ph
