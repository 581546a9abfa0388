#include "Tavro/Discovery/ChromiumProfileDiscovery.h"

#include "Tavro/Platform/FileSystemReading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace tavro::ChromiumProfileDiscovery {

namespace {

// The order the browser keeps its profiles in. Only a list of strings counts; a list with anything
// else in it is no order at all.
QStringList profilesOrder(const QJsonObject& profile)
{
    QStringList order;
    if (const QJsonValue orderValue = profile.value(QLatin1String("profiles_order")); orderValue.isArray()) {
        const QJsonArray array = orderValue.toArray();
        const bool allStrings
            = std::all_of(array.begin(), array.end(), [](const QJsonValue& v) { return v.isString(); });
        if (allStrings) {
            for (const QJsonValue& key : array)
                order.append(key.toString());
        }
    }
    return order;
}

// The profile `key` of the cache, with its photo when the file is there; none when its folder is not.
std::optional<DiscoveredProfile> readProfile(
    const QString& key, const QJsonObject& entry, const QString& userDataDir, const FileSystemReading& fileSystem)
{
    const QString profileDir = userDataDir + QLatin1Char('/') + key;
    if (!fileSystem.fileExists(profileDir))
        return std::nullopt;
    const QJsonValue name = entry.value(QLatin1String("name"));
    const QString displayName = name.isString() && !name.toString().isEmpty() ? name.toString() : key;
    std::optional<QString> photo;
    const QJsonValue picture = entry.value(QLatin1String("gaia_picture_file_name"));
    if (picture.isString() && !picture.toString().isEmpty()) {
        const QString photoPath = profileDir + QLatin1Char('/') + picture.toString();
        if (fileSystem.fileExists(photoPath))
            photo = photoPath;
    }
    return DiscoveredProfile{key, displayName, photo};
}

} // namespace

std::expected<QList<DiscoveredProfile>, ProfileDataError> profiles(
    const std::optional<QString>& userDataDir, const FileSystemReading& fileSystem)
{
    if (!userDataDir)
        return QList<DiscoveredProfile>{};
    const QString& dataDir = *userDataDir;
    const QString localStatePath = dataDir + QStringLiteral("/Local State");
    const FileReadOutcome localState = fileSystem.read(localStatePath);
    if (localState.kind() == FileReadOutcome::Kind::missing)
        return QList<DiscoveredProfile>{};
    // There, but no bytes (a folder, a pipe, a link that cannot be followed): no word on the profiles.
    if (localState.kind() != FileReadOutcome::Kind::data)
        return std::unexpected(ProfileDataError::unreadable);
    return parse(localState.bytes(), dataDir, fileSystem);
}

std::expected<QList<DiscoveredProfile>, ProfileDataError> parse(
    const QByteArray& localState, const QString& userDataDir, const FileSystemReading& fileSystem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(localState, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::unexpected(ProfileDataError::malformed);
    // The browser keeps one object per profile in "profile" → "info_cache". Any other shape is a
    // file caught half-written, or not the browser's: it says nothing about the profiles, and read
    // as a browser without any it would cost the user every stored profile and its settings.
    const QJsonValue profile = document.object().value(QLatin1String("profile"));
    const QJsonValue infoCacheValue = profile.toObject().value(QLatin1String("info_cache"));
    if (!profile.isObject() || !infoCacheValue.isObject())
        return std::unexpected(ProfileDataError::malformed);
    const QJsonObject infoCache = infoCacheValue.toObject();
    if (!std::all_of(infoCache.begin(), infoCache.end(), [](const QJsonValue& entry) { return entry.isObject(); }))
        return std::unexpected(ProfileDataError::malformed);

    const QStringList order = profilesOrder(profile.toObject());
    QSet<QString> handled;
    QList<DiscoveredProfile> result;
    auto handle = [&](const QString& key) {
        if (handled.contains(key))
            return;
        // A key of the order that the cache lacks.
        const QJsonValue entryValue = infoCache.value(key);
        if (!entryValue.isObject())
            return;
        const std::optional<DiscoveredProfile> found = readProfile(key, entryValue.toObject(), userDataDir, fileSystem);
        if (!found)
            return;
        result.append(*found);
        handled.insert(key);
    };

    for (const QString& key : std::as_const(order))
        handle(key);
    // Plain code-unit order: "Profile 10" sorts before "Profile 2".
    QStringList keys = infoCache.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : std::as_const(keys))
        handle(key);
    return result;
}

} // namespace tavro::ChromiumProfileDiscovery
