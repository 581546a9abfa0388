#include "Tavro/Settings/LinkButton.h"

#include "Tavro/Controls/AccessibilityTraits.h"
#include "Tavro/Controls/Appearance.h"
#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/FocusRing.h"
#include "Tavro/Controls/PointingHandCursor.h"
#include "Tavro/Model/Brand.h"

#include <QPainter>

namespace tavro {

LinkButton::LinkButton(const QString& text, double points, QWidget* parent) : QPushButton(parent)
{
    // Set here rather than through QPushButton's constructor, as BrandLabel does its text.
    setText(text);
    setFont(Drawing::systemFont(points));
    accessibilityLink(this);
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    pointingHandCursor(this);
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * FocusRing::kTextRoom, metrics.height() + 2 * FocusRing::kTextRoom};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont linkFont = font();
    linkFont.setUnderline(underMouse() && isEnabled());
    painter.setFont(linkFont);
    QColor color = resolve(Brand::kLink, this);
    if (isDown())
        color = withOpacity(color, 0.7);
    painter.setPen(color);
    const int room = FocusRing::kTextRoom;
    painter.drawText(rect().adjusted(room, room, -room, -room), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (FocusRing::isShown(this))
        FocusRing::paint(painter, Drawing::roundedRect(QRectF(rect()), 3), this);
}

} // namespace tavro
