#include "Tavro/Shell/StatusMenu.h"

#include "Tavro/Controls/BrowserIcon.h"
#include "Tavro/Controls/Drawing.h"
#include "Tavro/Controls/PictureLoader.h"
#include "Tavro/Controls/SymbolImage.h"
#include "Tavro/Model/BrowserDefinition.h"
#include "Tavro/Model/HotkeyAssignment.h"
#include "Tavro/Model/PrivateTheme.h"
#include "Tavro/Platform/AppInfo.h"
#include "Tavro/Platform/Screens.h"
#include "Tavro/Shell/GlobalHotkeyService.h"
#include "Tavro/Shell/PrivateMenuTracker.h"
#include "Tavro/Shell/StatusMenuItemAccessible.h"
#include "Tavro/Shell/UpdateController.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

// The items of a status menu and of its submenu, which the status menu owns.
QAccessibleInterface* statusMenuItemFactory(const QString&, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (!action)
        return nullptr;
    for (QObject* owner : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(owner);
        if (menu && (qobject_cast<StatusMenu*>(menu) || qobject_cast<StatusMenu*>(menu->parent())))
            return new StatusMenuItemAccessible(menu, action);
    }
    return nullptr;
}

// The destinations a submenu lists: as many as the tallest screen shows at a line of the menu font
// each, and never fewer than there are hot keys. However many the record holds, the menu costs no
// more than a screen shows.
qsizetype rowsThatFit(const QFont& font)
{
    int height = 0;
    for (const Screens::Screen& screen : Screens::screens())
        height = std::max(height, screen.visibleFrame.height());
    const qsizetype keys = HotkeyAssignment::defaultSequence().size();
    return std::max(keys, qsizetype(height / std::max(1, QFontMetrics(font).height())));
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QColor labelColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// At 4.5:1 over the menu.
QColor secondaryLabelColor()
{
    return withAlpha(labelColor(), 0.7);
}

QColor tertiaryLabelColor()
{
    return withAlpha(labelColor(), 0.26);
}

MenuTitle iconTitle(const QString& title, const std::optional<QImage>& image, const std::optional<QString>& trailing,
    std::optional<qreal> column, const QColor& trailingColor)
{
    return MenuTitle{image, title, trailing, column, trailingColor, MenuTitle::menuFont()};
}

// Applies a row's titles again through `apply` once its browser's icon, still loading, arrives.
template <typename Row, typename Apply>
void applyAgainWhenIconArrives(const Row& row, PrivateMenuTracker& tracker, const Apply& apply)
{
    if (!row.browser || !BrowserIcon::isLoading(*row.browser))
        return;
    QObject::connect(&PictureLoader::arrivals(), &PictureArrivals::arrived, row.item,
        [apply, row, tracker = QPointer(&tracker)](const QString& arrived) {
            if (arrived != row.browser || !tracker)
                return;
            Row shown = row;
            shown.image = StatusMenu::browserImage(arrived);
            shown.privateImage = PrivateMenuTracker::privateBadged(shown.image);
            apply(shown, *tracker);
        });
}

} // namespace

bool StatusMenu::isDevBuild()
{
    static const bool dev = AppInfo::bundleIdentifier().endsWith(QLatin1String("Dev"));
    return dev;
}

StatusMenu::ButtonTexts StatusMenu::buttonTexts(bool devBuild, bool updateAvailable)
{
    ButtonTexts texts;
    const QString appName = devBuild ? QStringLiteral("Tavro Dev") : QStringLiteral("Tavro");
    if (devBuild)
        texts.title = QStringLiteral(" DEV");
    if (updateAvailable) {
        //: Menu bar icon tooltip when an app update is available. %1 is the app name (Tavro or Tavro Dev).
        texts.toolTip = QCoreApplication::translate("Tavro", "%1: update available").arg(appName);
        texts.accessibilityLabel = texts.toolTip;
    } else {
        //: Menu bar icon tooltip; the product tagline. %1 is the app name (Tavro or Tavro Dev).
        texts.toolTip = QCoreApplication::translate("Tavro", "%1: gets links where they belong").arg(appName);
        texts.accessibilityLabel = appName;
    }
    return texts;
}

QColor StatusMenu::trailingColour()
{
    return secondaryLabelColor();
}

QColor StatusMenu::privateColour()
{
    // Light text means a dark menu.
    const bool darkMenu = labelColor().lightnessF() > 0.5;
    return (darkMenu ? PrivateTheme::kAccentBright : PrivateTheme::kAccentDeep).color(false);
}

std::optional<QImage> StatusMenu::browserImage(const QString& bundleIdentifier)
{
    if (std::optional<QImage> icon = BrowserIcon::icon(bundleIdentifier, MenuTitle::menuFont().pointSizeF() + 2))
        return icon;
    return symbol(QStringLiteral("globe"));
}

std::optional<QImage> StatusMenu::symbol(const QString& name)
{
    if (!SymbolImage::exists(name))
        return std::nullopt;
    const qreal side = MenuTitle::menuFont().pointSizeF() + 2;
    QImage image(QSize(std::ceil(side * 2), std::ceil(side * 2)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    SymbolImage::paint(painter, QRectF(0, 0, side, side), name, labelColor());
    return image;
}

QAction* StatusMenu::addItem(
    const QString& title, const QString& key, const QString& symbolName, void (StatusMenu::*requested)())
{
    auto* item = addAction(title);
    if (!key.isEmpty())
        item->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + key));
    iconTitle(title, symbol(symbolName), std::nullopt, std::nullopt, {}).applyTo(*item);
    connect(item, &QAction::triggered, this, requested);
    return item;
}

std::unique_ptr<StatusMenu> StatusMenu::build(const AppSettings& settings,
    const std::optional<BrowserDestination>& lastUsed, const std::optional<QString>& availableVersion,
    PrivateMenuTracker& tracker, const std::function<bool()>& canCheckForUpdates)
{
    static const bool itemsRead = [] {
        QAccessible::installFactory(statusMenuItemFactory);
        return true;
    }();
    Q_UNUSED(itemsRead);
    std::unique_ptr<StatusMenu> menu(
        new StatusMenu({settings, lastUsed, availableVersion, &tracker, canCheckForUpdates}));
    MenuTitle::styleMenu(*menu);
    tracker.reset();
    tracker.setModifier(flag(settings.privateModifier));
    tracker.track(*menu);
    return menu;
}

bool StatusMenu::event(QEvent* event)
{
    const bool handled = QMenu::event(event);
    if (event->type() == QEvent::Polish && m_unbuilt) {
        const Contents contents = *std::exchange(m_unbuilt, std::nullopt);
        // The tracker goes with the controller that owns this menu.
        if (contents.tracker)
            addItems(contents);
    }
    return handled;
}

void StatusMenu::addItems(const Contents& contents)
{
    const AppSettings& settings = contents.settings;
    if (contents.availableVersion) {
        //: Menu bar menu item shown when an update is available. %1 is the version number, e.g. 1.5.0; keep the v
        //: prefix if natural.
        addItem(QCoreApplication::translate("Tavro", "Update to v%1").arg(*contents.availableVersion), {},
            QStringLiteral("arrow.down.circle"), &StatusMenu::installUpdateRequested);
        addSeparator();
    }

    const QList<BrowserDestination> visible = settings.visibleDestinations();
    if (!visible.isEmpty()) {
        addOpenNewTabItem(visible, settings, contents.lastUsed, *contents.tracker);
        addSeparator();
    }

    //: Menu bar menu item that rescans installed browsers for profiles.
    addItem(QCoreApplication::translate("Tavro", "Refresh Browser Profiles"), {}, QStringLiteral("arrow.clockwise"),
        &StatusMenu::refreshProfilesRequested);
    addSeparator();
    //: Menu bar menu item that checks for app updates.
    QAction* check = addItem(QCoreApplication::translate("Tavro", "Check for Updates…"), {},
        QStringLiteral("arrow.triangle.2.circlepath"), &StatusMenu::checkForUpdatesRequested);
    check->setObjectName(UpdateController::kCheckForUpdatesAction);
    // Enabled only while the updater can check, judged each time the menu opens.
    const std::function<bool()>& can = contents.canCheckForUpdates;
    connect(this, &QMenu::aboutToShow, check, [check, can] { check->setEnabled(!can || can()); });
    check->setEnabled(!can || can());
    //: Menu bar menu item that opens the Settings window.
    addItem(QCoreApplication::translate("Tavro", "Preferences…"), QStringLiteral(","), QStringLiteral("gearshape"),
        &StatusMenu::preferencesRequested);
    addSeparator();
    //: Menu bar menu item that quits the app.
    addItem(QCoreApplication::translate("Tavro", "Quit Tavro"), QStringLiteral("Q"), QStringLiteral("xmark.circle"),
        &StatusMenu::quitRequested);
}

void StatusMenu::addOpenNewTabItem(const QList<BrowserDestination>& visible, const AppSettings& settings,
    const std::optional<BrowserDestination>& lastUsed, PrivateMenuTracker& tracker)
{
    //: Menu bar menu item that opens a submenu listing browser profiles to open a new tab in.
    const QString title = QCoreApplication::translate("Tavro", "Open New Tab in…");
    //: Menu bar menu item shown in place of Open New Tab in… while Shift is held: opens a submenu listing browser
    //: profiles to open a private window in.
    const QString privateText = QCoreApplication::translate("Tavro", "Open Private Window in…");
    const std::optional<QImage> icon = symbol(QStringLiteral("plus.square.on.square"));
    const QImage privateIcon = PrivateMenuTracker::privateBadged(icon);
    const qreal column = std::ceil(std::max(iconTitle(title, icon, {}, {}, {}).leadingWidth(),
        iconTitle(privateText, privateIcon, {}, {}, {}).leadingWidth()));
    const MenuTitle normal = iconTitle(title, icon, std::nullopt, column, secondaryLabelColor());
    const MenuTitle privateTitle = iconTitle(privateText, privateIcon, std::nullopt, column, secondaryLabelColor());
    QAction* item = addAction(title);
    normal.applyTo(*item);
    tracker.addEntry({item, normal, privateTitle, true});
    item->setMenu(buildOpenNewTabSubmenu(visible, settings, lastUsed, tracker));
}

QList<StatusMenu::SubmenuRow> StatusMenu::openNewTabRows(const QList<BrowserDestination>& destinations,
    const AppSettings& settings, const std::optional<BrowserDestination>& lastUsed, QMenu& submenu)
{
    const QString prefix = glyphs(settings.globalHotkeyPrefix);
    const QHash<QUuid, QString> keys = GlobalHotkeyService::registrableKeys(destinations);
    const auto hasPrivateWindows = [](const BrowserDestination& destination) {
        const std::optional<BrowserDefinition> definition
            = BrowserDefinition::definition(destination.browserBundleIdentifier);
        return definition && definition->privateMechanism().has_value();
    };

    QList<SubmenuRow> rows;
    for (const BrowserDestination& destination : destinations.mid(0, rowsThatFit(MenuTitle::menuFont()))) {
        QString label = Drawing::elidedName(destination.menuLabel(), MenuTitle::menuFont());
        if (destination.profileEmoji && !destination.profileEmoji->isEmpty())
            label = *destination.profileEmoji + QLatin1Char(' ') + label;
        auto* item = new QAction(label, &submenu);
        // A name cut short shows whole in a tooltip.
        item->setToolTip(Drawing::cutText(destination.menuLabel(), MenuTitle::menuFont(), Drawing::kLongestName));
        item->setData(destination.id);
        connect(item, &QAction::triggered, this, [this, id = destination.id] { Q_EMIT openNewTabRequested(id); });
        const std::optional<QImage> image = browserImage(destination.browserBundleIdentifier);
        std::optional<QString> hotkey;
        if (settings.globalHotkeysEnabled && keys.contains(destination.id))
            hotkey = prefix + HotkeyAssignment::capital(keys.value(destination.id));
        rows.append({label, image, PrivateMenuTracker::privateBadged(image), hotkey, hasPrivateWindows(destination),
            item, destination.browserBundleIdentifier});
    }
    if (lastUsed) {
        //: Menu bar submenu item under Open New Tab in…: opens the most recently used browser profile.
        const QString label = QCoreApplication::translate("Tavro", "Most Recent");
        auto* item = new QAction(label, &submenu);
        connect(item, &QAction::triggered, this, &StatusMenu::openNewTabInMostRecentRequested);
        const std::optional<QImage> image = symbol(QStringLiteral("clock.arrow.circlepath"));
        std::optional<QString> hotkey;
        if (settings.globalHotkeysEnabled)
            hotkey = prefix + HotkeyAssignment::kMostRecentKey;
        rows.append({label, image, PrivateMenuTracker::privateBadged(image), hotkey, hasPrivateWindows(*lastUsed), item,
            std::nullopt});
    }
    return rows;
}

QMenu* StatusMenu::buildOpenNewTabSubmenu(const QList<BrowserDestination>& destinations, const AppSettings& settings,
    const std::optional<BrowserDestination>& lastUsed, PrivateMenuTracker& tracker)
{
    //: Menu bar menu item that opens a submenu listing browser profiles to open a new tab in.
    auto* menu = new QMenu(QCoreApplication::translate("Tavro", "Open New Tab in…"), this);
    MenuTitle::styleMenu(*menu);
    menu->setToolTipsVisible(true);
    //: Shown at the right of each menu bar submenu item, where its keyboard shortcut normally is, while the
    //: private-window key is held: the item opens a private browser window. One short word.
    const QString privateWord = QCoreApplication::translate("Tavro", "Private");
    const QFont font = MenuTitle::menuFont();
    const QList<SubmenuRow> rows = openNewTabRows(destinations, settings, lastUsed, *menu);

    //: Dimmed hint at the bottom of the Open New Tab in… menu bar submenu. First %1 is the key glyph (e.g. ⇧), second
    //: %2 is the key name (e.g. Shift).
    const QString normalHint = QCoreApplication::translate("Tavro", "Hold %1 %2 for a private window")
                                   .arg(tavro::symbol(settings.privateModifier), displayName(settings.privateModifier));
    //: Dimmed hint at the bottom of the menu bar submenu while Shift is held: choosing a profile opens a private
    //: browser window.
    const QString privateHint = QCoreApplication::translate("Tavro", "Opens a private window");

    // The trailing texts end at one column: past the widest label and the widest trailing text,
    // or at the end of the hint when that is wider.
    qreal labelWidth = 0;
    qreal trailingWidth = MenuTitle::width(privateWord, font);
    for (const SubmenuRow& row : rows) {
        labelWidth = std::max(labelWidth, iconTitle(row.label, row.image, {}, {}, {}).leadingWidth());
        if (row.hotkey)
            trailingWidth = std::max(trailingWidth, MenuTitle::width(*row.hotkey, font));
    }
    const QFont small = MenuTitle::smallFont();
    const qreal hintWidth = std::max(MenuTitle::width(normalHint, small), MenuTitle::width(privateHint, small));
    const qreal column = std::ceil(std::max(labelWidth + kColumnGap + trailingWidth, hintWidth));

    const auto applyRow = [=](const SubmenuRow& row, PrivateMenuTracker& tracker) {
        const MenuTitle normal = iconTitle(row.label, row.image, row.hotkey, column, secondaryLabelColor());
        const MenuTitle privateTitle = iconTitle(row.label, row.privateImage, privateWord, column,
            row.enabledWhenPrivate ? privateColour() : tertiaryLabelColor());
        (tracker.isPrivate() ? privateTitle : normal).applyTo(*row.item);
        tracker.addEntry({row.item, normal, privateTitle, row.enabledWhenPrivate});
    };
    for (const SubmenuRow& row : rows) {
        applyRow(row, tracker);
        menu->addAction(row.item);
        applyAgainWhenIconArrives(row, tracker, applyRow);
    }

    menu->addSeparator();
    const auto hintTitle = [&](const QString& text) {
        return MenuTitle{std::nullopt, text, QString(), column, secondaryLabelColor(), small};
    };
    auto* hint = new QAction(menu);
    hint->setEnabled(false);
    hintTitle(normalHint).applyTo(*hint);
    // A note, not a command: read in the secondary colour, where a disabled row would be faint.
    MenuTitle::showAsNote(*hint, secondaryLabelColor());
    tracker.addEntry({hint, hintTitle(normalHint), hintTitle(privateHint), false, false});
    menu->addAction(hint);
    return menu;
}

} // namespace tavro
