#pragma once

#include "Tavro/Controls/Appearance.h"

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace tavro {

// The round key cap on petals and, with "0", on the picker's hub.
struct HotkeyBadge
{
    QString key;
    QColor foreground;
    QColor background;
    QColor stroke;

    static constexpr double kDiameter = 18;
    // The outline drawn across the cap's edge.
    static constexpr double kOutlineWidth = 1.5;

    // The cap of `key` on a petal or the hub, in the picker's mode: its letter at 4.5:1 on its fill.
    static HotkeyBadge keyCap(const QString& key, bool isPrivate, Appearance appearance);

    void paint(QPainter& painter, const QPointF& centre) const;
};

} // namespace tavro
