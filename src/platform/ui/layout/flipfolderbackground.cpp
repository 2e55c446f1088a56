/*
 * Each change the orientation watch signals leads to Apply, which maps the device orientation to
 * one of two pictures and sets it on the label. PictureOf then takes the pixmap given at
 * construction or, if that is null, calls the loader.
 */
#include "platform/ui/layout/flipfolderbackground.h"

#include "platform/ui/layout/orientationwatch.h"

#include <QLabel>

FlipFolderBackground::FlipFolderBackground(Parts parts, QObject* parent)
    : QObject(parent),
      folderImages(parts.folderImages),
      loadPicture(std::move(parts.loadPicture)),
      folderImage(parts.folderImage),
      orientation(parts.orientation) {
    if (orientation) {
        connect(orientation, &OrientationWatch::changed, this, &FlipFolderBackground::Apply);
    }
    Apply();
}

void FlipFolderBackground::Apply() {
    if (!orientation || !folderImage) {
        return;
    }
    int picture = -1;
    switch (orientation->deviceOrientation()) {
        case DeviceOrientation::Portrait:
        case DeviceOrientation::PortraitUpsideDown:
            picture = Portrait;
            break;
        case DeviceOrientation::LandscapeLeft:
        case DeviceOrientation::LandscapeRight:
            picture = Landscape;
            break;
        case DeviceOrientation::FaceUp:
        case DeviceOrientation::FaceDown:
        case DeviceOrientation::Unknown:
            return;
    }
    // Turning from LandscapeLeft to LandscapeRight keeps the same picture and loads nothing. As
    // shown starts at -1, the first orientation that can be told does set one.
    if (picture != shown) {
        shown = picture;
        folderImage->setPixmap(PictureOf(Picture(picture)));
    }
}

QPixmap FlipFolderBackground::PictureOf(Picture picture) const {
    const QPixmap& given = folderImages[std::size_t(picture)];
    // With neither a given picture nor a loader, the null pixmap itself is returned.
    return given.isNull() && loadPicture ? loadPicture(picture) : given;
}
