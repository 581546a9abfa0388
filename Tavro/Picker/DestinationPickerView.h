#pragma once

#include "Tavro/Controls/Appearance.h"
#include "Tavro/Picker/FlowerLayout.h"
#include "Tavro/Picker/FlowerNode.h"
#include "Tavro/Picker/PickerGeometry.h"
#include "Tavro/Picker/PickerMotion.h"
#include "Tavro/Picker/PickerPictures.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavro {

class PickerViewModel;

// The radial picker: stems from the hub to one petal per destination, the hub standing for the last
// used destination, and a notice banner at the top. It blooms open when shown, follows the model
// for selection and private mode, and turns pointer hover and clicks into model calls. How it moves
// is its `PickerMotion`, and where its parts are at a moment its `PickerGeometry`; it paints them.
class DestinationPickerView : public QWidget
{
    Q_OBJECT
public:
    // `bloom` is where the flower starts: 0 closed (it springs open when shown), 1 fully open.
    DestinationPickerView(PickerViewModel* model, double bloom, bool interactive, QWidget* parent = nullptr);
    ~DestinationPickerView() override;

    PickerViewModel* model() const { return m_model; }
    bool hubHovered() const { return m_motion.hubHovered(); }
    std::optional<int> focusedPetal() const { return m_focusedPetal; }
    bool interactive() const { return m_interactive; }

    FlowerLayout flowerLayout() const;
    // Where each petal sits at rest, from the hub, for the model's destinations and room.
    const QList<QPointF>& petalOffsets() const;
    QSize sizeHint() const override;

    // Seconds on a steady clock; the animations read the time here, and tests put a clock of their own.
    std::function<double()> clock = &steadySeconds;
    static double steadySeconds();
    const PickerMotion& motion() const { return m_motion; }
    // Where the flower's parts are drawn now, in the view's coordinates.
    PickerGeometry flowerGeometry() const;

    QPointF hubCentre() const;
    QRectF petalRect(int index) const;
    std::optional<int> petalAt(const QPointF& point) const;
    bool hubContains(const QPointF& point) const;
    // What the flower covers as drawn now, in the view's device pixels. Worked out from its
    // geometry, without drawing anything.
    QRegion drawnRegion() const;
    // The tooltip of the state mark under `point` ("Last used" on the clock), or of a name cut
    // short; empty for none.
    QString toolTipAt(const QPointF& point) const;
    // The petal's scale for its selection as drawn now.
    double petalSelectionScale(int index) const;

    // The label VoiceOver reads for the hub, and for each petal.
    QString hubAccessibilityLabel() const;
    FlowerNode node(int index) const;

Q_SIGNALS:
    void firstFrameDrawn();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followModel();
    void privateChanged(bool isPrivate);
    void setHubHovered(bool hovered);
    void startFrames();
    void moveFocus();
    int petalCount() const;
    std::optional<int> hubIndex() const;
    bool hubDimmed() const;

    // Every petal as drawn now: one resolution of the hot keys serves them all.
    QList<FlowerNode> nodes() const;
    FlowerNode node(int index, const QHash<QUuid, QString>& hotkeys) const;

    // The whole flower as it stands now, onto `painter`, or into a picture of the view.
    void paintFlower(QPainter& painter) const;
    QImage picture() const;
    void paintStems(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const;
    void paintPetals(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const;
    // A petal fades in over the first third of its bloom.
    static double petalOpacity(double bloom);
    void paintHub(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const;
    void paintHubDisc(QPainter& painter, Appearance appearance) const;
    // The hub's drawings stand in a centred column, headed in private mode by the private caption:
    // draws that caption and returns where the `contentHeight` below it begins.
    double paintHubCaption(QPainter& painter, double contentHeight, Appearance appearance) const;
    void paintHubLastUsed(QPainter& painter, const BrowserDestination& destination, Appearance appearance) const;
    // The Tavro mark, with "No destinations" under it when there are none.
    void paintHubMark(QPainter& painter, Appearance appearance) const;
    void paintPrivateCaption(QPainter& painter, const QPointF& centre, Appearance appearance) const;
    void paintNotice(QPainter& painter, Appearance appearance, const PickerGeometry& geometry) const;

    QPointer<PickerViewModel> m_model;
    bool m_interactive;
    PickerMotion m_motion;
    std::optional<int> m_focusedPetal;
    QTimer m_frameTimer;
    // The look of the mode left, fading out under the new one.
    QImage m_fadeFrom;
    // The shadows of the petals, the hub and the notice, and the petals on the move, drawn once for all frames.
    mutable PickerPictures m_pictures;
    bool m_drawn = false;
    std::optional<PickerGeometry::Hit> m_pressed;
    // The petal under the pointer, so hover selects a petal once, when the pointer enters it.
    std::optional<int> m_hoveredPetal;
    // The petals' places, worked out once for the count, emoji position and room they were asked for.
    struct Placement
    {
        int count = 0;
        EmojiPosition emoji = EmojiPosition::besideIcon;
        EdgeRoom room;
        QList<QPointF> offsets;
    };
    mutable std::optional<Placement> m_placement;
};

} // namespace tavro
