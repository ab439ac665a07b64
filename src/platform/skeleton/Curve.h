#pragma once

namespace ph {

// How a keyed value travels from one key to the next.
//   linear   straight from one value to the other;
//   stepped  holds the first value until the next key;
//   bezier   eases along a cubic curve from (0, 0) to (1, 1) with control
//            points (cx1, cy1) and (cx2, cy2): x is the fraction of the time
//            between the keys, y the fraction of the change.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Type::Stepped}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);

    // The fraction of the change reached at `timeFraction` (0..1) between two keys.
    float Apply(float timeFraction) const;
};

}  // namespace ph
