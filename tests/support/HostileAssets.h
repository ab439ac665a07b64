#pragma once

#include <filesystem>

namespace ph::test {

// Writes the hostile assets too big to keep as fixtures under `root`:
//   maps/deep_children     30,000 nested children (780 KB)
//   maps/deep_brackets     1,000,000 nested "[" inside a field (2 MB)
//   maps/chain_0..9999     templates each placing the next
//   maps/doubling_0..25    templates each placing the next twice (2^26 objects)
//   maps/wide             a template of 2,000 objects placed 11 times
//   maps/tall_0..9         shallow files whose built tree is 60 objects deep
//   sprites/many_segments  an SVG path of 200,000 segments
//   sprites/huge           a PNG header declaring 100,000 x 100,000 pixels
void WriteBigHostileAssets(const std::filesystem::path& root);

}  // namespace ph::test
