/*
 * Runs the consent flow as a chain of callbacks: update the consent information, load a form if
 * one is available, show it if consent is required, then load the next. An error at any step is
 * logged and ends the chain. The callbacks hold a handle to the component, so one that arrives
 * after its destruction does nothing.
 */
#include "services/consent/GDPRScript.h"

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(GDPRScript) {
    type.Operation("LoadConsentForm", &GDPRScript::LoadConsentForm);
}

void GDPRScript::OnStart() {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    Handle<GDPRScript> self(this);
    ConsentClient::Current().RequestConsentInfoUpdate(parameters,
                                                      [self](std::optional<ConsentError> error) {
                                                          if (GDPRScript* script = self.get())
                                                              script->OnConsentInfoUpdated(error);
                                                      });
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<ConsentError>& error) {
    if (error) {
        Log::Error(error->message);
        return;
    }
    if (ConsentClient::Current().IsConsentFormAvailable()) LoadConsentForm();
}

// Reached from three places: the information update, the end of a shown form and the registered
// operation.
void GDPRScript::LoadConsentForm() {
    Handle<GDPRScript> self(this);
    ConsentClient::Current().LoadConsentForm(
        [self](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
            if (GDPRScript* script = self.get()) script->OnLoadConsentForm(std::move(form), error);
        });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> form,
                                   const std::optional<ConsentError>& error) {
    if (error) {
        Log::Error(error->message);
        return;
    }
    // Kept in the member so that the form stays alive while it is on screen; a newly loaded form
    // replaces it.
    _consentForm = std::move(form);
    // Any status but Required leaves the form loaded and unshown, which is also how the load and
    // show cycle ends.
    if (!_consentForm || ConsentClient::Current().consentStatus() != ConsentStatus::Required) {
        return;
    }
    Handle<GDPRScript> self(this);
    _consentForm->Show([self](std::optional<ConsentError> showError) {
        if (GDPRScript* script = self.get()) script->OnShowForm(showError);
    });
}

void GDPRScript::OnShowForm(const std::optional<ConsentError>& error) {
    if (error) {
        Log::Error(error->message);
        return;
    }
    // A fresh form at hand; it shows again only while consent stays Required.
    LoadConsentForm();
}

}  // namespace ph
