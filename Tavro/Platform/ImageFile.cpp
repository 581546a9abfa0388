#include "Tavro/Platform/ImageFile.h"

#include "Tavro/Platform/RealFileSystem.h"

#include <QFileInfo>

namespace tavro {

ImageFile::Reader::Reader(const QByteArray& bytes, const QByteArray& format)
    : m_buffer(std::make_unique<QBuffer>()), m_reader(std::make_unique<QImageReader>())
{
    m_buffer->setData(bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_reader->setDevice(m_buffer.get());
    m_reader->setFormat(format);
    m_reader->setAutoDetectImageFormat(format.isEmpty());
}

ImageFile::Reader ImageFile::reader(const QString& path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    const FileReadOutcome file = RealFileSystem::readRegularFile(path, kMaximumFileSize);
    // A file refused here reads as no picture, in whichever format.
    if (file.kind() != FileReadOutcome::Kind::data)
        return Reader(QByteArray(), format);
    if (!format.isEmpty()) {
        Reader named(file.bytes(), format);
        if (named->canRead())
            return named;
    }
    return Reader(file.bytes(), QByteArray());
}

std::optional<QImage> ImageFile::decode(const QString& path, QSize box)
{
    const auto decoder = reader(path);
    const QSize size = decoder->size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaximumPixels)
        return std::nullopt;
    const bool drawing = decoder->format().startsWith("svg");
    if (size.isValid() && (drawing || size.width() > box.width() || size.height() > box.height()))
        decoder->setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    const QImage image = decoder->read();
    return image.isNull() ? std::nullopt : std::optional<QImage>(image);
}

} // namespace tavro
