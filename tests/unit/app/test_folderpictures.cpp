/*
 * Tests which size of picture FolderPictures hands out: the full resource before the first fit,
 * and one of the requested size afterwards. fit() replaces the label's pixmap with one of the
 * label's size. The order of calls matters, since fitting the landscape picture also changes what
 * picture() returns for the portrait one.
 */
#include "app/folderpictures.h"

#include <QImageReader>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Picture = FolderPictures::Picture;

// The pictures' resource is there once a FolderPictures exists.
QSize FullSize(Picture picture) {
    return QImageReader(picture == FlipFolderBackground::Portrait
                            ? QStringLiteral(":/screens/hintergrund-hochformat.png")
                            : QStringLiteral(":/screens/hintergrund-querformat.png"))
        .size();
}

}  // namespace

TEST(FolderPictures, BeforeTheLayoutTheWholePictureAfterwardsOneOfTheLabelsSize) {
    FolderPictures pictures;
    for (const Picture picture :
         {FlipFolderBackground::Landscape, FlipFolderBackground::Portrait}) {
        SCOPED_TRACE(int(picture));
        const QSize full = FullSize(picture);
        ASSERT_TRUE(full.isValid());
        EXPECT_EQ(pictures.picture(picture, QSize(300, 200)).size(), full);
    }
    QLabel label;
    label.resize(640, 400);
    label.setPixmap(pictures.picture(FlipFolderBackground::Landscape, label.size()));
    pictures.fit(label, FlipFolderBackground::Landscape);
    EXPECT_EQ(label.pixmap().size(), QSize(640, 400));
    EXPECT_EQ(pictures.picture(FlipFolderBackground::Portrait, QSize(400, 640)).size(),
              QSize(400, 640));
}

TEST(FolderPictures, EachResizeFitsThePictureShownAgain) {
    FolderPictures pictures;
    QLabel label;
    label.resize(640, 400);
    label.setPixmap(pictures.picture(FlipFolderBackground::Landscape, label.size()));
    // The label grows and then shrinks below its first size, so both directions are covered.
    for (const QSize size : {QSize(640, 400), QSize(1280, 712), QSize(320, 200)}) {
        label.resize(size);
        pictures.fit(label, FlipFolderBackground::Landscape);
        EXPECT_EQ(label.pixmap().size(), size);
    }
    // Nothing shown yet, or nothing to show in: the label is left as it is.
    const QSize before = label.pixmap().size();
    // The label now differs from its 320 by 200 pixmap, so a fit that went ahead despite the -1
    // would show as a changed size.
    label.resize(500, 300);
    pictures.fit(label, -1);
    EXPECT_EQ(label.pixmap().size(), before);
}
