// On a desktop that opens no System Settings, every window speaks of that desktop: no text of the
// welcome window, Preferences or an alert names macOS, a Mac or a System Settings pane, and no button
// leads to one. The windows are built with the desktop's wording installed as the application
// installs it, and photographed in light and dark under build/artifacts/.

#include "Tavro/Controls/DesktopWording.h"
#include "Tavro/Controls/Appearance.h"
#include "Tavro/Settings/SettingsView.h"
#include "Tavro/Shell/Alert.h"
#include "Tavro/Shell/ErrorPresenter.h"
#include "Tavro/Simulation/UrlOpenerHost.h"
#include "tests/Onboarding/OnboardingFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

using namespace tavro;
using namespace tavro::test;
using Section = SettingsView::Section;

namespace {

// What names a Mac: the system, the computer, the panes of its System Settings and its own places.
const QRegularExpression kMacWords(
    QStringLiteral(R"(\bmacOS\b|\bMac\b|System Settings|Files & Folders|Desktop & Dock|)"
                   R"(Privacy & Security|\bApplications\b|\bFinder\b|\bDock\b|\bTrash\b)"));
// The buttons that open a pane of System Settings, which such a desktop does not have.
const QStringList kSettingsButtons{QStringLiteral("Grant Accessibility…"),
    QStringLiteral("Open Accessibility Settings"), QStringLiteral("Allow in Files & Folders…"),
    QStringLiteral("Open System Settings…")};
// Describes another project, a site on a Mac's tools: true on any desktop.
const QString kOtherProjectOnAMac = QStringLiteral("A field guide to the small tools that make a Mac feel yours.");

// Every text a window holds, shown or folded away: labels, buttons, menus, tool tips and the names
// screen readers read.
QStringList textsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    QList<const QWidget*> widgets{&window};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        widgets.append(widget);
    for (const QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text().trimmed();
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
    }
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    texts.removeAll(QString());
    return texts;
}

class DesktopWordingTest : public OnboardingFixture
{
protected:
    void SetUp() override
    {
        UrlOpenerHost::setSystemSettingsOpen(false);
        AccessibilityHost::setTrusted(false);
        ASSERT_TRUE(DesktopWording::install());
    }
    void TearDown() override { DesktopWording::remove(); }

    // The texts of `window` that name a Mac or offer a pane of System Settings; `where` says which
    // window it is in a failure.
    void expectNoMac(const QWidget& window, const QString& where)
    {
        for (const QString& text : textsOf(window)) {
            EXPECT_FALSE(text.contains(kMacWords) && !text.contains(kOtherProjectOnAMac))
                << where.toStdString() << ": " << text.toStdString();
            EXPECT_FALSE(kSettingsButtons.contains(text)) << where.toStdString() << ": " << text.toStdString();
        }
    }
};

TEST_F(DesktopWordingTest, NoWindowNamesAMacOrOffersItsSettings)
{
    installSafari();
    store->setBrowserDataHint(BrowserDataHint::blocked({"Chrome", "Edge"}));
    build();
    QStringList shown;
    QStringList texts;
    for (;;) {
        finishScans();
        // The scan the step starts finds nothing blocked here: the banner is the hint's.
        store->setBrowserDataHint(BrowserDataHint::blocked({"Chrome", "Edge"}));
        QCoreApplication::processEvents();
        expectNoMac(*view, QStringLiteral("welcome, step ") + shownStepName());
        photograph(*view, QStringLiteral("desktop-") + shownStepName());
        shown.append(shownStepName());
        texts += textsOf(*view);
        if (dots()->active() == dots()->count() - 1)
            break;
        pressPrimary();
    }
    EXPECT_EQ(shown, QStringList({"welcome", "scan", "safari", "bypass"}));
    // The desktop's wording stands in for the Mac's, and says what to do instead of a button.
    for (const char* wording : {"Your desktop takes the change at once, without asking.",
             "Let your user read the profile folders of Chrome and Edge.",
             "This desktop has no Accessibility setting to grant: Safari profiles can’t be opened here, other browsers "
             "work without it."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(wording))) << wording;

    for (const SafariHint safari : {SafariHint::none, SafariHint::accessibilityNeeded}) {
        store->setBrowserDataHint(
            safari == SafariHint::none ? BrowserDataHint::blocked({"Chrome"}) : BrowserDataHint::none());
        store->setSafariHint(safari);
        for (const Section section : SettingsView::allCases()) {
            SettingsView settings(*store, section, center, nullptr, &updates);
            settings.resize(720, 1500);
            settings.show();
            QCoreApplication::processEvents();
            for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
                if (safari != SafariHint::none)
                    break;
                setExplicitAppearance(&settings, appearance);
                QCoreApplication::processEvents();
                EXPECT_TRUE(settings.grab().save(artifact(
                    QStringLiteral("desktop-preferences-%1-%2.png")
                        .arg(SettingsView::rawValue(section).toLower(),
                            appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light")))));
            }
            expectNoMac(settings, QStringLiteral("Preferences, ") + SettingsView::rawValue(section));
        }
    }

    for (const std::optional<QString>& privateBrowser :
        {std::optional<QString>(), std::optional(QStringLiteral("Safari"))}) {
        Alert::answerNextWith(Alert::kFirstButtonReturn);
        ErrorPresenter::showAccessibilityNeeded(QUrl(QStringLiteral("https://example.com")), privateBrowser);
        ASSERT_EQ(Alert::answeredAlerts().size(), 1);
        const Alert alert = Alert::answeredAlerts().takeFirst();
        Alert::resetTestAnswers();
        for (const QString& text : QStringList{alert.messageText, alert.informativeText} + alert.buttonTitles) {
            EXPECT_FALSE(text.contains(kMacWords)) << text.toStdString();
            EXPECT_FALSE(kSettingsButtons.contains(text)) << text.toStdString();
        }
    }
    EXPECT_TRUE(UrlOpenerHost::openedUrls().isEmpty()) << "no address of System Settings was opened";
}

} // namespace
