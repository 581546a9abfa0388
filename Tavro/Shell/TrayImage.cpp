#include "Tavro/Shell/TrayImage.h"

#include "Tavro/Controls/ResourceBundle.h"
#include "Tavro/Controls/SymbolImage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavro::TrayImage {

namespace {

constexpr qreal kMenuBarSide = 18;

// Cuts the update badge into the top-right corner of the drawing in `rect`.
void drawUpdateBadge(QPainter& painter, const QRectF& rect)
{
    const qreal d = 0.6 * std::min(rect.width(), rect.height());
    // The top-right corner (the origin is top left here, so "top" is the smaller y).
    const QRectF badge(rect.right() - d, rect.top(), d, d);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawEllipse(badge.adjusted(-0.1 * d, -0.1 * d, 0.1 * d, 0.1 * d));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(badge);

    // The arrow is cut out of the dot.
    const QPointF mid = badge.center();
    const qreal top = mid.y() - 0.26 * d;
    QPainterPath arrow;
    arrow.moveTo(mid.x(), mid.y() + 0.24 * d);
    arrow.lineTo(mid.x(), top);
    arrow.moveTo(mid.x() - 0.2 * d, top + 0.2 * d);
    arrow.lineTo(mid.x(), top);
    arrow.lineTo(mid.x() + 0.2 * d, top + 0.2 * d);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0.14 * d, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);
    painter.restore();
}

} // namespace

QImage base()
{
    static const QImage image = [] {
        // The 2x drawing where there is one: the bar scales it down to 18 points.
        for (const char* name : {"tray-icon@2x", "tray-icon"}) {
            if (const std::optional<QImage> found
                = ResourceBundle::tavroImage(QLatin1String(name), QStringLiteral("png"))) {
                QImage scaled = *found;
                scaled.setDevicePixelRatio(scaled.width() / kMenuBarSide);
                return scaled;
            }
        }
        QImage fallback(QSize(36, 36), QImage::Format_ARGB32_Premultiplied);
        fallback.setDevicePixelRatio(2);
        fallback.fill(Qt::transparent);
        QPainter painter(&fallback);
        SymbolImage::paint(
            painter, QRectF(0, 0, kMenuBarSide, kMenuBarSide), QStringLiteral("link.circle.fill"), Qt::black);
        return fallback;
    }();
    return image;
}

QImage badged(const QImage& base)
{
    QImage image(base.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(base.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF rect(QPointF(0, 0), base.deviceIndependentSize());
    painter.drawImage(rect, base);
    drawUpdateBadge(painter, rect);
    return image;
}

} // namespace tavro::TrayImage
