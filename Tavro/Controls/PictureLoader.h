#pragma once

#include "Tavro/Async/SerialQueue.h"
#include "Tavro/Controls/PictureCache.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace tavro {

// Tells, on the GUI thread, that a picture read away from it arrived (or was found missing), under
// the name of its source: what drew it in its place draws it again.
class PictureArrivals : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void arrived(const QString& source);
};

// Pictures of files that are no files of Tavro's (browser icons, profile photos), read and decoded
// on the "tavro.icons" queue and kept in PictureCache on the GUI thread.
namespace PictureLoader {

// A picture being decoded: for the process, or for a window that may go meanwhile.
struct Decoding
{
    QPointer<const QObject> window;
    bool forProcess = false;
    QSize box;

    bool operator==(const Decoding& other) const
    {
        return window == other.window && forProcess == other.forProcess && box == other.box;
    }
};

// The decodings of one source under way.
class Decodings
{
public:
    // A decoding for `box` at `place`, started unless one covering it is under way (or, with
    // `oneAtATime`, any is); none when it is under way already.
    std::optional<Decoding> start(const PicturePlace& place, QSize box, bool oneAtATime = false);
    void finish(const Decoding& decoding) { m_underWay.removeAll(decoding); }
    bool isEmpty() const { return m_underWay.isEmpty(); }

private:
    QList<Decoding> m_underWay;
};

// Keeps `image`, decoded for `decoding`, as the picture of `key`, unless its window went meanwhile.
void keep(const QString& key, const Decoding& decoding, const QImage& image);

// A drawing (SVG) larger than this, or with more elements, is not drawn: an icon's is a few
// kilobytes, and one of tens of megabytes would cost seconds of the queue and hundreds of
// megabytes while every other picture waits. Its place takes the generic picture.
inline constexpr qint64 kMaximumDrawingSize = 2 * 1024 * 1024;
inline constexpr qsizetype kMaximumDrawingElements = 20'000;

// The picture in the file at `path` decoded for `box` device pixels, on the queue: a drawing is
// parsed once and drawn at each size asked after (the last few drawings are kept parsed); any
// other picture as ImageFile::decode gives it. None when it does not read or passes the bounds.
std::optional<QImage> decode(const QString& path, QSize box);

// Runs `work` on the queue, then `arrive` with what it gave back on the GUI thread.
template <typename Result> void run(std::function<Result()> work, std::function<void(const Result&)> arrive);

// A picture asked of the queue, and one it has done, on the queue: once the first pictures asked
// are all done, what their reading freed (the icon theme's index, the files read whole) goes back
// to the system, as the start's own reading did before them.
void countAsked();
void countDone();

PictureArrivals& arrivals();
// Where the pictures are read and decoded. Lives for the process.
SerialQueue& queue();

} // namespace PictureLoader

template <typename Result>
void PictureLoader::run(std::function<Result()> work, std::function<void(const Result&)> arrive)
{
    countAsked();
    queue().async([work = std::move(work), arrive = std::move(arrive)] {
        const Result result = work();
        countDone();
        // Through the application object, which lives on the GUI thread whoever first asked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [arrive, result] { arrive(result); }, Qt::QueuedConnection);
    });
}

} // namespace tavro
