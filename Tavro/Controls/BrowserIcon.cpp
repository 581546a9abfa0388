#include "Tavro/Controls/BrowserIcon.h"

#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/PictureCache.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Controls/SymbolImage.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Platform/Workspace.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

// The drawing of the generic icon, on a 128-pixel grid.
constexpr double kGenericGrid = 128;

// What stands for an application that brings no icon of its own: a filled tile holding a small
// window, which no one takes for an empty check box or any other control.
const QColor kTileTop(0x9A, 0xA8, 0xB5);
const QColor kTileBottom(0x5F, 0x6F, 0x7E);
const QColor kWindowBody(0xF4, 0xF8, 0xFB);
// The title bar of the small form: dark enough against the body to show at 16 pixels.
const QColor kTitleBar(0x3C, 0x4A, 0x57);

void fillTile(QPainter& painter, const QRectF& tile, double radius)
{
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0, kTileTop);
    shade.setColorAt(1, kTileBottom);
    painter.fillPath(Drawing::roundedRect(tile, radius), shade);
}

QImage transparentImage(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage genericApplicationIcon(int pixels)
{
    QImage image = transparentImage(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / kGenericGrid, pixels / kGenericGrid);
    const QRectF tile(8, 8, kGenericGrid - 16, kGenericGrid - 16);
    fillTile(painter, tile, 26);
    const QRectF window = tile.adjusted(22, 28, -22, -24);
    painter.fillPath(Drawing::roundedRect(window, 6), kWindowBody);
    painter.fillRect(QRectF(window.left(), window.top() + 14, window.width(), 3), kTileBottom);
    return image;
}

// The same tile and window at list size, where the large form's thin bar vanishes and its window
// reads as the inside of an empty check box: the window covers more of the tile, under a title bar
// a quarter of its height, on whole pixels of a 16-pixel grid.
QImage smallGenericApplicationIcon(int pixels)
{
    QImage image = transparentImage(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 16.0, pixels / 16.0);
    fillTile(painter, QRectF(1, 1, 14, 14), 3.5);
    const QRectF window(3, 4, 10, 9);
    painter.fillRect(window, kWindowBody);
    painter.fillRect(QRectF(window.left(), window.top(), window.width(), 3), kTitleBar);
    return image;
}

// An application asked for: where it is once found, and what of it is under way.
struct Application
{
    std::optional<QString> bundlePath;
    // The last look-up found no application.
    bool missed = false;
    // Installed, without a readable icon of its own.
    bool generic = false;
    PictureLoader::Decodings decoding;
};

// What the queue found: the application, and its icon decoded for the box asked.
struct Found
{
    std::optional<QString> bundlePath;
    std::optional<QImage> image;
};

// The applications asked for, kept for the life of the process (GUI thread only).
QHash<QString, Application>& applications()
{
    static QHash<QString, Application> asked;
    return asked;
}

QString pictureKey(const QString& bundleIdentifier)
{
    return QStringLiteral("icon:") + bundleIdentifier;
}

// Finds the application where it is not known yet, and decodes its icon for `box`: on the queue.
Found find(const QString& bundleIdentifier, std::optional<QString> bundlePath, QSize box)
{
    if (!bundlePath)
        bundlePath = Workspace::shared().urlForApplication(bundleIdentifier);
    if (!bundlePath)
        return {};
    std::optional<QImage> image;
    if (const auto file = Workspace::iconFile(*bundlePath, std::max(box.width(), box.height())))
        image = PictureLoader::decode(*file, box);
    if (image)
        image->convertTo(QImage::Format_ARGB32_Premultiplied);
    return {bundlePath, image};
}

// What the queue found, back on the GUI thread: kept where it was asked for, and told.
void arrive(const QString& bundleIdentifier, const PictureLoader::Decoding& decoding, const Found& found)
{
    Application& application = applications()[bundleIdentifier];
    application.decoding.finish(decoding);
    if (!found.bundlePath) {
        // A miss looked up again while the globe shows changes nothing drawn.
        if (!std::exchange(application.missed, true))
            Q_EMIT PictureLoader::arrivals().arrived(bundleIdentifier);
        return;
    }
    application.missed = false;
    application.bundlePath = found.bundlePath;
    if (!found.image)
        application.generic = true;
    else
        PictureLoader::keep(pictureKey(bundleIdentifier), decoding, *found.image);
    Q_EMIT PictureLoader::arrivals().arrived(bundleIdentifier);
}

// Starts finding and decoding the icon for `box` at `place`, unless that is under way.
void load(const QString& bundleIdentifier, const PicturePlace& place, QSize box)
{
    Application& application = applications()[bundleIdentifier];
    // Until the application is found, one look-up at a time.
    const auto decoding = application.decoding.start(place, box, !application.bundlePath);
    if (!decoding)
        return;
    PictureLoader::run<Found>([bundleIdentifier, bundlePath = application.bundlePath,
                                  box] { return find(bundleIdentifier, bundlePath, box); },
        [bundleIdentifier, decoding = *decoding](const Found& found) { arrive(bundleIdentifier, decoding, found); });
}

// The generic icon's form for `size` points at `place`.
QImage genericIcon(double size, const PicturePlace& place)
{
    const bool small = size <= BrowserIcon::kSmallFormSize;
    return *PictureCache::picture(
        small ? QStringLiteral("icon:generic-small") : QStringLiteral("icon:generic"), place, [small](QSize box) {
            return std::optional<QImage>(
                small ? smallGenericApplicationIcon(box.width()) : genericApplicationIcon(box.width()));
        });
}

// What stands for an application drawn at `size` points at `place`: its icon where it is ready
// (or kept smaller), the generic icon, or none. None is the globe after a miss, else nothing while
// it loads.
std::optional<QImage> iconAt(const QString& bundleIdentifier, double size, const PicturePlace& place)
{
    if (applications()[bundleIdentifier].generic)
        return genericIcon(size, place);
    return PictureCache::picture(pictureKey(bundleIdentifier), place, [&](QSize box) {
        load(bundleIdentifier, place, box);
        return std::optional<QImage>();
    });
}

bool missed(const QString& bundleIdentifier)
{
    return applications().value(bundleIdentifier).missed;
}

} // namespace

BrowserIcon::BrowserIcon(const QString& bundleIdentifier, double size, QWidget* parent)
    : QWidget(parent), m_bundleIdentifier(bundleIdentifier), m_size(size)
{
    setFixedSize(sizeHint());
    connect(&PictureLoader::arrivals(), &PictureArrivals::arrived, this, [this](const QString& arrived) {
        if (arrived == m_bundleIdentifier)
            update();
    });
}

QSize BrowserIcon::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

std::optional<QImage> BrowserIcon::icon(const QString& bundleIdentifier, double size)
{
    const PicturePlace place = PicturePlace::forProcess({size, size});
    if (auto image = iconAt(bundleIdentifier, size, place))
        return image;
    if (missed(bundleIdentifier))
        return std::nullopt;
    return transparentImage(place.pixels.width());
}

void BrowserIcon::paint(QPainter& painter, const QRectF& rect, const QString& bundleIdentifier, Appearance appearance)
{
    if (const auto image = iconAt(bundleIdentifier, rect.width(), PicturePlace::drawnBy(painter, rect.size()))) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect, *image);
        painter.restore();
        return;
    }
    if (!missed(bundleIdentifier))
        return;
    const double side = 0.8 * rect.width();
    SymbolImage::paint(painter, QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
        QStringLiteral("globe"), resolve(Brand::kChainDark, appearance));
}

bool BrowserIcon::isLoading(const QString& bundleIdentifier)
{
    const auto application = applications().constFind(bundleIdentifier);
    return application == applications().constEnd() || !application->decoding.isEmpty();
}

void BrowserIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(0, 0, m_size, m_size), m_bundleIdentifier, effectiveAppearance(this));
}

} // namespace tavro
