#pragma once

#include "Tavro/Launch/AutomationTiming.h"
#include "Tavro/Platform/Workspace.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <expected>

namespace tavro {

// The steps every launch road is made of: asking whether a browser runs, starting or raising it,
// handing it a link. GUI thread; waits suspend.
namespace LaunchSteps {

bool isRunning(const QString& bundleIdentifier);

// Brings the application's first process to the front when it runs. The process table is walked on
// the work queue: on a busy machine that takes the GUI thread milliseconds, right as a link goes out.
QCoro::Task<> activateIfRunning(QString bundleIdentifier);

// Activates a running application or starts it; awaited. A program started with an early-exit
// window is watched through it; one started without is not.
[[nodiscard]] QCoro::Task<std::expected<RunningApplication, WorkspaceError>> activationLaunch(
    QString appURL, std::chrono::milliseconds earlyExitWindow = {});

// Hands the link over; a program started for it is watched through its early-exit window.
[[nodiscard]] QCoro::Task<std::expected<void, WorkspaceError>> openURLInApp(
    QUrl url, QString appURL, AutomationTiming timing);

} // namespace LaunchSteps

} // namespace tavro
