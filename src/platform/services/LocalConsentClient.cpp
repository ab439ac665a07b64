/*
 * Plays the consent flow of information update, form loading, form display and choice. An update
 * waits out the latency in pending_, while the other answers are posted; both kinds run from Tick,
 * so no caller is answered inside its own call. The update sets the status and whether a form is
 * available, which LoadConsentForm then depends on. Choose stores the answer in the preference
 * store, where the next update finds it.
 */
#include "platform/services/LocalConsentClient.h"

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {
constexpr int kErrorNetwork = 1;
constexpr int kErrorNoForm = 2;
}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached when the value matches none of the enumerators, for example after a cast from an
    // integer.
    return "Unknown";
}

const char* ConsentChoiceName(ConsentChoice choice) {
    switch (choice) {
        case ConsentChoice::Accepted:
            return "accepted";
        case ConsentChoice::Declined:
            return "declined";
        case ConsentChoice::None:
            break;
    }
    return "none";
}

ConsentClient& ConsentClient::Current() {
    return ServicesModule::Get().consent();
}

// The loaded form: shows the panel through its client, while that lives.
class LocalConsentClient::Form : public ConsentForm {
  public:
    Form(LocalConsentClient* client) : client_(client), alive_(client->alive_) {}
    void Show(Done done) override {
        // client_ is a raw pointer, so the token must be tested before it is used; with the client
        // gone, done is not called.
        if (alive_.expired()) return;
        client_->ShowForm(std::move(done));
    }

  private:
    LocalConsentClient* client_;
    std::weak_ptr<bool> alive_;
};

LocalConsentClient::LocalConsentClient(bool consentRequired, float latencySeconds)
    : required_(consentRequired), latency_(latencySeconds) {}

LocalConsentClient::~LocalConsentClient() = default;

ConsentChoice LocalConsentClient::choice() const {
    int stored = PreferenceStore::Current().GetInt(keyChoice, 0);
    // The stored number is matched against the two answers, so a missing key or a stray value such
    // as 3 reads as None.
    if (stored == static_cast<int>(ConsentChoice::Accepted)) return ConsentChoice::Accepted;
    if (stored == static_cast<int>(ConsentChoice::Declined)) return ConsentChoice::Declined;
    return ConsentChoice::None;
}

void LocalConsentClient::ResetChoice() {
    PreferenceStore::Current().DeleteKey(keyChoice);
    // The status stays Unknown until another update runs, which then finds no choice and answers
    // Required if consent is required.
    status_ = ConsentStatus::Unknown;
}

void LocalConsentClient::RequestConsentInfoUpdate(const ConsentRequestParameters&, Done done) {
    // The failure flag is used up by this request, even if several updates are waiting. required_
    // is read when the latency ends, so a change during the wait still counts.
    bool fail = failNextUpdate_;
    failNextUpdate_ = false;
    pending_.push_back({Time::unscaledTimeAsDouble() + latency_, [this, fail, done] {
                            // A failed update leaves the status and the form's availability as
                            // they were.
                            if (fail) {
                                if (done) done(ConsentError{kErrorNetwork, "Network error"});
                                return;
                            }
                            formAvailable_ = required_;
                            if (!required_) {
                                status_ = ConsentStatus::NotRequired;
                            } else {
                                status_ = choice() == ConsentChoice::None ? ConsentStatus::Required
                                                                          : ConsentStatus::Obtained;
                            }
                            if (done) done(std::nullopt);
                        }});
}

void LocalConsentClient::LoadConsentForm(FormLoaded done) {
    Post([this, done = std::move(done)] {
        if (!done) return;
        // Availability is tested when the event runs, not at the call. Tick runs due updates
        // before posted events, so an update that ends in the same Tick is already taken into
        // account.
        if (!formAvailable_) {
            done(nullptr, ConsentError{kErrorNoForm, "No consent form is available"});
            return;
        }
        done(std::make_shared<Form>(this), std::nullopt);
    });
}

void LocalConsentClient::ShowForm(Done done) {
    // A second form is refused, so the first one's callback in formDone_ is not overwritten.
    if (view_.showing()) {
        Post([done = std::move(done)] {
            if (done) done(ConsentError{kErrorNoForm, "A consent form is showing already"});
        });
        return;
    }
    formDone_ = std::move(done);
    ++formsShown_;
    view_.Show([this] { Choose(true); }, [this] { Choose(false); });
}

bool LocalConsentClient::Choose(bool accept) {
    // With no form showing nothing is stored, so a second tap after the panel is hidden cannot
    // change the choice.
    if (!view_.showing()) return false;
    ConsentChoice c = accept ? ConsentChoice::Accepted : ConsentChoice::Declined;
    PreferenceStore::Current().SetInt(keyChoice, static_cast<int>(c));
    // Status and stored choice are set before the callback is posted, so the caller sees the final
    // state when it is told.
    status_ = ConsentStatus::Obtained;
    Log::Info(std::string("Consent ") + ConsentChoiceName(c));
    view_.Hide();
    Post([done = std::move(formDone_)] {
        if (done) done(std::nullopt);
    });
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    formDone_ = nullptr;
    return true;
}

void LocalConsentClient::Tick() {
    double now = Time::unscaledTimeAsDouble();
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (now + 1e-9 >= it->due) {
            due.push_back(std::move(it->run));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Both lists are detached before anything runs, so callbacks may request, load or show again.
    // What they post waits for the next Tick.
    std::vector<std::function<void()>> posted;
    posted.swap(posted_);
    for (auto& run : due) run();
    for (auto& run : posted) run();
}

}  // namespace ph
