/*
 * Fetches the application services from the services module on each call.
 */
#include "platform/services/AppServices.h"

#include "platform/services/ServicesModule.h"

namespace ph {

AppServices& AppServices::Current() {
    return ServicesModule::Get().app();
}

}  // namespace ph
