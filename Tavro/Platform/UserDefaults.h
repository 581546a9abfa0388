#pragma once
// Stands for the user defaults database: one property list per application, an XML plist file.

#include "Tavro/Platform/FileReadOutcome.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

#include <expected>
#include <optional>

namespace tavro {

// Why a change of the defaults did not reach their file. The change stays in memory either way.
// A file that could not be parsed, or was no file to read, that could not be kept beside itself
// first fails the write by the same causes.
enum class UserDefaultsError {
    unreadableFile, // the user may not read the file: writing would replace what was never seen
    unstorableKey,  // a key cannot be written in a property list
    unwritable,     // something stands in the way (a folder or a broken link in the file's place), or else failed
    diskFull,       // no room on the disk, or over the user's quota or file size limit
    denied,         // the user may not write the file or its folder
    tooLarge,       // the file would be larger than the defaults read back, so it is not written
};

QString description(UserDefaultsError error);

// The values are kept in memory and every change writes the whole file again, atomically (a
// reader sees the old file or the new one, never half of either) and with no lock file: one
// Tavro runs per home, so nothing else writes it, and no lock left by a crash can stall a write.
//
// A file that cannot be parsed is not lost: the defaults start empty and copy its bytes to
// "<file name>.unreadable" beside it before their first write. A pipe, a device or an outsized
// file in its place is never read (it would hold the reader or fill the memory): the defaults
// start empty and move it there, unread, before their first write. "Outsized" is past
// kMaximumFileSize, far above what the defaults themselves keep, so that another program's large
// keys beside them do not cost their own; a file that would pass it is not written: what they
// write, they read back. A "<name>.plist" that does not exist yet takes its values from the INI
// file "<name>.ini" that older versions kept, read once and left as it is.
class UserDefaults
{
public:
    // The largest file read or written: a settings file with another program's caches beside the
    // settings, not one the size of the memory (a sparse or runaway file in its place).
    static constexpr qint64 kMaximumFileSize = 512 * 1024 * 1024;

    // Opens the defaults kept in the file at `filePath` (created on the first write); a file of
    // more than `maximumFileSize` bytes is outsized.
    explicit UserDefaults(const QString& filePath, qint64 maximumFileSize = kMaximumFileSize);
    ~UserDefaults();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The application's own defaults, "~/Library/Preferences/<bundle identifier>.plist",
    // worked out from HOME when first used.
    static UserDefaults& standard();
    static QString standardPath();

    QString filePath() const;

    bool contains(const QString& key) const;
    // A string, data (QByteArray), integer (qlonglong), real (double) or bool.
    QVariant value(const QString& key) const;
    // Bools, integers, reals and byte arrays keep their type; any other value is stored as its
    // string. An invalid value removes the key. Each change writes the file; its error says why
    // the write failed.
    [[nodiscard]] std::expected<void, UserDefaultsError> setValue(const QString& key, const QVariant& value);
    [[nodiscard]] std::expected<void, UserDefaultsError> remove(const QString& key);

    // A data value; absent when the key is missing or holds no bytes.
    std::optional<QByteArray> data(const QString& key) const;
    [[nodiscard]] std::expected<void, UserDefaultsError> setData(const QString& key, const QByteArray& bytes);

    // The text of an entry of the old INI file that its reader could not give as a string or
    // bytes (a hand edit read as a list, a damaged "@Variant"). Such a key reads as absent; its
    // text stays available here until the key is written.
    std::optional<QByteArray> unreadableValue(const QString& key) const;

    // Copies `bytes` to the file `fileName` beside the defaults, or to the first of
    // "<fileName>.2", "<fileName>.3"… that is free; a copy with the same bytes already there is
    // the copy. Returns the copy's path, or why it could not be written.
    std::expected<QString, UserDefaultsError> keepBesideItself(const QString& fileName, const QByteArray& bytes) const;

    // Where the file that could not be used (not parsed, or no file to read) was kept by a write of
    // this run: beside the defaults, as "<file name>.unreadable" or the first free name after it.
    std::optional<QString> setAsidePath() const { return m_setAsidePath; }

    // Writes the values to the file now, when an earlier write did not get through.
    [[nodiscard]] std::expected<void, UserDefaultsError> synchronize();
    // Whether the last change is still not in the file: its write failed (a folder or a broken
    // link where the file should be, a file that could not be read, a full disk).
    bool hasUnsavedChanges() const { return m_pendingWrite; }

private:
    void load();
    void cannotRead(FileReadOutcome::Kind kind);
    void migrateLegacyFile();
    std::expected<QString, UserDefaultsError> moveBesideItself(const QString& fileName) const;
    std::expected<void, UserDefaultsError> setAsideUnusableFile();
    [[nodiscard]] std::expected<void, UserDefaultsError> write();
    [[nodiscard]] std::expected<void, UserDefaultsError> changed(const QString& key);

    QString m_filePath;
    qint64 m_maximumFileSize;
    QMap<QString, QVariant> m_values;
    QHash<QString, QByteArray> m_unreadableValues;
    // The bytes of a file that could not be parsed, until they are copied beside it.
    std::optional<QByteArray> m_unparsedFile;
    // A pipe, a device or an outsized file at the path, until it is moved beside it.
    bool m_strayFile = false;
    // The file exists but could not be read: writing would replace what was never seen. Each
    // write fails with this.
    std::optional<UserDefaultsError> m_unreadableFile;
    bool m_pendingWrite = false;
    std::optional<QString> m_setAsidePath;
};

} // namespace tavro
