/*
 * Turns resource ids into Qt pictures by way of the files that the current resource library names
 * for them.
 */
#include "platform/qt/resources.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platqt {

namespace {

// The result is a null pixmap if there is no library, no file for the id, or an unreadable file.
QPixmap loadPicture(plat::ResourceLibrary::Kind kind, std::uint32_t id) {
    const auto library = resourceLibrary();
    if (!library) {
        return {};
    }
    const auto file = library->pictureFile(kind, id);
    return file.empty() ? QPixmap() : QPixmap(QString::fromStdString(file.string()));
}

} // namespace

QPixmap loadBitmap(std::uint32_t id) {
    return loadPicture(plat::ResourceLibrary::Kind::Bitmap, id);
}

QIcon loadIcon(std::uint32_t id) {
    const QPixmap picture = loadPicture(plat::ResourceLibrary::Kind::Icon, id);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace platqt
