#pragma once

#include "Tavro/Model/BrowserDestination.h"

#include <QList>
#include <QString>

namespace tavro::VoiceOver {

// Asks the screen reader to speak `text` at high priority; nothing when no screen reader runs or
// the text is empty.
void announce(const QString& text);

// The texts that more than one window announces.
// After a copy to the clipboard.
QString copiedText();
// Once a scan of the browsers has ended: how many of `destinations` are there to open links in.
QString scanFinishedText(const QList<BrowserDestination>& destinations);

} // namespace tavro::VoiceOver
