#include "Tavro/Shell/WaitingLinksFile.h"

#include "Tavro/HandOver/HomeFolder.h"
#include "Tavro/HandOver/LinkForwarding.h"
#include "Tavro/Platform/AppInfo.h"
#include "Tavro/Platform/AtomicFile.h"
#include "Tavro/Platform/RealFileSystem.h"
#include "Tavro/Platform/UserDefaults.h"
#include "Tavro/Shell/ShellLog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace tavro::WaitingLinksFile {

namespace {
constexpr QLatin1StringView kLinksKey("links");

// The links of `bytes`, or none where any of it is not a link Tavro takes.
std::optional<QList<QUrl>> parsed(const QByteArray& bytes)
{
    const QJsonValue list = QJsonDocument::fromJson(bytes).object().value(kLinksKey);
    if (!list.isArray())
        return std::nullopt;
    QList<QUrl> links;
    for (const QJsonValue& entry : list.toArray()) {
        // Read as a request's line is, so that the link goes on with the bytes it came with.
        const QList<QUrl> link = LinkForwarding::decodeRequest(entry.toString().toUtf8());
        if (!entry.isString() || link.size() != 1 || !LinkForwarding::isAcceptedLink(link.first()))
            return std::nullopt;
        links.append(link.first());
    }
    return links;
}

void moveAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".unreadable");
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        qCWarning(lcShell) << "cannot move" << path << "aside to" << aside << qt_error_string(errno);
}
} // namespace

QString path()
{
    return QFileInfo(UserDefaults::standardPath()).path() + QLatin1Char('/') + AppInfo::bundleIdentifier()
        + QStringLiteral(".links.json");
}

QList<QUrl> read()
{
    // A home whose name is no text keeps nothing (`HomeFolder::pathIsExact`).
    if (!HomeFolder::pathIsExact())
        return {};
    const QString file = path();
    const FileReadOutcome outcome = RealFileSystem::readRegularFile(file, RealFileSystem::kMaximumFileSize);
    if (outcome.kind() == FileReadOutcome::Kind::missing)
        return {};
    if (outcome.kind() == FileReadOutcome::Kind::data) {
        if (const std::optional<QList<QUrl>> links = parsed(outcome.bytes())) {
            qCInfo(lcShell) << "An earlier run left" << links->size() << "links waiting for their pickers";
            return *links;
        }
    }
    qCWarning(lcShell) << file << "is no list of waiting links; it is moved aside unused";
    moveAside(file);
    return {};
}

void keep(const QList<QUrl>& links)
{
    if (!HomeFolder::pathIsExact())
        return;
    const QString file = path();
    if (links.isEmpty()) {
        if (!QFile::remove(file) && QFileInfo::exists(file))
            qCWarning(lcShell) << "cannot remove" << file;
        return;
    }
    QJsonArray list;
    for (const QUrl& link : links)
        list.append(QString::fromUtf8(LinkForwarding::sentForm(link)));
    const QByteArray bytes = QJsonDocument(QJsonObject{{kLinksKey, list}}).toJson(QJsonDocument::Compact);
    // A failure is logged where it happens; the links still wait in this run.
    (void)AtomicFile::write(file, bytes, AtomicFile::Access::ownerOnly);
}

} // namespace tavro::WaitingLinksFile
