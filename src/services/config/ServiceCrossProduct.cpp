/*
 * Registers the three texts of one cross-promoted product, the element type of the list in
 * CrossPromotionConfigData.
 */
#include "services/config/ServiceCrossProduct.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(ServiceCrossProduct) {
    type.Field("productName", &ServiceCrossProduct::productName);
    type.Field("productID", &ServiceCrossProduct::productID);
    type.Field("videoClip", &ServiceCrossProduct::videoClip);
}

}  // namespace ph
