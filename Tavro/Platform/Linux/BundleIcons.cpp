#include "Tavro/Platform/Workspace.h"

#include "Tavro/Platform/ImageFile.h"
#include "Tavro/Platform/Linux/IconTheme.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tavro {

std::optional<QString> Workspace::iconPath(const QString& bundlePath)
{
    const auto info = bundle(bundlePath);
    if (!info || info->iconFile.isEmpty())
        return std::nullopt;
    if (info->isDesktopEntry()) {
        if (QDir::isAbsolutePath(info->iconFile) && QFileInfo::exists(info->iconFile))
            return info->iconFile;
        return std::nullopt;
    }
    QString file = info->iconFile;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".icns");
    const QString path = info->bundlePath + QStringLiteral("/Contents/Resources/") + file;
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

std::optional<QString> Workspace::iconFile(const QString& bundlePath, int pixels)
{
    if (std::optional<QString> file = iconPath(bundlePath))
        return file;
    if (!bundlePath.endsWith(QLatin1String(".desktop")))
        return std::nullopt;
    const auto entry = bundle(bundlePath);
    if (!entry || entry->iconFile.isEmpty() || QDir::isAbsolutePath(entry->iconFile))
        return std::nullopt;
    return IconTheme::file(entry->iconFile, pixels);
}

std::optional<QImage> Workspace::icon(const QString& bundlePath, QSize box)
{
    const std::optional<QString> file = iconFile(bundlePath, std::max(box.width(), box.height()));
    return file ? ImageFile::decode(*file, box) : std::nullopt;
}

} // namespace tavro
