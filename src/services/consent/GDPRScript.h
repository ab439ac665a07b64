#pragma once

#include <memory>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/services/ConsentClient.h"

namespace ph {

// Runs the consent flow of the consent SDK each time its scene object first
// starts (the home screen carries it): refresh the player's consent
// information, load the form when the SDK has one, show it while the SDK
// says consent is Required, and load a fresh form after each showing.
// Errors are logged and the game goes on without a form. Nothing waits for
// it: the ads and analytics run the same before and after the choice, which
// the consent SDK keeps.
class GDPRScript : public Component {
  public:
    std::shared_ptr<ConsentForm> _consentForm;

    void LoadConsentForm();
    void OnConsentInfoUpdated(const std::optional<ConsentError>& error);
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> form,
                           const std::optional<ConsentError>& error);
    void OnShowForm(const std::optional<ConsentError>& error);

    void OnStart() override;
};

}  // namespace ph
