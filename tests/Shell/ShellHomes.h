#pragma once
// Homes the real `tavro` checks and benchmarks start in: stored settings and browsers' profiles.

#include "Tavro/Model/AppSettings.h"
#include "Tavro/Model/ProfileDiscoveryDestinations.h"
#include "Tavro/Model/SettingsStore.h"
#include "Tavro/Platform/UserDefaults.h"
#include "tests/Support/TempHome.h"

#include <gtest/gtest.h>

namespace tavro::test {

// Settings of a finished onboarding with `destinations`, stored where Tavro reads them.
inline void storeFinishedOnboarding(const QList<BrowserDestination>& destinations)
{
    AppSettings settings;
    settings.destinations = destinations;
    settings.hasCompletedOnboarding = true;
    UserDefaults defaults(UserDefaults::standardPath());
    EXPECT_TRUE(defaults.setData(SettingsStore::kDefaultsKey, settings.toJsonBytes()));
    EXPECT_TRUE(defaults.synchronize());
}

// Chromium's "Default" profile, "Person 1", as discovery finds it.
inline BrowserDestination chromiumPersonOne()
{
    BrowserDestination chromium = ProfileDiscoveryService::makeDestination();
    chromium.browserID = QStringLiteral("chromium");
    chromium.browserDisplayName = QStringLiteral("Chromium");
    chromium.browserBundleIdentifier = QStringLiteral("org.chromium.Chromium");
    chromium.profileID = QStringLiteral("Default");
    chromium.profileDisplayName = QStringLiteral("Person 1");
    chromium.launchStrategy = LaunchStrategy::chromiumProfileDirectory(QStringLiteral("Default"));
    return chromium;
}

// A Chromium with `count` profiles ("Home", "Work", then "Profile 3" and on), known by its desktop
// entry, so that every link needs the picker.
inline void writeChromiumProfiles(const TempHome& home, int count = 2)
{
    home.writeFile(".local/share/applications/chromium.desktop",
        "[Desktop Entry]\nType=Application\nName=Chromium\nExec=/bin/true %U\n");
    QStringList folders, entries;
    for (int i = 0; i < count; ++i) {
        const QString folder = i == 0 ? QStringLiteral("Default") : QStringLiteral("Profile %1").arg(i);
        const QString name = i == 0 ? QStringLiteral("Home")
            : i == 1                ? QStringLiteral("Work")
                                    : QStringLiteral("Profile %1").arg(i + 1);
        folders.append(QLatin1Char('"') + folder + QLatin1Char('"'));
        entries.append(QStringLiteral(R"("%1":{"name":"%2"})").arg(folder, name));
        // A profile counts only where its folder exists.
        home.writeFile(QStringLiteral(".config/chromium/%1/Preferences").arg(folder), "{}");
    }
    home.writeFile(".config/chromium/Local State",
        QStringLiteral(R"({"profile":{"info_cache":{%1},"profiles_order":[%2]}})")
            .arg(entries.join(QLatin1Char(',')), folders.join(QLatin1Char(',')))
            .toUtf8());
}

} // namespace tavro::test
