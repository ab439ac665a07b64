#pragma once

#include <type_traits>

namespace ph {

// The declarations a field type needs to say it has a codec of its own,
// without the JSON library: FieldCodec.h defines the codecs, and a header that
// only declares a field type (AssetRef.h) includes just this.

// How a field of C++ type T is read, written and copied (FieldCodec.h).
template <class T, class Enable = void>
struct FieldCodec;

// Class types with a codec of their own; every other class type is a record.
template <class T>
struct HasOwnCodec : std::false_type {};

}  // namespace ph
