// What a person must be able to read or make out, measured against what it stands on in both
// appearances: text at 4.5:1, a control's boundary at 3:1.

#include "Tavro/Controls/Appearance.h"
#include "Tavro/Controls/SwitchToggle.h"
#include "Tavro/Model/Brand.h"
#include "Tavro/Picker/FlowerNode.h"
#include "Tavro/Picker/HotkeyBadge.h"
#include "Tavro/Shell/StatusMenu.h"
#include "tests/Support/Pixels.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace tavro;

namespace {

constexpr double text = 4.5;
constexpr double boundary = 3.0;

// `colour`, however translucent, as it shows over `below`.
QColor over(const QColor& colour, const QColor& below)
{
    const double a = colour.alphaF();
    return QColor::fromRgbF(float(a * colour.redF() + (1 - a) * below.redF()),
        float(a * colour.greenF() + (1 - a) * below.greenF()), float(a * colour.blueF() + (1 - a) * below.blueF()));
}

struct Shown
{
    QColor foreground;
    QColor background;
};

struct ContrastCase
{
    const char* name;
    double minimum;
    std::function<Shown(Appearance)> shown;
    friend void PrintTo(const ContrastCase& c, std::ostream* out) { *out << c.name; }
};

Shown petalLabel(Appearance appearance, bool isPrivate, bool isSelected)
{
    FlowerNode node;
    node.isPrivate = isPrivate;
    node.isSelected = isSelected;
    return {node.textColor(appearance), node.fillColor(appearance)};
}

// The red of the unavailable badge on its own tint over `background`.
Shown unavailableBadge(Appearance appearance, const ColorPair& background)
{
    const QColor red = resolve(Brand::kAlert, appearance);
    return {red, over(withOpacity(red, 0.15), resolve(background, appearance))};
}

Shown keyCap(Appearance appearance, bool isPrivate)
{
    const HotkeyBadge cap = HotkeyBadge::keyCap(QStringLiteral("W"), isPrivate, appearance);
    return {cap.foreground, cap.background};
}

// A switch that is off, drawn on `background`: the pixel at its leading edge, halfway down.
Shown offSwitch(Appearance appearance, const ColorPair& background)
{
    SwitchToggle toggle;
    setExplicitAppearance(&toggle, appearance);
    QImage image(toggle.size(), QImage::Format_ARGB32);
    const QColor below = resolve(background, appearance);
    image.fill(below);
    toggle.render(&image, {}, {}, QWidget::DrawChildren);
    return {image.pixelColor(0, image.height() / 2), below};
}

const std::vector<ContrastCase>& cases()
{
    static const std::vector<ContrastCase> rows{
        {"linkOnTheWindow", text,
            [](Appearance a) {
                return Shown{resolve(Brand::kLink, a), resolve(Brand::kFrost, a)};
            }},
        {"linkOnACard", text,
            [](Appearance a) {
                return Shown{resolve(Brand::kLink, a), resolve(Brand::kFrostDeep, a)};
            }},
        {"menuKeyColumn", text,
            [](Appearance a) {
                QApplication::setPalette(brandPalette(a));
                const QColor menu = QApplication::palette().color(QPalette::Window);
                return Shown{over(StatusMenu::trailingColour(), menu), menu};
            }},
        {"menuPrivateColumn", text,
            [](Appearance a) {
                QApplication::setPalette(brandPalette(a));
                const QColor menu = QApplication::palette().color(QPalette::Window);
                return Shown{StatusMenu::privateColour(), menu};
            }},
        {"petalLabel", text, [](Appearance a) { return petalLabel(a, false, false); }},
        {"chosenPetalLabel", text, [](Appearance a) { return petalLabel(a, false, true); }},
        {"privatePetalLabel", text, [](Appearance a) { return petalLabel(a, true, false); }},
        {"chosenPrivatePetalLabel", text, [](Appearance a) { return petalLabel(a, true, true); }},
        {"chosenPrivatePetalAmongTheOthers", boundary,
            [](Appearance a) {
                return Shown{petalLabel(a, true, true).background, petalLabel(a, true, false).background};
            }},
        {"keyCap", text, [](Appearance a) { return keyCap(a, false); }},
        {"privateKeyCap", text, [](Appearance a) { return keyCap(a, true); }},
        {"unavailableBadgeOnACard", text, [](Appearance a) { return unavailableBadge(a, Brand::kFrostDeep); }},
        {"unavailableBadgeOnTheWindow", text, [](Appearance a) { return unavailableBadge(a, Brand::kFrost); }},
        {"offSwitchOnTheWindow", boundary, [](Appearance a) { return offSwitch(a, Brand::kFrost); }},
        {"offSwitchOnACard", boundary, [](Appearance a) { return offSwitch(a, Brand::kFrostDeep); }},
    };
    return rows;
}

class Contrast : public testing::TestWithParam<ContrastCase>
{
protected:
    void TearDown() override { QApplication::setPalette(m_palette); }

private:
    const QPalette m_palette = QApplication::palette();
};

TEST_P(Contrast, StandsOutOfWhatItIsOn)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const Shown shown = GetParam().shown(appearance);
        EXPECT_GE(test::contrast(shown.foreground, shown.background), GetParam().minimum)
            << (appearance == Appearance::dark ? "dark: " : "light: ") << shown.foreground.name().toStdString()
            << " on " << shown.background.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Contrast, testing::ValuesIn(cases()), [](const auto& info) { return std::string(info.param.name); });

} // namespace
