// Shows one picker on a real display and reports on standard output what happened, for the
// checks that drive it with real keys and a real pointer:
//   pointer X Y            where the pointer was when the link arrived
//   waiting                the picker waits, not shown, for the screen to be unlocked
//   shown X Y W H private=P  the panel's frame once it is on screen
//   screenshot PATH        the whole screen, saved once the flower is fully open
//   chose NAME private=P   or   cancelled   or   timeout
// Arguments: --appearance light|dark, --screenshot PATH, --bypass-is-private, --links N (N links
// in a row, each picker shown once the one before it closed).
// With --places "X,Y X,Y ..." and --destinations N it instead moves the pointer to each place in
// turn, shows a picker of N petals there and reports, once it is drawn, what it covers:
//   placed X Y             the pointer, where the link arrived
//   frame X Y W H          the panel's frame as the server placed it
//   petal I X,Y,W,H ...    each petal's parts as drawn (card, key cap), in the panel's coordinates
//   done
// With --screenshot PATH as well, the whole screen of each is saved to PATH with "-X-Y" added.

#include "Tavro/Picker/DestinationPickerView.h"
#include "Tavro/Picker/FloatingPickerPanel.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Picker/PickerWindowController.h"
#include "Tavro/Platform/Screens.h"
#include "tests/Picker/PickerFixtures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <functional>

using namespace tavro;

namespace {

void say(const QString& line)
{
    QTextStream out(stdout);
    out << line << Qt::endl;
}

QString rectText(const QRectF& rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Reports the petals of the picker shown now: the parts of each outline as drawn.
void reportPetals(const FloatingPickerPanel* panel)
{
    const QRect frame = panel->geometry();
    say(QStringLiteral("frame %1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
    const auto* view = panel->findChild<DestinationPickerView*>();
    for (int i = 0; view && i < view->model()->destinations.size(); ++i) {
        const QRectF card = view->petalRect(i);
        QStringList parts{QStringLiteral("petal %1").arg(i)};
        const QPainterPath outline = view->node(i).outline(card.center(), view->petalSelectionScale(i));
        for (const QPolygonF& part : outline.toSubpathPolygons())
            parts.append(rectText(part.boundingRect()));
        say(parts.join(u' '));
    }
}

// Shows a picker of `destinations` at each of `places` in turn, the pointer moved there first.
void placeAll(PickerWindowController& controller, const QList<BrowserDestination>& destinations, QList<QPoint> places,
    const QString& screenshot)
{
    if (places.isEmpty()) {
        say(QStringLiteral("done"));
        QApplication::exit(0);
        return;
    }
    const QPoint place = places.takeFirst();
    QCursor::setPos(place);
    QTimer::singleShot(0, qApp, [&controller, destinations, places, place, screenshot] {
        if (QCursor::pos() != place) {
            placeAll(controller, destinations, QList<QPoint>{place} + places, screenshot);
            return;
        }
        say(QStringLiteral("placed %1 %2").arg(place.x()).arg(place.y()));
        auto connection = std::make_shared<QMetaObject::Connection>();
        const auto next = [&controller, destinations, places, screenshot] {
            controller.model()->cancel();
            QTimer::singleShot(0, qApp, [&controller, destinations, places, screenshot] {
                placeAll(controller, destinations, places, screenshot);
            });
        };
        *connection = QObject::connect(&controller, &PickerWindowController::firstFrameDrawn, qApp,
            [&controller, connection, next, place, screenshot] {
                QObject::disconnect(*connection);
                reportPetals(controller.panel());
                if (screenshot.isEmpty())
                    return next();
                // Once the server has shown the frame.
                QTimer::singleShot(150, qApp, [next, place, screenshot] {
                    QString path = screenshot;
                    path.insert(path.lastIndexOf(u'.'), QStringLiteral("-%1-%2").arg(place.x()).arg(place.y()));
                    const QRect desktop = QApplication::primaryScreen()->virtualGeometry();
                    QApplication::primaryScreen()
                        ->grabWindow(0, desktop.x(), desktop.y(), desktop.width(), desktop.height())
                        .save(path);
                    next();
                });
            });
        controller.present(QUrl(QStringLiteral("https://example.com/placement")), destinations, destinations[0].id,
            QString(), true, EmojiPosition::besideIcon, AppAppearance::light, std::nullopt, false,
            BypassModifier::shift, BypassModifier::option);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption appearanceOption("appearance", "light or dark", "name", "light");
    const QCommandLineOption screenshotOption("screenshot", "where to save a screenshot", "path");
    const QCommandLineOption bypassOption("bypass-is-private", "the private key also serves as bypass key");
    const QCommandLineOption linksOption("links", "how many links arrive, one after the other", "count", "1");
    const QCommandLineOption placesOption("places", "where to show pickers, one after the other", "X,Y ...");
    const QCommandLineOption countOption("destinations", "how many destinations the pickers show", "count", "4");
    parser.addOptions({appearanceOption, screenshotOption, bypassOption, linksOption, placesOption, countOption});
    parser.process(app);

    if (parser.isSet(placesOption)) {
        QList<QPoint> places;
        for (const QString& place : parser.value(placesOption).split(u' ', Qt::SkipEmptyParts))
            places.append({place.section(u',', 0, 0).toInt(), place.section(u',', 1, 1).toInt()});
        PickerWindowController controller;
        placeAll(
            controller, test::destinations(parser.value(countOption).toInt()), places, parser.value(screenshotOption));
        QTimer::singleShot(60000, &app, [] {
            say(QStringLiteral("timeout"));
            QApplication::exit(2);
        });
        return app.exec();
    }

    auto destinations = test::destinations(4);
    destinations[1].nodeColorHex = 0xCFE2F0;
    destinations[1].profileEmoji = QStringLiteral("🏠");
    destinations[2].nodeColorHex = 0xEFE3CC;
    destinations[3] = test::destination(QStringLiteral("Atlas"), QStringLiteral("com.openai.atlas"));
    destinations[3].nodeColorHex = 0xDFDAEE;

    const QPoint pointer = Screens::pointerLocation();
    say(QStringLiteral("pointer %1 %2").arg(pointer.x()).arg(pointer.y()));

    PickerWindowController controller;
    controller.prewarm();
    const auto appearance
        = parser.value(appearanceOption) == QLatin1String("dark") ? AppAppearance::dark : AppAppearance::light;
    const BypassModifier bypassKey = parser.isSet(bypassOption) ? BypassModifier::shift : BypassModifier::option;
    int linksLeft = parser.value(linksOption).toInt();
    std::function<void()> presentNext;
    std::function<void()> reportOnceShown;
    const auto closed = [&] {
        if (--linksLeft > 0)
            QTimer::singleShot(0, &app, presentNext);
        else
            QTimer::singleShot(0, &app, [&] { app.exit(0); });
    };
    QObject::connect(&controller, &PickerWindowController::chosen, &app,
        [&](const QUrl&, const BrowserDestination& destination, bool privately) {
            say(QStringLiteral("chose %1 private=%2").arg(destination.profileDisplayName).arg(int(privately)));
            closed();
        });
    QObject::connect(&controller, &PickerWindowController::cancelled, &app, [&] {
        say(QStringLiteral("cancelled"));
        closed();
    });
    presentNext = [&] {
        controller.present(QUrl(QStringLiteral("https://example.com/real-check")), destinations, destinations[0].id,
            symbol(bypassKey), false, EmojiPosition::besideIcon, appearance,
            QStringLiteral("A real check of the picker"), false, BypassModifier::shift, bypassKey);
        reportOnceShown();
    };
    // Reported once the panel is mapped and the flower has had time to open fully.
    reportOnceShown = [&] {
        QTimer::singleShot(900, &app, [&] {
            FloatingPickerPanel* panel = controller.panel();
            if (!panel)
                return;
            if (!panel->isVisible()) {
                say(QStringLiteral("waiting"));
                auto* poll = new QTimer(panel);
                QObject::connect(poll, &QTimer::timeout, panel, [&reportOnceShown, poll, panel] {
                    if (!panel->isVisible())
                        return;
                    poll->deleteLater();
                    reportOnceShown();
                });
                poll->start(50);
                return;
            }
            const QRect frame = panel->geometry();
            if (parser.isSet(screenshotOption)) {
                const QString path = parser.value(screenshotOption);
                if (QApplication::primaryScreen()->grabWindow(0).save(path))
                    say(QStringLiteral("screenshot %1").arg(path));
            }
            say(QStringLiteral("shown %1 %2 %3 %4 private=%5")
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(int(controller.model()->isPrivate())));
        });
    };
    presentNext();
    QTimer::singleShot(30000, &app, [&] {
        say(QStringLiteral("timeout"));
        app.exit(2);
    });
    return app.exec();
}
