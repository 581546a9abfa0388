#include "Tavro/Controls/PictureLoader.h"

#include "Tavro/Controls/ControlsLog.h"
#include "Tavro/Platform/ImageFile.h"
#include "Tavro/Platform/MemoryPressure.h"
#include "Tavro/Platform/RealFileSystem.h"

#include <QCache>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace tavro {

namespace {

// The drawings parsed lately, and those refused, by file.
constexpr int kDrawingsKept = 8;

// A drawing as parsed: no renderer when it is not drawn.
struct Drawing
{
    std::unique_ptr<QSvgRenderer> renderer;
};

std::unique_ptr<QSvgRenderer> parse(const QString& path)
{
    const FileReadOutcome file = RealFileSystem::readRegularFile(path, PictureLoader::kMaximumDrawingSize);
    if (file.kind() != FileReadOutcome::Kind::data)
        return nullptr;
    // Every element opens with "<": counted before any is parsed.
    if (file.bytes().count('<') > PictureLoader::kMaximumDrawingElements) {
        qCWarning(lcControls) << path << "has too many elements to be drawn";
        return nullptr;
    }
    auto renderer = std::make_unique<QSvgRenderer>(file.bytes());
    return renderer->isValid() ? std::move(renderer) : nullptr;
}

// The drawing in `path`, parsed at its first use. The queue's own: its renderers are made,
// used and destroyed on its thread.
const Drawing& drawing(const QString& path)
{
    thread_local QCache<QString, Drawing> parsed(kDrawingsKept);
    if (const Drawing* known = parsed.object(path))
        return *known;
    auto* fresh = new Drawing{parse(path)};
    parsed.insert(path, fresh);
    return *fresh;
}

QImage draw(QSvgRenderer& renderer, QSize box)
{
    const QSize natural = renderer.defaultSize();
    QImage image(
        natural.isValid() ? natural.scaled(box, Qt::KeepAspectRatio) : box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

std::optional<QImage> PictureLoader::decode(const QString& path, QSize box)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0)
        return ImageFile::decode(path, box);
    const Drawing& parsed = drawing(path);
    // A drawing is parsed by now and painted next, which may take long: not while Tavro ends.
    if (!parsed.renderer || SerialQueue::stopping())
        return std::nullopt;
    return draw(*parsed.renderer, box);
}

std::optional<PictureLoader::Decoding> PictureLoader::Decodings::start(
    const PicturePlace& place, QSize box, bool oneAtATime)
{
    const bool forProcess = !place.window;
    const bool underWay = std::ranges::any_of(m_underWay, [&](const Decoding& under) {
        return oneAtATime
            || (under.window == place.window && under.forProcess == forProcess && under.box.width() >= box.width()
                && under.box.height() >= box.height());
    });
    if (underWay)
        return std::nullopt;
    const Decoding decoding{place.window, forProcess, box};
    m_underWay.append(decoding);
    return decoding;
}

void PictureLoader::keep(const QString& key, const Decoding& decoding, const QImage& image)
{
    if (decoding.forProcess || decoding.window)
        PictureCache::keep(key, {decoding.box, decoding.window.data()}, image);
}

namespace {
std::atomic<int> asked{0};
} // namespace

void PictureLoader::countAsked()
{
    ++asked;
}

void PictureLoader::countDone()
{
    // Touched on the queue alone.
    static bool relieved = false;
    if (--asked == 0 && !std::exchange(relieved, true))
        MemoryPressure::relieve();
}

PictureArrivals& PictureLoader::arrivals()
{
    static PictureArrivals told;
    return told;
}

SerialQueue& PictureLoader::queue()
{
    // Never destroyed, as the pictures it reads are kept: stopped with every queue as Tavro ends.
    static SerialQueue* const pictures = new SerialQueue(QStringLiteral("tavro.icons"));
    return *pictures;
}

} // namespace tavro
