#pragma once
// The menu-bar status item's menu, rebuilt from scratch from the current settings every time, and
// its button's texts. A menu's items are built when it is first about to show or be measured: most
// menus are replaced by the next change of the settings before anyone opens them.

#include "Tavro/Model/AppSettings.h"
#include "Tavro/Shell/MenuTitle.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace tavro {

class PrivateMenuTracker;

// The status menu. Its items report what they ask for through the signals; the tracker it is built
// with tells whether the private-window key was held.
class StatusMenu : public QMenu
{
    Q_OBJECT
public:
    // The gap between the widest label and the widest trailing text of the submenu.
    static constexpr qreal kColumnGap = 28;

    // Whether this is a development build: the bundle identifier ends in "Dev".
    static bool isDevBuild();

    // The status item's button: a development build's title (none otherwise: the title is left
    // alone), its tooltip and its accessibility label.
    struct ButtonTexts
    {
        std::optional<QString> title;
        QString toolTip;
        QString accessibilityLabel;
    };
    static ButtonTexts buttonTexts(bool devBuild, bool updateAvailable);

    // The named symbol at the menu's size, in the menu's text colour; none when it does not exist.
    static std::optional<QImage> symbol(const QString& name);
    // A browser's icon as a row shows it: the globe when the browser is not found.
    static std::optional<QImage> browserImage(const QString& bundleIdentifier);
    // The colour of the trailing column (a row's key) in the application's palette, over the menu.
    static QColor trailingColour();
    // The "Private" column of the submenu while Shift is held, at 4.5:1 over the menu.
    static QColor privateColour();

    // The status menu: resets `tracker` and makes it the menu's delegate; once the items are built,
    // the tracker holds every title that changes with the private-window key. "Check for Updates…"
    // is enabled while `canCheckForUpdates` answers true, asked each time the menu opens.
    static std::unique_ptr<StatusMenu> build(const AppSettings& settings,
        const std::optional<BrowserDestination>& lastUsed, const std::optional<QString>& availableVersion,
        PrivateMenuTracker& tracker, const std::function<bool()>& canCheckForUpdates);

Q_SIGNALS:
    void installUpdateRequested();
    void openNewTabRequested(const QUuid& destinationID);
    void openNewTabInMostRecentRequested();
    void refreshProfilesRequested();
    void checkForUpdatesRequested();
    void preferencesRequested();
    void quitRequested();

protected:
    // Builds the items when the menu is polished: the first time it shows or its size is asked.
    bool event(QEvent* event) override;

private:
    // What the items are built from.
    struct Contents
    {
        AppSettings settings;
        std::optional<BrowserDestination> lastUsed;
        std::optional<QString> availableVersion;
        QPointer<PrivateMenuTracker> tracker;
        std::function<bool()> canCheckForUpdates;
    };

    explicit StatusMenu(Contents contents) : m_unbuilt(std::move(contents)) { }

    void addItems(const Contents& contents);

    // One row of the "Open New Tab in…" submenu: a destination, or "Most Recent".
    struct SubmenuRow
    {
        QString label;
        std::optional<QImage> image;
        QImage privateImage;
        std::optional<QString> hotkey;
        bool enabledWhenPrivate;
        QAction* item;
        // The browser whose icon the row shows.
        std::optional<QString> browser;
    };

    // An item that emits `requested` when chosen.
    QAction* addItem(
        const QString& title, const QString& key, const QString& symbolName, void (StatusMenu::*requested)());
    void addOpenNewTabItem(const QList<BrowserDestination>& visible, const AppSettings& settings,
        const std::optional<BrowserDestination>& lastUsed, PrivateMenuTracker& tracker);
    // The "Open New Tab in…" submenu, owned by this menu.
    QMenu* buildOpenNewTabSubmenu(const QList<BrowserDestination>& destinations, const AppSettings& settings,
        const std::optional<BrowserDestination>& lastUsed, PrivateMenuTracker& tracker);
    // The submenu's rows: the destinations that fit, then "Most Recent" when there is a last-used one.
    QList<SubmenuRow> openNewTabRows(const QList<BrowserDestination>& destinations, const AppSettings& settings,
        const std::optional<BrowserDestination>& lastUsed, QMenu& submenu);

    // Until the items are built.
    std::optional<Contents> m_unbuilt;
};

} // namespace tavro
