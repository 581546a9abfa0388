#pragma once
// Stands for Image I/O: a picture read from a file.

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <memory>
#include <optional>

namespace tavro {

// Reading pictures from files. A reader that Qt makes for a file asks every image-format plugin
// whether it reads the file's format, which loads all of them with their libraries: a megabyte and
// more of the process, and tens of milliseconds of whichever frame reads the first picture.
namespace ImageFile {

// A picture larger than this is not read: a profile picture or an icon is far smaller, and a bigger
// file in its place would only fill the memory.
inline constexpr qint64 kMaximumFileSize = 32 * 1024 * 1024;

// A QImageReader of bytes read from a file, with the buffer that holds them.
class Reader
{
public:
    Reader(const QByteArray& bytes, const QByteArray& format);

    QImageReader* operator->() const { return m_reader.get(); }

private:
    std::unique_ptr<QBuffer> m_buffer;
    // Goes before the buffer that it reads.
    std::unique_ptr<QImageReader> m_reader;
};

// A reader of `path` in the format that its extension names, which loads no plugin or that format's
// alone; one that looks at the contents as Qt's does when the name gives no format or the file is not
// in the one it gives. The file is read whole first, without waiting: one that is not a regular file
// (a named pipe, a device) or is larger than kMaximumFileSize reads as no picture. It may take as
// long as the disk does: pictures from other programs' folders are read off the GUI thread.
Reader reader(const QString& path);

// A picture whose pixels would take more than this to decode (64 MiB at four bytes each) is not
// decoded: an icon or a profile photo holds far fewer.
inline constexpr qint64 kMaximumPixels = 4096 * 4096;

// The picture in `path`, read as `reader` reads it, decoded for `box` device pixels with its aspect
// kept: made smaller to fit, never larger but for a drawing (SVG), which fills the box as sharply.
// None when it does not read or has more than kMaximumPixels.
std::optional<QImage> decode(const QString& path, QSize box);

} // namespace ImageFile

} // namespace tavro
