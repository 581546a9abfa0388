#include "Tavro/Controls/SwitchToggle.h"

#include "Tavro/Controls/Appearance.h"
#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/FocusRing.h"
#include "Tavro/Model/Brand.h"

#include <QPainter>

namespace tavro {

namespace {
// The track when off: the platform's neutral control fill, a touch darker than the pane, inside an
// edge that stands 3:1 out of the window and of a card.
constexpr ColorPair kOffTrack{0xD9DEE3, 0x3A4754};
constexpr ColorPair kOffTrackEdge{0x6F8290, 0x7F95A6};
constexpr double kKnobInset = 2;
} // namespace

SwitchToggle::SwitchToggle(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(kSize);
    setFocusPolicy(Qt::TabFocus);
}

void SwitchToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    QColor fill = resolve(isChecked() ? Brand::kSwitchOn : kOffTrack, this);
    if (!isEnabled())
        fill = withOpacity(fill, 0.5);
    const QPainterPath trackPath = Drawing::roundedRect(track, track.height() / 2);
    painter.fillPath(trackPath, fill);
    if (!isChecked()) {
        const QColor edge = resolve(kOffTrackEdge, this);
        Drawing::strokeInside(painter, trackPath, isEnabled() ? edge : withOpacity(edge, 0.5), 1);
    }

    const double knob = track.height() - 2 * kKnobInset;
    const double x = isChecked() ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
    const QPainterPath knobPath = Drawing::circle(QPointF(x + knob / 2, track.center().y()), knob);
    Drawing::paintShadow(painter, knobPath, 0.25, 1.5, QPointF(0, 0.5));
    painter.fillPath(knobPath, QColor(Qt::white));

    if (FocusRing::isShown(this))
        FocusRing::paint(painter, trackPath, this);
}

} // namespace tavro
