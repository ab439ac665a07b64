/*
 * Registers the two platform identifiers that make up one ad unit's record.
 */
#include "services/config/AdsConfigID.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(AdsConfigID) {
    type.Field("androidID", &AdsConfigID::androidID);
    type.Field("iosID", &AdsConfigID::iosID);
}

}  // namespace ph
