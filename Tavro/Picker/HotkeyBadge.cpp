#include "Tavro/Picker/HotkeyBadge.h"

#include "Tavro/Controls/Drawing.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Model/PrivateTheme.h"

#include <QPainter>

namespace tavro {

HotkeyBadge HotkeyBadge::keyCap(const QString& key, bool isPrivate, Appearance appearance)
{
    if (isPrivate)
        return {key, Qt::white, resolve(PrivateTheme::kAccentDeep, appearance),
            resolve(PrivateTheme::kSurface, appearance)};
    return {key, resolve(Brand::kOnAccent, appearance), resolve(Brand::kAccent, appearance),
        resolve(Brand::kFrost, appearance)};
}

void HotkeyBadge::paint(QPainter& painter, const QPointF& centre) const
{
    const QRectF rect(centre - QPointF(kDiameter / 2, kDiameter / 2), QSizeF(kDiameter, kDiameter));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawEllipse(rect);
    // The ring is centred on the disc's edge, drawn over it.
    painter.setPen(QPen(stroke, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
    QFont font = Drawing::systemFont(10, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    painter.setPen(foreground);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, key);
    painter.restore();
}

} // namespace tavro
