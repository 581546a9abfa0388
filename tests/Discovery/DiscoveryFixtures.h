#pragma once
// A temporary HOME with browsers installed and their profile data, for scans and the watcher.

#include "Tavro/Platform/FileSystemReading.h"
#include "Tavro/Platform/RealFileSystem.h"
#include "tests/Discovery/SqliteFixture.h"
#include "tests/Support/QtPrinting.h"
#include "tests/Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tavro::test {

inline const QString chromiumSupport = QStringLiteral("Library/Application Support/");
inline const QString safariContainer = QStringLiteral("Library/Containers/com.apple.Safari/Data/Library/Safari");

// An application bundle "~/Applications/<name>.app" with its Info.plist and executable.
inline QString installApp(
    const TempHome& home, const QString& name, const QString& bundleIdentifier, bool withExecutable = true)
{
    const QString bundle = QStringLiteral("Applications/") + name + QStringLiteral(".app");
    const QByteArray plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                             "<plist version=\"1.0\">\n<dict>\n"
                             "\t<key>CFBundleIdentifier</key>\n\t<string>"
        + bundleIdentifier.toUtf8()
        + "</string>\n"
          "\t<key>CFBundleExecutable</key>\n\t<string>"
        + name.toUtf8() + "</string>\n</dict>\n</plist>\n";
    home.writeFile(bundle + QStringLiteral("/Contents/Info.plist"), plist);
    if (withExecutable) {
        const QString executable = home.writeFile(bundle + QStringLiteral("/Contents/MacOS/") + name, "#!/bin/sh\n");
        QFile::setPermissions(executable, QFile::permissions(executable) | QFile::ExeOwner);
    }
    return home.filePath(bundle);
}

// A "Local State" listing these (folder, name) profiles in this order, with their folders.
inline void writeLocalState(
    const TempHome& home, const QString& subpath, const QList<std::pair<QString, QString>>& profiles)
{
    QJsonObject cache;
    QJsonArray order;
    for (const auto& [folder, name] : profiles) {
        cache.insert(folder, QJsonObject{{QStringLiteral("name"), name}});
        order.append(folder);
        QDir().mkpath(home.filePath(chromiumSupport + subpath + QLatin1Char('/') + folder));
    }
    const QJsonObject root{{QStringLiteral("profile"),
        QJsonObject{{QStringLiteral("info_cache"), cache}, {QStringLiteral("profiles_order"), order}}}};
    home.writeFile(chromiumSupport + subpath + QStringLiteral("/Local State"), QJsonDocument(root).toJson());
}

// Safari's tabs database with these profile titles, in order.
inline void writeSafariTabs(const TempHome& home, const QStringList& titles)
{
    QDir().mkpath(home.filePath(safariContainer));
    const QString path = home.filePath(safariContainer + QStringLiteral("/SafariTabs.db"));
    QFile::remove(path);
    SqliteDatabase db(path);
    db.exec("CREATE TABLE bookmarks (external_uuid TEXT, title TEXT, type INTEGER, subtype INTEGER, deleted INTEGER,"
            " order_index INTEGER)");
    for (qsizetype i = 0; i < titles.size(); ++i) {
        db.exec("INSERT INTO bookmarks VALUES ('U" + QByteArray::number(i) + "', '" + titles[i].toUtf8()
            + "', 1, 2, 0, " + QByteArray::number(i) + ")");
    }
}

// What can stand where a browser keeps a file and give no bytes: a folder, a named pipe, which must
// not hold the read, a file larger than any the browser writes (sparse, costing no disk), and links
// that cannot be followed (to a file not there yet, a loop of two, at the file's folder). Each puts
// itself at `path` in place of what stood there, and says whether it could.
struct NoBytesInPlace
{
    const char* name;
    std::function<bool(const QString& path)> putInPlace;
};

inline QList<NoBytesInPlace> noBytesInPlace()
{
    const auto link = [](const QString& target, const QString& path) {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
    };
    return {
        {"folder", [](const QString& path) { return QDir().mkpath(path); }},
        {"named pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"huge file",
            [](const QString& path) {
                QFile file(path);
                return file.open(QIODevice::WriteOnly) && file.resize(RealFileSystem::kMaximumFileSize + 1);
            }},
        {"dangling link", [link](const QString& path) { return link(path + QStringLiteral(".gone"), path); }},
        {"link loop",
            [link](const QString& path) {
                return link(path + QStringLiteral(".other"), path) && link(path, path + QStringLiteral(".other"));
            }},
        {"link through a dangling folder link",
            [link](const QString& path) {
                const QString folder = path + QStringLiteral(".folder");
                return link(path + QStringLiteral(".unmounted"), folder)
                    && link(folder + QStringLiteral("/file"), path);
            }},
        // The file's folder moved away (a dotfile folder moved, a disk not mounted), a link left behind.
        {"dangling link at the folder",
            [link](const QString& path) {
                const QString folder = QFileInfo(path).path();
                return QDir().rename(folder, folder + QStringLiteral(".moved"))
                    && link(folder + QStringLiteral(".unmounted"), folder);
            }},
    };
}

// Takes away what `NoBytesInPlace` put at `path`.
inline void removeInPlace(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    if (QFileInfo(folder).isSymLink() && QFile::remove(folder))
        QDir().rename(folder + QStringLiteral(".moved"), folder);
    for (const QString& name : {path, path + QStringLiteral(".other"), path + QStringLiteral(".folder")})
        QFile::remove(name);
    QDir().rmdir(path);
}

// The real disk, except that the system refuses the files named here.
class RefusingFileSystem : public FileSystemReading
{
public:
    explicit RefusingFileSystem(QSet<QString> refused) : m_refused(std::move(refused)) { }

    QString homeDirectory() const override { return m_real.homeDirectory(); }
    std::optional<QByteArray> contents(const QString& path) const override
    {
        return m_refused.contains(path) ? std::nullopt : m_real.contents(path);
    }
    bool fileExists(const QString& path) const override { return m_refused.contains(path) || m_real.fileExists(path); }
    FileReadOutcome read(const QString& path) const override
    {
        return m_refused.contains(path) ? FileReadOutcome::denied() : m_real.read(path);
    }

private:
    QSet<QString> m_refused;
    RealFileSystem m_real;
};

} // namespace tavro::test
