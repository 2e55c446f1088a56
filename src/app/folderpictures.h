#pragma once

#include "platform/ui/layout/flipfolderbackground.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <future>

class QLabel;

// The folder pictures behind the staff screens, read so that they cost the start little: the
// picture of the screen's orientation is decoded on another thread while the screens are
// built, and the label holds one copy at its own size, no larger picture beside it.
class FolderPictures {
public:
    using Picture = FlipFolderBackground::Picture;

    FolderPictures();

    // The picture to show: before the label was laid out the whole picture, afterwards one of
    // exactly `size`.
    QPixmap picture(Picture which, const QSize& size);
    // After the label's resize: its picture at its new size (the shown one; -1: none yet).
    void fit(QLabel& label, int shown);

private:
    Picture ahead = FlipFolderBackground::Landscape;
    std::future<QImage> reading;
    bool laidOut = false;
    bool wholeShown = false;  // the label holds the whole picture, not yet fitted
};
