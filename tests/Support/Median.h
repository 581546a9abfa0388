#pragma once

#include <QList>

#include <algorithm>

namespace tavro::test {

// The middle of `values` once sorted (the upper of the two middles of an even count); 0 for none.
inline double median(QList<double> values)
{
    std::ranges::sort(values);
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace tavro::test
