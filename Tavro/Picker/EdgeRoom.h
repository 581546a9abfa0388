#pragma once

#include <limits>

namespace tavro {

// Room from the pointer to each edge of the usable area of the screen under it, in points.
// A side of +infinity sets no limit; all four infinite means the picker is unconstrained.
struct EdgeRoom
{
    static constexpr double kUnlimited = std::numeric_limits<double>::infinity();

    double left = kUnlimited;
    double right = kUnlimited;
    double up = kUnlimited;
    double down = kUnlimited;

    static constexpr EdgeRoom unconstrained() { return {}; }
    constexpr bool isUnconstrained() const
    {
        return left == kUnlimited && right == kUnlimited && up == kUnlimited && down == kUnlimited;
    }

    friend constexpr bool operator==(const EdgeRoom&, const EdgeRoom&) = default;
};

} // namespace tavro
