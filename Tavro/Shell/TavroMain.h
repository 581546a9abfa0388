#pragma once
// The process's entry: the two developer diagnostics of Safari profile handling, or the menu-bar
// application.

#include "Tavro/Shell/WindowFactory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>

namespace tavro {
class SerialQueue;
}

namespace tavro::TavroMain {

inline constexpr const char* kDiagnosticsPath = "/tmp/tavro-safari-diag.txt";
// How often a Tavro that lost the start-up race looks whether the winner listens yet.
inline constexpr std::chrono::milliseconds kStartingTavroPollInterval{20};
// How long the session bus has to answer, from before the application object is made, until Tavro
// starts without its accessibility bridge.
inline constexpr std::chrono::milliseconds kSessionBusAnswer{500};
// How long a worker of Qt's shared thread pool waits for the others as they start together.
inline constexpr std::chrono::milliseconds kPaintingWorkersStart{2000};

struct Command
{
    enum class Road { diagnoseSafari, testSafariLaunch, application };
    Road road = Road::application;
    QString profileName; // for testSafariLaunch
};

// Starts reading the system's font configuration on a thread of its own, before the application
// object; the future is done once it is read.
std::shared_future<void> readFontConfiguration();

// What the first window's first frame would otherwise wait for, read on `fonts` while the platform
// starts: Qt's font database, once `fontConfiguration` is read.
void readAheadOfTheFirstFrame(const SerialQueue& fonts, const std::shared_future<void>& fontConfiguration);

// Starts the workers of Qt's shared thread pool, as many as it may have, for the whole run: Qt's
// painting spreads the filling of a large area over them and waits for them, and a worker that
// has yet to start, where the system starts no more threads, would hold painting for good.
void startPaintingWorkers();

// The terminal gets warnings and worse. Info and debug lines show where QT_LOGGING_RULES (or
// QT_LOGGING_CONF) asks for them: Qt reads those after these rules.
void keepLogToWarnings();

// Reads the whole argument list (the program path included); options match exactly.
Command parse(const QStringList& arguments);

// Replaces the file at `path` with `report` in one step, readable by this user alone. A link
// planted at `path` is replaced, never followed. False when the file could not be written.
bool writeDiagnosticsFile(const QByteArray& report, const QString& path = QString::fromLatin1(kDiagnosticsPath));

// "--diagnose-safari": the report to standard error and to `path`. The exit status: 0, or 1
// (said on standard error) when the file could not be written.
int diagnoseSafari(const QString& path = QString::fromLatin1(kDiagnosticsPath));

// The line "--test-safari-launch" prints for its outcome.
QByteArray launchOutcomeLine(const QString& profileName, bool opened);

// Runs Tavro, its delegate building its windows with `windows`, and returns the process's exit status.
int main(int argc, char** argv, const WindowFactory& windows);

} // namespace tavro::TavroMain
