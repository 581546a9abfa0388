#include "tests/Support/Artifacts.h"

#include <QDir>

namespace tavro::test {

QString artifact(const QString& fileName)
{
    const QDir folder(QStringLiteral(TAVRO_ARTIFACTS_DIR));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(fileName);
}

} // namespace tavro::test
