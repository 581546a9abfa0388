#pragma once

#include "Tavro/Launch/AutomationTiming.h"
#include "Tavro/Launch/ChromiumSingleton.h"
#include "Tavro/Launch/LaunchFailure.h"
#include "Tavro/Model/BrowserDestination.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tavro {

class SerialQueue;

// Where every link ends: chooses the road for a destination and opens a URL by launch arguments, by
// handing the command line to a running Chromium, or through the browser's menus (the Safari profile
// road of SafariAX, the private-window road of PrivateWindowAX). GUI thread; waits suspend.
namespace BrowserLaunchService {

// Opens `url` (nothing: the destination without a link) in the destination, in a private window
// when `privately`. A browser that cannot be started, whatever the road, is a `launchFailed`; so is
// one started with the link whose program ends with a non-zero status or by a signal within
// `timing.earlyExitWindow`, told by the last line it wrote to its standard error. A program that
// ends at once with status 0 handed the link to a running browser. Completes once the program
// started for the link ended or its window is over.
[[nodiscard]] QCoro::Task<LaunchResult> open(
    std::optional<QUrl> url, BrowserDestination destination, bool privately, AutomationTiming timing = {});

// The queue that blocking launch work runs on (socket exchanges, look-ups made in advance).
SerialQueue& workQueue();

// Looks every distinct application up once, so the first launch finds it faster. Any thread.
void prewarm(const QStringList& bundleIdentifiers);

// Hands the command line to the running browser whose profiles lie in `userDataDir` through its
// singleton socket: `delivered` when it arrived; `unreachable` when nothing was sent and the caller
// should launch instead; `tooLong` when the browser runs but would not take the command line whole.
// The exchange runs on a thread of its own.
QCoro::Task<ChromiumSingleton::Outcome> deliverToRunningChromium(BrowserDestination destination, QString appURL,
    QString userDataDir, QStringList arguments, AutomationTiming timing = {});

} // namespace BrowserLaunchService

} // namespace tavro
