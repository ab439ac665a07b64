/*
 * Looks up the attribution client in the services module on each call.
 */
#include "platform/services/AttributionClient.h"

#include "platform/services/ServicesModule.h"

namespace ph {

AttributionClient& AttributionClient::Current() {
    return ServicesModule::Get().attribution();
}

}  // namespace ph
