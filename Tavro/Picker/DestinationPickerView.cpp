#include "Tavro/Picker/DestinationPickerView.h"

#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Controls/SymbolImage.h"
#include "Tavro/Controls/TavroMark.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Model/HotkeyAssignment.h"
#include "Tavro/Model/PrivateTheme.h"
#include "Tavro/Picker/NodeGlyph.h"
#include "Tavro/Picker/PickerAccessibility.h"
#include "Tavro/Picker/PickerViewModel.h"
#include "Tavro/Picker/ProfileNodeImage.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>

#include <chrono>
#include <cmath>

namespace tavro {

namespace {

constexpr std::chrono::milliseconds kFrameInterval{16};
constexpr double kHubSpacing = 3;
constexpr double kHubDiameter = PickerGeometry::kHubDiameter;

QString privateText()
{
    //: Caption on the link picker's hub in private-window mode.
    return QCoreApplication::translate("Tavro", "PRIVATE");
}

QString lastUsedCaption()
{
    //: Caption under the last used profile on the link picker's hub.
    return QCoreApplication::translate("Tavro", "LAST USED");
}

QString noDestinationsText()
{
    //: Shown on the link picker's hub when there are no browser profiles to choose from.
    return QCoreApplication::translate("Tavro", "No destinations");
}

QFont captionFont()
{
    return Drawing::tracked(Drawing::systemFont(8, QFont::ExtraBold), 0.5);
}

double captionHeight()
{
    return QFontMetricsF(captionFont()).height();
}

// The last used destination's name on the hub, and the width it is cut to.
QFont hubNameFont()
{
    return Drawing::systemFont(10.5, QFont::Bold);
}
constexpr double kHubNameWidth = kHubDiameter - 24;

} // namespace

DestinationPickerView::DestinationPickerView(PickerViewModel* model, double bloom, bool interactive, QWidget* parent)
    : QWidget(parent), m_model(model), m_interactive(interactive), m_motion(bloom, model ? model->selectedIndex() : -1)
{
    PickerAccessibility::install();
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    m_frameTimer.setInterval(kFrameInterval);
    connect(&PictureLoader::arrivals(), &PictureArrivals::arrived, this, [this] {
        m_pictures.forgetPetals();
        update();
    });
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        const double now = clock();
        m_motion.settleBloom(petalCount(), now);
        if (!m_motion.isAnimating(petalCount(), now))
            m_frameTimer.stop();
        update();
    });
    if (m_model)
        followModel();
}

DestinationPickerView::~DestinationPickerView() = default;

void DestinationPickerView::followModel()
{
    // Its name is the model's title, which its accessible interface reads: a name set here would
    // have the toolkit build its accessibility bridge before the picker's window is mapped.
    connect(m_model, &PickerViewModel::selectedIndexChanged, this, [this](int index) {
        m_motion.select(index, clock());
        startFrames();
        moveFocus();
        update();
    });
    connect(m_model, &PickerViewModel::isPrivateChanged, this, &DestinationPickerView::privateChanged);
}

void DestinationPickerView::privateChanged(bool isPrivate)
{
    // The look of the mode being left, drawn once, fades out over the new one: the model takes that
    // mode back for the one drawing, unannounced.
    if (m_drawn) {
        const QSignalBlocker unannounced(m_model.data());
        m_model->setPrivate(!isPrivate);
        m_fadeFrom = picture();
        m_model->setPrivate(isPrivate);
    }
    m_motion.startPrivateFade(clock());
    startFrames();
    update();
    // Every petal's name now ends in its private-window text, or no longer does.
    PickerAccessibility::notifyNamesChanged(this);
}

FlowerLayout DestinationPickerView::flowerLayout() const
{
    return m_model ? m_model->flowerLayout() : FlowerLayout(0);
}

const QList<QPointF>& DestinationPickerView::petalOffsets() const
{
    static const QList<QPointF> none;
    if (!m_model)
        return none;
    const auto count = int(m_model->destinations.size());
    const EmojiPosition emoji = m_model->emojiPosition;
    if (!m_placement || m_placement->count != count || m_placement->emoji != emoji
        || m_placement->room != m_model->screenRoom)
        m_placement = Placement{count, emoji, m_model->screenRoom, flowerLayout().petalOffsets(m_model->screenRoom)};
    return m_placement->offsets;
}

QSize DestinationPickerView::sizeHint() const
{
    const QSizeF canvas = flowerLayout().canvasSize(petalOffsets());
    return {int(std::ceil(canvas.width())), int(std::ceil(canvas.height()))};
}

double DestinationPickerView::steadySeconds()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.nsecsElapsed() / 1e9;
}

int DestinationPickerView::petalCount() const
{
    return m_model ? int(m_model->destinations.size()) : 0;
}

PickerGeometry DestinationPickerView::flowerGeometry() const
{
    PickerGeometry geometry{.size = QSizeF(size()), .devicePixelRatio = devicePixelRatioF()};
    if (!m_model)
        return geometry;
    const double now = clock();
    const QList<QPointF>& offsets = petalOffsets();
    const QList<FlowerNode> petals = nodes();
    for (int i = 0; i < petals.size(); ++i)
        geometry.petals.append({petals[i], offsets[i], m_motion.petalBloom(i, petalCount(), now),
            m_motion.petalSelectionScale(i, petals[i], now)});
    geometry.hubScale = m_motion.hubScale(hubDimmed(), now);
    if (const auto index = hubIndex())
        geometry.hubDestination = m_model->destinations[*index];
    geometry.emojiPosition = m_model->emojiPosition;
    geometry.notice = m_model->notice;
    return geometry;
}

QPointF DestinationPickerView::hubCentre() const
{
    return PickerGeometry{.size = QSizeF(size())}.hubCentre();
}

QRectF DestinationPickerView::petalRect(int index) const
{
    return flowerGeometry().petalRect(index);
}

std::optional<int> DestinationPickerView::petalAt(const QPointF& point) const
{
    return flowerGeometry().petalAt(point);
}

bool DestinationPickerView::hubContains(const QPointF& point) const
{
    return PickerGeometry{.size = QSizeF(size())}.hubContains(point);
}

QRegion DestinationPickerView::drawnRegion() const
{
    return m_model ? flowerGeometry().drawnRegion() : QRegion();
}

double DestinationPickerView::petalSelectionScale(int index) const
{
    return m_motion.petalSelectionScale(index, node(index), clock());
}

FlowerNode DestinationPickerView::node(int index) const
{
    return node(index, HotkeyAssignment::resolve(m_model->destinations));
}

QList<FlowerNode> DestinationPickerView::nodes() const
{
    const auto hotkeys = HotkeyAssignment::resolve(m_model->destinations);
    QList<FlowerNode> petals;
    for (int i = 0; i < m_model->destinations.size(); ++i)
        petals.append(node(i, hotkeys));
    return petals;
}

FlowerNode DestinationPickerView::node(int index, const QHash<QUuid, QString>& hotkeys) const
{
    FlowerNode node;
    node.destination = m_model->destinations[index];
    if (const auto key = hotkeys.constFind(node.destination.id); key != hotkeys.constEnd())
        node.hotkey = HotkeyAssignment::capital(*key);
    node.isSelected = index == m_model->selectedIndex();
    node.isLastUsed = m_model->lastUsedID && node.destination.id == *m_model->lastUsedID;
    node.emojiPosition = m_model->emojiPosition;
    node.isPrivate = m_model->isPrivate();
    node.isEnabled = m_model->isChoosable(node.destination);
    return node;
}

QString DestinationPickerView::toolTipAt(const QPointF& point) const
{
    const PickerGeometry geometry = flowerGeometry();
    const PickerGeometry::Hit hit = geometry.hitAt(point);
    if (hit.target == PickerGeometry::Target::hub) {
        const auto index = hubIndex();
        return index ? Drawing::cutText(m_model->destinations[*index].profileDisplayName, hubNameFont(), kHubNameWidth)
                     : QString();
    }
    if (hit.target != PickerGeometry::Target::petal)
        return {};
    const FlowerNode& petal = geometry.petals[hit.index].node;
    const QRectF drawn = geometry.petalRect(hit.index);
    // The card as drawn is the card at its own size, scaled about its centre.
    const double scale = drawn.width() / FlowerNode::kWidth;
    const QSizeF size = petal.size();
    const QRectF mark = petal.stateMarkRect(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size));
    const QRectF shown(drawn.center() + mark.topLeft() * scale, mark.size() * scale);
    return shown.contains(point) ? petal.toolTip() : petal.cutName();
}

bool DestinationPickerView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const QString tip = toolTipAt(help->pos()); !tip.isEmpty())
        QToolTip::showText(help->globalPos(), tip, this);
    else
        QToolTip::hideText();
    return true;
}

std::optional<int> DestinationPickerView::hubIndex() const
{
    return m_model ? m_model->lastUsedIndex() : std::nullopt;
}

bool DestinationPickerView::hubDimmed() const
{
    const auto index = hubIndex();
    return index && m_model->isPrivate() && !PickerViewModel::canOpenPrivateWindows(m_model->destinations[*index]);
}

QString DestinationPickerView::hubAccessibilityLabel() const
{
    const auto index = hubIndex();
    if (!index && m_model && !m_model->destinations.isEmpty()) {
        //: What a screen reader calls the link picker's hub when it shows only the Tavro mark: there are
        //: destinations, but none was used last.
        return QCoreApplication::translate("Tavro", "Tavro");
    }
    if (!index)
        return noDestinationsText();
    const BrowserDestination& destination = m_model->destinations[*index];
    QStringList parts{FlowerNode::lastUsedText(), FlowerNode::accessibilityName(destination)};
    if (m_model->isPrivate())
        parts.append(FlowerNode::privateAccessibilityText(destination));
    return parts.join(QStringLiteral(", "));
}

void DestinationPickerView::setHubHovered(bool hovered)
{
    if (!m_motion.setHubHovered(hovered, hubDimmed(), clock()))
        return;
    startFrames();
    update();
}

void DestinationPickerView::startFrames()
{
    if (isVisible() && !m_frameTimer.isActive())
        m_frameTimer.start();
}

void DestinationPickerView::mouseMoveEvent(QMouseEvent* event)
{
    const PickerGeometry::Hit hit = flowerGeometry().hitAt(event->position());
    setHubHovered(hit.target == PickerGeometry::Target::hub);
    // Entering a petal selects it; moving within it does not, so arrow keys keep their selection
    // while the pointer rests on a petal. Leaving selects nothing else.
    const std::optional<int> petal
        = hit.target == PickerGeometry::Target::petal ? std::optional(hit.index) : std::nullopt;
    if (petal && petal != m_hoveredPetal && m_model)
        m_model->setSelectedIndex(*petal);
    m_hoveredPetal = petal;
}

void DestinationPickerView::leaveEvent(QEvent*)
{
    setHubHovered(false);
    m_hoveredPetal.reset();
}

void DestinationPickerView::mousePressEvent(QMouseEvent* event)
{
    m_pressed
        = event->button() == Qt::LeftButton ? std::optional(flowerGeometry().hitAt(event->position())) : std::nullopt;
}

void DestinationPickerView::mouseReleaseEvent(QMouseEvent* event)
{
    const auto pressed = std::exchange(m_pressed, std::nullopt);
    if (!pressed || event->button() != Qt::LeftButton || !m_model
        || flowerGeometry().hitAt(event->position()) != *pressed)
        return;
    // The model's receivers may close the picker; nothing of this view is touched after them.
    PickerViewModel* model = m_model;
    switch (pressed->target) {
    case PickerGeometry::Target::backdrop:
        model->cancel();
        return;
    case PickerGeometry::Target::hub:
        model->chooseSelected();
        return;
    case PickerGeometry::Target::petal:
        model->choose(pressed->index);
        return;
    }
}

void DestinationPickerView::showEvent(QShowEvent*)
{
    if (m_model && !m_model->reduceAnimations && m_motion.startBloom(clock()))
        m_frameTimer.start();
    if (m_interactive && m_model && !m_model->destinations.isEmpty())
        moveFocus();
}

void DestinationPickerView::moveFocus()
{
    if (!m_interactive || !m_model || m_model->destinations.isEmpty())
        return;
    const int index = m_model->selectedIndex();
    if (index < 0 || index >= m_model->destinations.size())
        return;
    m_focusedPetal = index;
    PickerAccessibility::notifyFocus(this, index);
}

void DestinationPickerView::paintEvent(QPaintEvent*)
{
    if (!m_model)
        return;
    QPainter painter(this);
    const double fade = m_motion.privateFadeProgress(clock());
    if (fade < 1 && !m_fadeFrom.isNull()) {
        // While the private mode's fade runs, the new look fades in as one picture.
        painter.setOpacity(1 - fade);
        painter.drawImage(QPointF(0, 0), m_fadeFrom);
        painter.setOpacity(fade);
        painter.drawImage(QPointF(0, 0), picture());
    } else {
        // Drawn straight onto the window: a picture of the whole window each frame costs a fill
        // and a copy of every pixel.
        m_fadeFrom = QImage();
        paintFlower(painter);
    }
    if (!std::exchange(m_drawn, true))
        Q_EMIT firstFrameDrawn();
}

QImage DestinationPickerView::picture() const
{
    const qreal ratio = devicePixelRatioF();
    QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintFlower(painter);
    return picture;
}

void DestinationPickerView::paintFlower(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = effectiveAppearance(this);
    const PickerGeometry geometry = flowerGeometry();
    paintStems(painter, appearance, geometry);
    paintPetals(painter, appearance, geometry);
    paintHub(painter, appearance, geometry);
    paintNotice(painter, appearance, geometry);
}

void DestinationPickerView::paintStems(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const
{
    const QColor color = resolve(m_model->isPrivate() ? PrivateTheme::kStem : Brand::kChain, appearance);
    // Flat ends, which the hub and the petal cover: a stem with flat ends is drawn as a line, without
    // stroking its outline first. It runs from a pixel inside the hub's opaque disc to a pixel inside
    // the petal's card once that is opaque, not from centre to centre: what lies under them would be
    // filled only to be covered, and a stem taller than about a hundred rows is filled by Qt's
    // painting on the shared pool's threads, which costs the frame more in waking them than it saves.
    const QPen pen(color, 2, Qt::SolidLine, Qt::FlatCap);
    const double underHub = (kHubDiameter / 2 - 1) * geometry.hubScale;
    const QPointF hub = geometry.hubCentre();
    painter.save();
    painter.setPen(pen);
    // The stems come first, on the clear frame, and start at the hub's edge, where none crosses
    // another: over nothing, a translucent line's pixels are the same in Source mode, which Qt fills
    // on this thread. Blended over what is there, Qt hands a line of a few dozen rows to its thread
    // pool, whose waking costs the frame twenty times the line.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const PickerGeometry::Petal& petal : geometry.petals) {
        const double b = petal.bloom;
        const QPointF stem = petal.offset * b;
        const double length = std::hypot(stem.x(), stem.y());
        // The circle that the card's shorter side bounds lies within its rounded corners.
        const QSizeF card = petal.node.size() * PickerGeometry::petalGrowth(b) * petal.selectionScale;
        const bool opaque = petalOpacity(b) >= 1 && petal.node.isEnabled;
        const double underPetal = opaque ? std::min(card.width(), card.height()) / 2 - 2 : 0;
        if (length <= underHub + underPetal)
            continue;
        painter.setOpacity(std::min(2.5 * b, 0.9));
        painter.drawLine(hub + stem * (underHub / length), hub + stem * (1 - underPetal / length));
    }
    painter.restore();
}

void DestinationPickerView::paintPetals(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const
{
    for (int i = 0; i < geometry.petals.size(); ++i) {
        const PickerGeometry::Petal& petal = geometry.petals[i];
        // A petal still waiting in the hub is not drawn, nor its picture made: each is made in the
        // frame its petal comes out in, not all of them in the first.
        if (petalOpacity(petal.bloom) <= 0)
            continue;
        const double growth = PickerGeometry::petalGrowth(petal.bloom);
        painter.save();
        painter.setOpacity(petalOpacity(petal.bloom));
        painter.translate(geometry.petalCentre(i));
        painter.scale(growth, growth);
        petal.node.paint(painter, {0, 0}, appearance, m_pictures, petal.selectionScale);
        painter.restore();
    }
}

double DestinationPickerView::petalOpacity(double bloom)
{
    return std::min(3 * bloom, 1.0);
}

void DestinationPickerView::paintHub(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const
{
    painter.save();
    painter.translate(geometry.hubCentre());
    painter.scale(geometry.hubScale, geometry.hubScale);
    paintHubDisc(painter, appearance);
    if (geometry.hubDestination)
        paintHubLastUsed(painter, *geometry.hubDestination, appearance);
    else
        paintHubMark(painter, appearance);
    painter.restore();
}

void DestinationPickerView::paintPrivateCaption(QPainter& painter, const QPointF& centre, Appearance appearance) const
{
    const QColor color = resolve(PrivateTheme::kAccentBright, appearance);
    const QFont font = captionFont();
    const QFontMetricsF metrics(font);
    const double symbol = metrics.height();
    const double text = metrics.horizontalAdvance(privateText());
    const double total = symbol + 3 + text;
    const double left = centre.x() - total / 2;
    const double top = centre.y() - symbol / 2;
    SymbolImage::paint(painter, QRectF(left, top, symbol, symbol), QStringLiteral("eye.slash.fill"), color);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(left + symbol + 3, top, text + 2, symbol), Qt::AlignLeft | Qt::AlignVCenter, privateText());
    painter.restore();
}

void DestinationPickerView::paintHubDisc(QPainter& painter, Appearance appearance) const
{
    const bool isPrivate = m_model->isPrivate();
    const auto index = hubIndex();
    const bool active = m_motion.hubHovered() && !hubDimmed();
    const QPainterPath disc = Drawing::circle({0, 0}, kHubDiameter);
    m_pictures.paintShadow(painter, disc, active ? 0.3 : 0.22, active ? 18 : 14, {0, 6});
    const std::optional<quint32> tint = index ? m_model->destinations[*index].nodeColorHex : std::nullopt;
    painter.setPen(Qt::NoPen);
    // In private mode the disc takes the private surface: the private inks and caption are pale
    // and would not read on a pale petal colour.
    painter.setBrush(resolve(isPrivate ? PrivateTheme::kSurface : Brand::petalColor(tint), appearance));
    painter.drawPath(disc);
    if (active)
        Drawing::stroke(
            painter, disc, resolve(isPrivate ? PrivateTheme::kAccentBright : Brand::kAccent, appearance), 2);
    else if (isPrivate)
        Drawing::stroke(painter, disc, resolve(PrivateTheme::kAccent, appearance), 1.5);
    else
        Drawing::stroke(painter, disc, withOpacity(resolve(Brand::kNavy, appearance), 0.12), 1);
}

double DestinationPickerView::paintHubCaption(QPainter& painter, double contentHeight, Appearance appearance) const
{
    if (!m_model->isPrivate())
        return -contentHeight / 2;
    const double caption = captionHeight() + kHubSpacing;
    const double top = -(caption + contentHeight) / 2;
    paintPrivateCaption(painter, {0, top + captionHeight() / 2}, appearance);
    return top + caption;
}

void DestinationPickerView::paintHubLastUsed(
    QPainter& painter, const BrowserDestination& destination, Appearance appearance) const
{
    const bool isPrivate = m_model->isPrivate();
    const QFont nameFont = hubNameFont();
    const double nameHeight = QFontMetricsF(nameFont).height();
    const double lastHeight = captionHeight();
    const double imageSize = 34;
    double y = paintHubCaption(painter, imageSize + kHubSpacing + nameHeight + kHubSpacing + lastHeight, appearance);
    painter.save();
    if (hubDimmed())
        painter.setOpacity(painter.opacity() * 0.4);
    ProfileNodeImage(destination, m_model->emojiPosition, imageSize).paint(painter, {0, y + imageSize / 2}, appearance);
    painter.restore();
    y += imageSize + kHubSpacing;
    painter.setFont(nameFont);
    painter.setPen(resolve(isPrivate ? PrivateTheme::kInk : Brand::kNavy, appearance));
    Drawing::drawElidedText(painter, QRectF(-kHubNameWidth / 2, y, kHubNameWidth, nameHeight),
        destination.profileDisplayName, Qt::AlignCenter);
    y += nameHeight + kHubSpacing;
    painter.setFont(captionFont());
    painter.setPen(resolve(m_model->isPrivate() ? PrivateTheme::kInkSecondary : Brand::kTextSecondary, appearance));
    painter.drawText(QRectF(-kHubDiameter / 2, y, kHubDiameter, lastHeight), Qt::AlignCenter, lastUsedCaption());

    // The key that chooses the last used destination, at the top trailing corner.
    HotkeyBadge::keyCap(HotkeyAssignment::kMostRecentKey, isPrivate, appearance)
        .paint(painter, PickerGeometry::kHubBadgeCentre);

    if (const auto glyph = PickerGeometry::hubGlyphCentre(destination, m_model->emojiPosition))
        NodeGlyph(destination, PickerGeometry::kHubGlyphSize).paint(painter, *glyph, appearance);
}

void DestinationPickerView::paintHubMark(QPainter& painter, Appearance appearance) const
{
    const double mark = m_model->isPrivate() ? 56 : 72;
    const bool empty = m_model->destinations.isEmpty();
    const QFont emptyFont = Drawing::systemFont(9.5);
    const double emptyHeight = empty ? QFontMetricsF(emptyFont).height() + kHubSpacing : 0;
    double y = paintHubCaption(painter, mark + emptyHeight, appearance);
    TavroMark::paint(painter, QRectF(-mark / 2, y, mark, mark), appearance);
    y += mark + kHubSpacing;
    if (empty) {
        painter.setFont(emptyFont);
        painter.setPen(resolve(m_model->isPrivate() ? PrivateTheme::kInkSecondary : Brand::kTextSecondary, appearance));
        painter.drawText(QRectF(-kHubDiameter / 2, y, kHubDiameter, emptyHeight), Qt::AlignHCenter | Qt::AlignTop,
            noDestinationsText());
    }
}

void DestinationPickerView::paintNotice(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const
{
    const auto capsule = geometry.noticeCapsule();
    if (!capsule)
        return;
    const bool isPrivate = m_model->isPrivate();
    const QFont font = PickerGeometry::noticeFont();
    const QString text = geometry.noticeText();
    const QPainterPath shape = Drawing::roundedRect(*capsule, capsule->height() / 2);
    painter.save();
    m_pictures.paintShadow(painter, shape, 0.2, 10, {0, 3});
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(isPrivate ? PrivateTheme::kSurface : Brand::kFrost, appearance));
    painter.drawPath(shape);
    Drawing::strokeInside(painter, shape, resolve(isPrivate ? PrivateTheme::kAccent : Brand::kAccent, appearance), 1);
    painter.setFont(font);
    painter.setPen(resolve(isPrivate ? PrivateTheme::kInk : Brand::kNavy, appearance));
    painter.drawText(*capsule, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace tavro
