/*
 * Registers the cross-promotion list, whose elements are nested ServiceCrossProduct records.
 */
#include "services/config/CrossPromotionConfigData.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(CrossPromotionConfigData) {
    type.Field("crossProducts", &CrossPromotionConfigData::crossProducts);
}

}  // namespace ph
