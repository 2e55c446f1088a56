/*
 * Checks that a row of text and two answer buttons is laid out side by side while its longest word
 * fits, and with the buttons under the text once it does not. A test hands the row to a
 * StackingRow, resizes and shows it, and lets the event loop run before it reads stacked() and the
 * geometry, because layout happens through events. The expected switching point is computed from
 * the row's own margins and sizes.
 */
#include "platform/ui/layout/stackingrow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/ui/text/breakinglabel.h"

namespace {

// A question row as the templates build it: the text, then "Ja" and "Nein".
struct QuestionRow {
    QWidget row;
    BreakingLabel* text = new BreakingLabel(&row);
    QPushButton* ja = new QPushButton(QStringLiteral("Ja"), &row);
    QPushButton* nein = new QPushButton(QStringLiteral("Nein"), &row);

    explicit QuestionRow(const QString& question) {
        auto* line = new QHBoxLayout(&row);
        line->setContentsMargins(20, 12, 20, 12);
        line->setSpacing(16);
        text->setText(question);
        text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        line->addWidget(text, 1);
        for (QPushButton* button : {ja, nein}) {
            button->setMinimumSize(120, 64);
            line->addWidget(button);
        }
    }

    // The parts need 20 + 20 of side margins, two gaps of 16 and two buttons of 120, so 312
    // pixels, plus the longest word in the label's present font. The figures repeat those in the
    // constructor and must change with them.
    int sideBySideWidth() const { return 40 + 2 * 16 + 2 * 120 + text->longestWordWidth(); }
};

bool inside(const QWidget* part, const QWidget& row) {
    return row.rect().contains(part->geometry());
}

}  // namespace

TEST(StackingRow, TheAnswersMoveUnderTheTextOnlyWhenItsLongestWordWouldNotFitBesideThem) {
    const QString question = QStringLiteral("Pflichtversichert bei einer Krankenkasse");
    const struct {
        int extra;  // pixels beyond the narrowest side-by-side width
        bool stacked;
    } cases[] = {{200, false}, {0, false}, {-1, true}, {-150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        QuestionRow r(question);
        StackingRow stacking(&r.row);
        r.row.resize(r.sideBySideWidth() + c.extra, 200);
        r.row.show();
        QApplication::processEvents();
        EXPECT_EQ(stacking.stacked(), c.stacked);
        for (const QWidget* part : {static_cast<QWidget*>(r.text), static_cast<QWidget*>(r.ja),
                                    static_cast<QWidget*>(r.nein)})
            EXPECT_TRUE(inside(part, r.row)) << part->metaObject()->className();
        EXPECT_EQ(r.ja->y(), r.nein->y());
        EXPECT_LT(r.ja->x(), r.nein->x());
        if (c.stacked) {
            // Under the text, at the right edge, and the text has the row's whole width.
            EXPECT_GE(r.ja->y(), r.text->geometry().bottom());
            // right() is the last pixel inside the button, hence the 1 beside the margin of 20.
            EXPECT_EQ(r.nein->geometry().right(), r.row.width() - 20 - 1);
            EXPECT_GE(r.text->width(), r.text->longestWordWidth());
        } else {
            EXPECT_GT(r.ja->x(), r.text->geometry().right());
        }
    }
}

TEST(StackingRow, ALargerReadingSizeOrAWiderRowChangesTheArrangementBack) {
    QuestionRow r(QStringLiteral("Blutgerinnungsstörungen"));
    StackingRow stacking(&r.row);
    r.row.resize(r.sideBySideWidth() + 10, 200);
    r.row.show();
    QApplication::processEvents();
    ASSERT_FALSE(stacking.stacked());
    QFont larger = r.text->font();
    // pixelSize() is -1 for a font set in points and cannot be doubled then, so 36 pixels are used
    // instead.
    larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() * 2 : 36);
    r.text->setFont(larger);
    QApplication::processEvents();
    EXPECT_TRUE(stacking.stacked());
    // sideBySideWidth() now measures the word in the larger font, so this row is wider than the
    // first one.
    r.row.resize(r.sideBySideWidth() + 10, 300);
    QApplication::processEvents();
    EXPECT_FALSE(stacking.stacked());
}
