/*
 * Exposes the three ElementTarget fields to reflection; the strings must keep matching the names
 * used in authored data.
 */
#include "foundation/room_data/ElementTarget.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_RECORD(ElementTarget) {
    type.Field("elementIndex", &ElementTarget::elementIndex);
    type.Field("elementLevel", &ElementTarget::elementLevel);
    type.Field("goPieceTemplate", &ElementTarget::goPieceTemplate);
}

}  // namespace ph
