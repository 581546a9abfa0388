#include "Tavro/Settings/PickerPreview.h"

#include "Tavro/Controls/AccessibilityTraits.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Model/BrowserDefinition.h"
#include "Tavro/Picker/DestinationPickerView.h"
#include "Tavro/Picker/PickerGeometry.h"
#include "Tavro/Picker/PickerViewModel.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

// Handed to the sample picker, which never opens it.
const QUrl& sampleURL()
{
    static const QUrl url(QStringLiteral("https://tavro.app"));
    return url;
}

// Room around what the picker draws, for the shadows of its petals and hub.
constexpr double kMargin = 16;

QUuid sampleID(int number)
{
    return QUuid(QStringLiteral("6C1E2F4A-0000-4000-8000-00000000000%1").arg(number));
}

} // namespace

QUuid PickerPreview::chromeWorkID()
{
    static const QUuid id = sampleID(4);
    return id;
}

QList<BrowserDestination> PickerPreview::sampleDestinations()
{
    //: Sample browser profile name in the Appearance preview, for a person's own (non-work) profile.
    const QString personal = QCoreApplication::translate("Tavro", "Personal");
    //: Sample browser profile name in the Appearance preview, for a work profile.
    const QString work = QCoreApplication::translate("Tavro", "Work");
    struct Sample
    {
        QString browser;
        QString bundle;
        QString profile;
        LaunchStrategy launch;
    };
    const Sample samples[] = {
        {QStringLiteral("Safari"), kSafariBundleIdentifier, personal, LaunchStrategy::safariProfile(personal)},
        {QStringLiteral("Chrome"), QStringLiteral("com.google.Chrome"), personal,
            LaunchStrategy::chromiumProfileDirectory(QStringLiteral("Default"))},
        {QStringLiteral("Safari"), kSafariBundleIdentifier, work, LaunchStrategy::safariProfile(work)},
        {QStringLiteral("Chrome"), QStringLiteral("com.google.Chrome"), work,
            LaunchStrategy::chromiumProfileDirectory(QStringLiteral("Profile 1"))},
    };
    QList<BrowserDestination> destinations;
    int number = 1;
    for (const Sample& sample : samples) {
        BrowserDestination destination;
        destination.id = number == 4 ? chromeWorkID() : sampleID(number);
        destination.browserID = sample.browser.toLower();
        destination.browserDisplayName = sample.browser;
        destination.browserBundleIdentifier = sample.bundle;
        destination.profileID = sample.profile;
        destination.profileDisplayName = sample.profile;
        destination.launchStrategy = sample.launch;
        destination.sortOrder = number;
        // A language that names both profiles alike shows the briefcase on all four.
        destination.profileEmoji = sample.profile == work ? QStringLiteral("💼") : QStringLiteral("🏠");
        destinations.append(destination);
        ++number;
    }
    return destinations;
}

PickerPreview::PickerPreview(EmojiPosition emojiPosition, double maxWidth, bool isPrivate, QWidget* parent)
    : QWidget(parent), m_maxWidth(maxWidth), m_model(makeModel(emojiPosition, isPrivate))
{
    // Never shown itself: drawn into this widget, so it gets no events of its own.
    m_picker = new DestinationPickerView(m_model, m_model->reduceAnimations ? 1.0 : 0.0, false, this);
    m_picker->hide();
    // The picker's petals draw their browser icons once they arrive.
    connect(&PictureLoader::arrivals(), &PictureArrivals::arrived, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    accessibilityHidden(this);
    setFixedSize(sizeHint());
}

PickerPreview::~PickerPreview() = default;

PickerViewModel* PickerPreview::makeModel(EmojiPosition emojiPosition, bool isPrivate)
{
    auto* model = new PickerViewModel(this);
    model->destinations = sampleDestinations();
    model->url = sampleURL();
    model->bypassSymbol = QString();
    model->reduceAnimations = true;
    model->emojiPosition = emojiPosition;
    model->notice = std::nullopt;
    model->setPrivate(isPrivate);
    model->screenRoom = EdgeRoom::unconstrained();
    const auto selected = std::find_if(model->destinations.cbegin(), model->destinations.cend(),
        [](const BrowserDestination& d) { return d.id == chromeWorkID(); });
    model->setSelectedIndex(
        selected == model->destinations.cend() ? 0 : int(std::distance(model->destinations.cbegin(), selected)));
    model->lastUsedID = chromeWorkID();
    return model;
}

QRectF PickerPreview::drawnRect() const
{
    const PickerGeometry geometry = m_picker->flowerGeometry();
    const QRectF drawn = QRectF(geometry.drawnRegion().boundingRect());
    const QRectF points(drawn.topLeft() / geometry.devicePixelRatio, drawn.size() / geometry.devicePixelRatio);
    return points.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

QSizeF PickerPreview::naturalSize() const
{
    return drawnRect().size();
}

QTransform PickerPreview::pickerTransform() const
{
    const double s = scale();
    QTransform transform;
    transform.translate(width() / 2.0, height() / 2.0);
    transform.scale(s, s);
    const QPointF centre = drawnRect().center();
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

double PickerPreview::scale() const
{
    return std::min(m_maxWidth / naturalSize().width(), 1.0);
}

QSize PickerPreview::sizeHint() const
{
    const QSizeF size = naturalSize() * scale();
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void PickerPreview::paintEvent(QPaintEvent*)
{
    // The picker draws its own picture into an image of its canvas: its cached petals are copied
    // pixel for pixel, which holds only on a painter of its own. What it draws is centred here.
    const double ratio = devicePixelRatioF();
    QImage canvas(m_picker->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    m_picker->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(pickerTransform());
    painter.drawImage(QRectF(QPointF(), QSizeF(m_picker->size())), canvas);
}

} // namespace tavro
