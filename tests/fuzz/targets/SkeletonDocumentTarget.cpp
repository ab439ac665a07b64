/*
 * Hands the raw input to the skeleton loader as text and ignores the result, since a refusal is
 * fine.
 */
#include "fuzz/FuzzTargets.h"

#include <string>

#include "platform/skeleton/SkeletonLoader.h"

namespace ph::fuzz {

int SkeletonDocument(const std::uint8_t* data, std::size_t size) {
    std::string error;
    SkeletonLoader::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    return 0;
}

}  // namespace ph::fuzz
