#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>

class OrientationWatch;
class QLabel;

// Shows the portrait or the landscape background picture as the tablet is held. Lying flat
// or an orientation that cannot be told keeps the picture shown last.
class FlipFolderBackground : public QObject {
    Q_OBJECT
public:
    enum Picture { Portrait = 0, Landscape = 1 };

    struct Parts {
        std::array<QPixmap, 2> folderImages;
        QLabel* folderImage = nullptr;
        OrientationWatch* orientation = nullptr;
        // Where a picture above is null: reads it when it is to be shown. Only the picture
        // shown is kept, so the other costs neither the time to decode nor its memory.
        std::function<QPixmap(Picture)> loadPicture;
    };

    explicit FlipFolderBackground(Parts parts, QObject* parent = nullptr);

    // The picture shown now; -1 before the first one.
    int Shown() const { return shown; }

private:
    void Apply();

    QPixmap PictureOf(Picture picture) const;

    std::array<QPixmap, 2> folderImages;
    std::function<QPixmap(Picture)> loadPicture;
    QPointer<QLabel> folderImage;
    QPointer<OrientationWatch> orientation;
    int shown = -1;
};
