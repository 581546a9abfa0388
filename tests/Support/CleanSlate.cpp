#include "tests/Support/CleanSlate.h"

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Discovery/DiscoveryCoordinator.h"
#include "Tavro/Launch/BrowserLaunchService.h"
#include "Tavro/Launch/SafariWindowCache.h"
#include "Tavro/Shell/Alert.h"
#include "Tavro/Shell/DefaultBrowserService.h"
#include "Tavro/Shell/LoginItem.h"
#include "Tavro/Simulation/Simulation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tavro::test {

namespace {

// Runs what is posted to the event loop now, and what that posts in turn, deferred deletes too.
void deliverPostedEvents()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Qt keeps the modifiers and buttons of the last event a test synthesized: a key press that closes
// its window before the release arrives leaves Shift held for every later test. A release with
// nothing held puts that back.
void releaseHeldInput()
{
    QWidget receiver;
    QTest::keyRelease(&receiver, Qt::Key_Escape);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseRelease(&receiver, button);
}

} // namespace

bool finishQueued(const SerialQueue& queue)
{
    // The marker's run wakes the wait at once, where a nap between looks would sleep through the
    // few microseconds the queue needs; between looks the event loop runs, for what the work posts.
    // The queue's thread touches nothing but the marker, which the last of the two to let go frees.
    struct Marker
    {
        std::mutex mutex;
        std::condition_variable ran;
        bool done = false;
    };
    const auto marker = std::make_shared<Marker>();
    queue.async([marker] {
        const std::lock_guard lock(marker->mutex);
        marker->done = true;
        marker->ran.notify_all();
    });
    const QDeadlineTimer deadline(20000);
    std::unique_lock lock(marker->mutex);
    while (!marker->done && !deadline.hasExpired()) {
        lock.unlock();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lock.lock();
        marker->ran.wait_for(lock, std::chrono::milliseconds(10), [&] { return marker->done; });
    }
    return marker->done;
}

void CleanSlate::OnTestStart(const ::testing::TestInfo&)
{
    Simulation::reset();
    releaseHeldInput();
    Alert::resetTestAnswers();
    SafariWindowCache::windows().clear();
    DiscoveryCoordinator::setPhotoFailuresReset(nullptr);
}

void CleanSlate::OnTestEnd(const ::testing::TestInfo&)
{
    for (const SerialQueue* queue : {&DiscoveryCoordinator::scanQueue(), &BrowserLaunchService::workQueue(),
             &DefaultBrowserService::queryQueue(), &LoginItem::queue(), &PictureLoader::queue()}) {
        EXPECT_TRUE(finishQueued(*queue)) << "work the test left on " << queue->label().toStdString() << " runs on";
    }
    deliverPostedEvents();
    // A window the test left on the screen would be the active one, or a reason not to show one,
    // for the next test.
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            shown.append(QString::fromLatin1(window->metaObject()->className()));
            window->hide();
        }
    }
    EXPECT_TRUE(shown.isEmpty()) << "windows left shown: " << shown.join(QStringLiteral(", ")).toStdString();
}

} // namespace tavro::test
