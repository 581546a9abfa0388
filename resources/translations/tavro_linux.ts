<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The desktop's own wording over the texts of the code that speak of a Mac, shown where the desktop
     opens no System Settings (Controls/DesktopWording). Kept by hand: each source is a text of the code
     as it stands, and no wording names a Mac: scripts/translations checks both. -->
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Tavro</name>
    <message>
        <source>macOS blocks Tavro from reading other apps’ data, so it can’t list %1 profiles yet:</source>
        <translation>Tavro can’t read those browsers’ data folders, so it can’t list %1 profiles yet:</translation>
    </message>
    <message>
        <source>Since macOS 27, apps are blocked from reading other applications’ data. Tavro reads each browser’s profile list from its data folder, so Chrome, Edge, Brave, and Firefox need access here. Safari is the exception: it uses Accessibility instead.</source>
        <translation>Tavro reads each browser’s profile list from its data folder, so your user needs to be able to read the folders of Chrome, Edge, Brave, and Firefox.</translation>
    </message>
    <message>
        <source>To send links to the right place, Tavro needs to be your default web browser. macOS will then hand every external link to Tavro instead of opening one fixed browser.</source>
        <translation>To send links to the right place, Tavro needs to be your default web browser. Your desktop will then hand every external link to Tavro instead of opening one fixed browser.</translation>
    </message>
    <message>
        <source>macOS will ask you to confirm.</source>
        <translation>Your desktop takes the change at once, without asking.</translation>
    </message>
    <message>
        <source>Tavro opens links in the right Safari profile using macOS Accessibility. Grant Tavro access once and keep Safari open the first time so it can read your profile list. After that, it’s remembered.</source>
        <translation>Tavro opens links in the right Safari profile using Accessibility, which reads your profile list from Safari’s menus.</translation>
    </message>
    <message>
        <source>Copies the Tavro and macOS versions, handy for a support request.</source>
        <translation>Copies the Tavro and system versions, handy for a support request.</translation>
    </message>
    <message>
        <source>Applies to Preferences, the welcome window, and the picker. “System” follows your Mac’s Light or Dark setting.</source>
        <translation>Applies to Preferences, the welcome window, and the picker. “System” follows your desktop’s light or dark theme.</translation>
    </message>
    <message>
        <source>Press a system-wide hotkey to open a profile directly, skipping the picker. The combo is the prefix plus the same key shown on a profile’s picker badge, and %1 0 for your most-recent. Hyper (⌃⌥⇧⌘) is the safe default. It avoids the macOS shortcuts that plainer combos collide with.</source>
        <translation>Press a system-wide hotkey to open a profile directly, skipping the picker. The combo is the prefix plus the same key shown on a profile’s picker badge, and %1 0 for your most-recent. Hyper (⌃⌥⇧⌘) is the safe default. It avoids the desktop’s shortcuts that plainer combos collide with.</translation>
    </message>
    <message>
        <source>Make Tavro your default web browser. macOS only hands links to the default browser.</source>
        <translation>Make Tavro your default web browser. Your desktop only hands links to the default browser.</translation>
    </message>
    <message>
        <source>On macOS 27 or later, allow browser data access so Tavro can read your Chrome, Edge, Brave, and Firefox profiles.</source>
        <translation>Make sure your user can read the data folders of Chrome, Edge, Brave, and Firefox, so Tavro can read their profiles.</translation>
    </message>
    <message>
        <source>For Safari, switch to Safari once so Tavro can look again. For other browsers on macOS 27, check Browser data access under Permissions. Then choose Refresh Browser Profiles from the menu bar icon, and check that the profile isn’t unchecked under Browsers.</source>
        <translation>Check Browser data access under Permissions. Then choose Refresh Browser Profiles from the menu bar icon, and check that the profile isn’t unchecked under Browsers.</translation>
    </message>
    <message>
        <source>First choose another default web browser in System Settings, under Desktop &amp; Dock. Then choose Quit Tavro from the menu bar icon and drag Tavro from Applications to the Trash.</source>
        <translation>First choose another default web browser in your desktop’s default applications settings. Then choose Quit Tavro from the menu bar icon and run cmake --build --preset release --target uninstall in Tavro’s source folder.</translation>
    </message>
    <message>
        <source>Include the version info from About when you ask. It tells me which Tavro and macOS you’re on.</source>
        <translation>Include the version info from About when you ask. It tells me which Tavro and system you’re on.</translation>
    </message>
    <message>
        <source>Checks for new versions of Tavro and downloads them, only when “Notify me when there is an update” is on or you choose Check for Updates. Separately, once a day Tavro always fetches a small file naming the oldest supported version, so it can tell you if yours is too old. That request sends nothing about you or your Mac.</source>
        <translation>Checks for new versions of Tavro and downloads them, only when “Notify me when there is an update” is on or you choose Check for Updates. Separately, once a day Tavro always fetches a small file naming the oldest supported version, so it can tell you if yours is too old. That request sends nothing about you or your computer.</translation>
    </message>
    <message>
        <source>All routing happens on your Mac. Tavro never sends your links or browsing data anywhere: no accounts, no analytics. Apart from update checks, Tavro makes no network calls.</source>
        <translation>All routing happens on your computer. Tavro never sends your links or browsing data anywhere: no accounts, no analytics. Apart from update checks, Tavro makes no network calls.</translation>
    </message>
    <message>
        <source>To open links in a private %1 window, allow Tavro under Accessibility in System Settings. The link wasn’t opened, so it stays private.</source>
        <translation>To open links in a private %1 window, Tavro needs Accessibility, which this desktop doesn’t offer. The link wasn’t opened, so it stays private.</translation>
    </message>
    <message>
        <source>To open links in a specific Safari profile, allow Tavro under Accessibility in System Settings. The link was opened in Safari for now.</source>
        <translation>To open links in a specific Safari profile, Tavro needs Accessibility, which this desktop doesn’t offer. The link was opened in Safari for now.</translation>
    </message>
    <message>
        <source>Tavro reads your Safari profiles from Safari’s menus, using the same Accessibility permission it uses to open links in them. Allow Tavro under Accessibility, then re-check.</source>
        <translation>Tavro reads your Safari profiles from Safari’s menus, using the Accessibility permission it uses to open links in them. This desktop has no such permission to grant, so Safari opens links in its current profile.</translation>
    </message>
    <message>
        <source>Open Tavro again from your Applications folder and this window comes back.</source>
        <translation>Start tavro again with no link and this window comes back.</translation>
    </message>
    <message>
        <source>Using Safari profiles? Grant Accessibility so Tavro can open links in them. Other browsers don’t need it.</source>
        <translation>Using Safari profiles? This desktop has no Accessibility to grant, so Safari opens links in its current profile. Other browsers don’t need it.</translation>
    </message>
    <message>
        <source>To get back to Preferences, open Tavro again from your Applications folder.</source>
        <translation>To get back to Preferences, start tavro again with no link.</translation>
    </message>
    <message>
        <source>Tavro checks for new versions in the background and shows an Update button in the menu bar when one’s ready. Turn off to only check manually.</source>
        <translation>Tavro checks for new versions in the background and shows an Update button in the tray menu when one’s ready. Turn off to only check manually.</translation>
    </message>
    <message>
        <source>Hold %1 %2 with either click gesture for a private window: the picker turns violet and opens the profile you choose in a private window, and the bypass opens its destination in one. It works in the menu bar menu too. Private opens aren’t remembered as last used.</source>
        <translation>Hold %1 %2 with either click gesture for a private window: the picker turns violet and opens the profile you choose in a private window, and the bypass opens its destination in one. It works in the tray menu too. Private opens aren’t remembered as last used.</translation>
    </message>
</context>
</TS>
