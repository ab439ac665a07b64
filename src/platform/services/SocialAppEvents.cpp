/*
 * Gives callers the social client of the module that ServicesModule::Get finds.
 */
#include "platform/services/SocialAppEvents.h"

#include "platform/services/ServicesModule.h"

namespace ph {

SocialAppEvents& SocialAppEvents::Current() {
    return ServicesModule::Get().social();
}

}  // namespace ph
