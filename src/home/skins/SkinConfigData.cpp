/*
 * Registers the item list so that configs can supply it.
 */
#include "home/skins/SkinConfigData.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(SkinConfigData) {
    type.Field("skinItemDatas", &SkinConfigData::skinItemDatas);
}

}  // namespace ph
