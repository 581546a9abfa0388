#include "Tavro/Platform/RealFileSystem.h"

#include "Tavro/HandOver/HomeFolder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro {

FileReadOutcome FileReadOutcome::fromErrno(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
        return denied();
    case ENOENT:
    case ENOTDIR:
        return missing();
    default:
        return unreadable();
    }
}

QString RealFileSystem::homeDirectory() const
{
    return HomeFolder::path();
}

// Plain POSIX calls, so that the errno of a refused open is the system's own and nothing in
// between retries or reinterprets it.
std::expected<FileDescriptor, FileReadOutcome> RealFileSystem::openRegularFile(const QString& path)
{
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return std::unexpected(FileReadOutcome::fromErrno(errno));
    // Asked of the open file, so that nothing can be put in its place between the look and the open.
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::unexpected(FileReadOutcome::unreadable());
    return fd;
}

namespace {
// Whether a link that leads nowhere stands at `path` or at the folder it is in: the file is not
// gone then but out of reach (a folder moved, a disk not mounted yet).
bool liesBeyondABrokenLink(const QString& path)
{
    QByteArray native = QFile::encodeName(path);
    for (;;) {
        struct stat info;
        if (::lstat(native.constData(), &info) == 0)
            return S_ISLNK(info.st_mode) && ::stat(native.constData(), &info) != 0;
        const qsizetype slash = native.lastIndexOf('/');
        if (slash <= 0)
            return false;
        native.truncate(slash);
    }
}
} // namespace

FileReadOutcome RealFileSystem::read(const QString& path) const
{
    FileReadOutcome outcome = readRegularFile(path, kMaximumFileSize);
    if (outcome.kind() == FileReadOutcome::Kind::missing && liesBeyondABrokenLink(path))
        return FileReadOutcome::unreadable();
    return outcome;
}

namespace {
// A regular file read through a descriptor, up to a bound.
class BoundedFile : public QIODevice
{
public:
    BoundedFile(FileDescriptor fd, qint64 maximumSize) : m_fd(std::move(fd)), m_left(maximumSize)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maximum) override
    {
        for (;;) {
            // One byte asked past the bound shows a file that grew beyond it.
            const ssize_t count = ::read(m_fd.get(), data, size_t(std::min(maximum, m_left + 1)));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 || count > m_left)
                return -1;
            m_left -= count;
            return count;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    FileDescriptor m_fd;
    qint64 m_left;
};
} // namespace

std::expected<std::unique_ptr<QIODevice>, FileReadOutcome> RealFileSystem::openRegularFileDevice(
    const QString& path, qint64 maximumSize)
{
    auto fd = openRegularFile(path);
    if (!fd)
        return std::unexpected(fd.error());
    struct stat info;
    if (::fstat(fd->get(), &info) != 0 || info.st_size > maximumSize)
        return std::unexpected(FileReadOutcome::unreadable());
    return std::make_unique<BoundedFile>(std::move(*fd), maximumSize);
}

FileReadOutcome RealFileSystem::readRegularFile(const QString& path, qint64 maximumSize)
{
    const auto fd = openRegularFile(path);
    if (!fd)
        return fd.error();
    // One already too large is not read at all.
    struct stat info;
    if (::fstat(fd->get(), &info) != 0 || info.st_size > maximumSize)
        return FileReadOutcome::unreadable();
    QByteArray bytes;
    bytes.reserve(info.st_size);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd->get(), buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return FileReadOutcome::unreadable();
        }
        // Checked as it grows, not from its size at the open: the file may grow while it is read.
        if (bytes.size() + count > maximumSize)
            return FileReadOutcome::unreadable();
        bytes.append(buffer, count);
    }
    return FileReadOutcome::data(std::move(bytes));
}

std::optional<QByteArray> RealFileSystem::contents(const QString& path) const
{
    FileReadOutcome outcome = read(path);
    if (outcome.kind() != FileReadOutcome::Kind::data)
        return std::nullopt;
    return outcome.bytes();
}

bool RealFileSystem::fileExists(const QString& path) const
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

const RealFileSystem& RealFileSystem::shared()
{
    static const RealFileSystem fileSystem;
    return fileSystem;
}

} // namespace tavro
