/*
 * Loads the folder background for a label and keeps it at the label's size. The constructor starts
 * decoding the likely picture on another thread, and picture() collects it or decodes the one
 * asked for. Until fit() has run once, pictures are handed out whole; from then on they are
 * scaled.
 */
#include "app/folderpictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QString>

namespace {

QString FileOf(FolderPictures::Picture picture) {
    return picture == FlipFolderBackground::Portrait
               ? QStringLiteral(":/screens/hintergrund-hochformat.png")
               : QStringLiteral(":/screens/hintergrund-querformat.png");
}

// In the format a pixmap keeps, so that the main thread does not convert it (the pictures
// are stored as palettes).
QImage Decoded(const QString& file) {
    const QImage image(file);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QImage Fitted(const QImage& image, const QSize& size) {
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

FolderPictures::FolderPictures() {
    // Must run before the thread starts, which reads from these resources.
    Q_INIT_RESOURCE(hintergrund);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool portrait = screen && screen->size().height() > screen->size().width();
    ahead = portrait ? FlipFolderBackground::Portrait : FlipFolderBackground::Landscape;
    // The thread gets its own copy of the file name and touches no member of this object.
    reading = std::async(std::launch::async, [file = FileOf(ahead)] { return Decoded(file); });
}

QPixmap FolderPictures::picture(Picture which, const QSize& size) {
    // get() waits if decoding is still going on and leaves the future invalid, so a later request
    // for the same picture decodes it anew.
    QImage image = reading.valid() && which == ahead ? reading.get() : Decoded(FileOf(which));
    wholeShown = !laidOut || size.isEmpty();
    return QPixmap::fromImage(wholeShown ? std::move(image) : Fitted(image, size));
}

void FolderPictures::fit(QLabel& label, int shown) {
    laidOut = true;
    const QSize size = label.size();
    if (shown < 0 || size.isEmpty() || label.pixmap().isNull() || label.pixmap().size() == size)
        return;
    // The whole picture is still there to scale from; a fitted one is read again.
    if (wholeShown) {
        wholeShown = false;
        label.setPixmap(QPixmap::fromImage(Fitted(label.pixmap().toImage(), size)));
        return;
    }
    label.setPixmap(picture(Picture(shown), size));
}
