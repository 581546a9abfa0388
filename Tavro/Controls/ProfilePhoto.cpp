#include "Tavro/Controls/ProfilePhoto.h"

#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/PictureCache.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Platform/ImageFile.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace tavro {

namespace {

// A photo asked for: its size once read, or a failure, and what of it is under way.
struct Photo
{
    std::optional<QSize> size;
    bool failed = false;
    PictureLoader::Decodings decoding;
};

// What the queue read: the photo's size, and the photo decoded for the box asked (none for an empty box).
struct Read
{
    QSize whole;
    QImage picture;
};

// The photos asked for (GUI thread only).
QHash<QString, Photo>& photos()
{
    static QHash<QString, Photo> asked;
    return asked;
}

QString pictureKey(const QString& path)
{
    return QStringLiteral("photo:") + path;
}

// The photo at `path` decoded to fill `box`, its aspect kept and never larger than the file: on the queue.
Read read(const QString& path, QSize box)
{
    const auto reader = ImageFile::reader(path);
    const QSize whole = reader->canRead() ? reader->size() : QSize();
    if (!whole.isValid() || box.isEmpty())
        return {whole, {}};
    const QSize filled = whole.scaled(box, Qt::KeepAspectRatioByExpanding);
    reader->setScaledSize(filled.width() < whole.width() ? filled : whole);
    // Not decoded while Tavro ends.
    if (SerialQueue::stopping())
        return {whole, {}};
    QImage picture = reader->read();
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return {whole, picture};
}

// What the queue read, back on the GUI thread: kept where it was asked for, and told. A photo that
// does not load, or no longer decodes, is remembered as a failure.
void arrive(const QString& path, const PictureLoader::Decoding& decoding, const Read& found)
{
    Photo& photo = photos()[path];
    photo.decoding.finish(decoding);
    if (!found.whole.isValid() || (!decoding.box.isEmpty() && found.picture.isNull()))
        photo.failed = true;
    else if (!photo.size)
        photo.size = found.whole;
    if (!found.picture.isNull())
        PictureLoader::keep(pictureKey(path), decoding, found.picture);
    Q_EMIT PictureLoader::arrivals().arrived(path);
}

// Starts reading the photo at `path` for `box` at `place` (its size alone for an empty box), unless
// that is under way.
void load(const QString& path, const PicturePlace& place, QSize box)
{
    const auto decoding = photos()[path].decoding.start(place, box);
    if (!decoding)
        return;
    PictureLoader::run<Read>([path, box] { return read(path, box); },
        [path, decoding = *decoding](const Read& found) { arrive(path, decoding, found); });
}

// The photo at `path` for `place` where it is decoded (or kept smaller); none while it loads.
std::optional<QImage> drawnPhoto(const QString& path, const PicturePlace& place)
{
    if (!ProfilePhoto::image(path))
        return std::nullopt;
    return PictureCache::picture(pictureKey(path), place, [&](QSize box) {
        load(path, place, box);
        return std::optional<QImage>();
    });
}

} // namespace

ProfilePhoto::ProfilePhoto(const QString& path, double size, QWidget* parent)
    : QWidget(parent), m_path(path), m_size(size)
{
    connect(&PictureLoader::arrivals(), &PictureArrivals::arrived, this, [this](const QString& arrived) {
        if (arrived != m_path)
            return;
        updateGeometry();
        update();
    });
}

QSize ProfilePhoto::sizeHint() const
{
    if (!image(m_path))
        return {0, 0};
    const int side = int(std::ceil(m_size));
    return {side, side};
}

std::optional<QSize> ProfilePhoto::image(const QString& path)
{
    const Photo& photo = photos()[path];
    if (photo.failed)
        return std::nullopt;
    if (!photo.size)
        load(path, PicturePlace::forProcess({}), QSize());
    return photo.size;
}

bool ProfilePhoto::isLoading(const QString& path)
{
    const auto photo = photos().constFind(path);
    return photo == photos().constEnd() || !photo->decoding.isEmpty();
}

void ProfilePhoto::invalidateFailures()
{
    for (Photo& photo : photos())
        photo.failed = false;
}

bool ProfilePhoto::paint(QPainter& painter, const QRectF& rect, const QString& path, Appearance appearance)
{
    const auto picture = drawnPhoto(path, PicturePlace::drawnBy(painter, rect.size()));
    if (!picture)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath clip = Drawing::circle(rect.center(), rect.width());
    painter.setClipPath(clip, Qt::IntersectClip);
    // Scaled to fill: the shorter side fits and the rest is cut by the circle.
    const QSizeF filled = QSizeF(picture->size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(rect.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), *picture);
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(resolve(Brand::kNavy, appearance), 0.12), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
    return true;
}

void ProfilePhoto::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(0, 0, m_size, m_size), m_path, effectiveAppearance(this));
}

} // namespace tavro
