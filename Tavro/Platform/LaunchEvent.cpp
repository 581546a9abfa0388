#include "Tavro/Platform/LaunchEvent.h"

#include <QByteArray>

namespace tavro {

LaunchEvent::Kind LaunchEvent::takeFromProcess(const QList<QUrl>& links)
{
    const bool asLoginItem = qgetenv(kLaunchKindVariable) == QByteArrayLiteral("login-item");
    qunsetenv(kLaunchKindVariable);
    if (!links.isEmpty())
        return Kind::openURLs;
    if (asLoginItem)
        return Kind::openApplicationAsLoginItem;
    return Kind::openApplication;
}

} // namespace tavro
