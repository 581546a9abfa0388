#include "Tavro/Controls/VoiceOver.h"
#include "Tavro/Platform/Announcements.h"

#include <QCoreApplication>

#include <algorithm>

namespace tavro {

void VoiceOver::announce(const QString& text)
{
    if (!Announcements::isVoiceOverRunning() || text.isEmpty())
        return;
    Announcements::post(text, Announcements::Priority::high);
}

QString VoiceOver::copiedText()
{
    //: A short button label shown briefly after a copy to the clipboard (About settings pane); also announced.
    return QCoreApplication::translate("Tavro", "Copied");
}

QString VoiceOver::scanFinishedText(const QList<BrowserDestination>& destinations)
{
    //: Announced to a screen reader when a scan of the browsers for profiles has ended. %1 is the number of browser
    //: profiles links can open in.
    return QCoreApplication::translate("Tavro", "Scan finished. Destinations found: %1")
        .arg(std::ranges::count_if(destinations, &BrowserDestination::isAvailable));
}

} // namespace tavro
