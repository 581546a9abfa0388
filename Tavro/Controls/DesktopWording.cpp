#include "Tavro/Controls/DesktopWording.h"

#include "Tavro/Controls/ControlsLog.h"
#include "Tavro/Controls/ResourceBundle.h"
#include "Tavro/Platform/UrlOpener.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace tavro::DesktopWording {

namespace {
// Main thread only, as the application's translators are.
std::unique_ptr<QTranslator> installed;
} // namespace

bool install()
{
    if (installed || UrlOpener::opensSystemSettings())
        return bool(installed);
    const auto file = ResourceBundle::path(QStringLiteral("tavro_linux"), QStringLiteral("qm"));
    auto catalogue = std::make_unique<QTranslator>();
    if (!file || !catalogue->load(*file)) {
        qCWarning(lcControls) << "The desktop's wording is not in the resource bundle; the windows speak of a Mac";
        return false;
    }
    QCoreApplication::installTranslator(catalogue.get());
    installed = std::move(catalogue);
    return true;
}

void remove()
{
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed.reset();
}

} // namespace tavro::DesktopWording
