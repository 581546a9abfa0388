#pragma once

#include "Tavro/Controls/Appearance.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavro {

// A profile picture drawn as a circle; nothing at all when the file does not load.
//
// The picture is read and decoded by PictureLoader: it lies in a browser's folder, no file of
// Tavro's. Until it arrives nothing is drawn in its place, and `PictureLoader::arrivals()` tells when
// it is there, under its path; a widget draws itself again.
class ProfilePhoto : public QWidget
{
    Q_OBJECT
public:
    ProfilePhoto(const QString& path, double size, QWidget* parent = nullptr);

    QString path() const { return m_path; }
    QSize sizeHint() const override;

    // Whether the picture at `path` loads, as its size in pixels, read once per process (main thread
    // only); the picture itself is decoded for the size it is drawn. None while it is read (the read
    // starts here) or when it fails: a file that fails to load, or later to decode, is remembered as
    // a failure and not read again until invalidateFailures().
    static std::optional<QSize> image(const QString& path);
    // Whether the picture is read or decoded now, or was never asked for.
    static bool isLoading(const QString& path);
    // Forgets remembered failures (the discovery coordinator calls this after each scan, so photos
    // that appeared with it are tried again); loaded pictures stay.
    static void invalidateFailures();

    // The picture filling the circle in `rect`, decoded at the size it is drawn and kept by the
    // window drawing it (or the process, for a picture drawn off screen). Returns false and draws
    // nothing when the picture does not load or is being read.
    static bool paint(QPainter& painter, const QRectF& rect, const QString& path, Appearance appearance);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    double m_size;
};

} // namespace tavro
