#include "Tavro/Platform/AtomicFile.h"

#include "Tavro/HandOver/HomeFolder.h"
#include "Tavro/Platform/PlatformLog.h"
#include "Tavro/Starting/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::AtomicFile {

namespace {

bool isBeneathInexactHome(const QString& path)
{
    if (HomeFolder::pathIsExact())
        return false;
    const QString home = HomeFolder::path();
    const QString cleaned = QDir::cleanPath(path);
    return cleaned == home || cleaned.startsWith(home + QLatin1Char('/'));
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Where the chain of links at `path` ends: the path itself when it is no link. A link that leads
// nowhere ends at the file it names, which the write then makes if its folder exists.
QByteArray linkTarget(QByteArray path)
{
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        const ssize_t size = ::readlink(path.constData(), target, sizeof target);
        if (size < 0 || size_t(size) == sizeof target)
            break;
        const QByteArray next(target, size);
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    return path;
}

// A pipe, a device or a folder where the links end is left alone: renaming over it would
// replace it, a device too where the user is root.
bool isReplaceable(const QByteArray& target)
{
    struct stat info;
    return ::stat(target.constData(), &info) != 0 || S_ISREG(info.st_mode);
}

// Makes a file under a fresh name beside `target` with `make`, which answers EEXIST for a name
// taken: so it is never a file or a link someone put there. Gives its name, or nothing with errno set.
template <typename Make> std::optional<QByteArray> freshNameBeside(const QByteArray& target, Make make)
{
    const QByteArray prefix = folderOf(target) + "/." + target.mid(target.lastIndexOf('/') + 1) + '.';
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        if (make(name))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// The new file, in the folder of `target`. Where the file system allows it the file has no name
// while it is written (O_TMPFILE): a process ended half-way, by a signal or a crash, leaves
// nothing behind. Elsewhere it has a fresh name from the start, in `temporaryPath`.
FileDescriptor createBeside(const QByteArray& target, QByteArray& temporaryPath)
{
    temporaryPath.clear();
    FileDescriptor unnamed(::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.get() >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return unnamed;
    int fd = -1;
    const auto named = freshNameBeside(target, [&](const QByteArray& name) {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    temporaryPath = named.value_or(QByteArray());
    return FileDescriptor(fd);
}

// Gives the finished file its fresh name, where it had none yet: the rename that follows puts it in place.
bool nameBeside(int fd, const QByteArray& target, QByteArray& temporaryPath)
{
    if (!temporaryPath.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const auto named = freshNameBeside(target, [&](const QByteArray& name) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
    temporaryPath = named.value_or(QByteArray());
    return named.has_value();
}

bool setAccess(int fd, const QByteArray& target, Access access)
{
    if (access == Access::ownerOnly)
        return ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    struct stat replaced;
    if (::stat(target.constData(), &replaced) != 0)
        return true; // a new file: the mode it was made with, less the umask
    return ::fchmod(fd, replaced.st_mode & 07777) == 0;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

std::expected<void, int> write(const QString& path, const QByteArray& bytes, Access access, Place place)
{
    if (isBeneathInexactHome(path)) {
        qCWarning(lcPlatform) << "cannot write" << path
                              << "- HOME is not valid UTF-8, and this text names another folder";
        return std::unexpected(EILSEQ);
    }
    if (place == Place::ownFolder)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const QByteArray target = place == Place::ownFolder ? linkTarget(native) : native;
    if (place == Place::ownFolder && !isReplaceable(target)) {
        qCWarning(lcPlatform) << "cannot write" << path << "- it is no regular file";
        return std::unexpected(EEXIST);
    }
    QByteArray temporary;
    const FileDescriptor file = createBeside(target, temporary);
    // Synced before the rename: a file renamed into place and then lost with the power is as
    // empty as one that never got its bytes.
    const bool written = file.get() >= 0 && setAccess(file.get(), target, access) && writeAll(file.get(), bytes)
        && ::fsync(file.get()) == 0 && nameBeside(file.get(), target, temporary)
        && ::rename(temporary.constData(), target.constData()) == 0;
    if (written)
        return {};
    const int error = errno;
    if (!temporary.isEmpty())
        ::unlink(temporary.constData());
    qCWarning(lcPlatform) << "cannot write" << path << qt_error_string(error);
    return std::unexpected(error);
}

} // namespace tavro::AtomicFile
