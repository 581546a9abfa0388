#pragma once

#include <QString>

namespace tavro::test {

// Where a test leaves a picture for a person to look at: `fileName` in the build's artifacts
// folder, which is made when it is missing. Tests write their pictures nowhere else.
QString artifact(const QString& fileName);

} // namespace tavro::test
