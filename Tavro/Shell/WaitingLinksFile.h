#pragma once
// The links still in line for their pickers, kept beside the settings while any wait, so that a
// Tavro ended by a signal, a lost display or a crash offers them again at its next start.

#include <QList>
#include <QString>
#include <QUrl>

namespace tavro::WaitingLinksFile {

// `~/Library/Preferences/<bundle identifier>.links.json`, beside the user defaults.
QString path();
// The links an earlier run kept, in their order; none where there is no file. A file that is no
// list of links Tavro takes (or no regular file) is logged and moved aside, to `.unreadable`.
QList<QUrl> read();
// Replaces the file whole with `links`, or removes it where there are none. A home whose name is no
// text keeps none, as it keeps no settings.
void keep(const QList<QUrl>& links);

} // namespace tavro::WaitingLinksFile
