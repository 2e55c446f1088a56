/*
 * Checks a line edit that shows its single line of text wrapped over several rows and grows in
 * height to fit them. The first tests type into a field on a page of fixed width, let the layout
 * settle, and read the text, the line count, the height and wrappedCursorRect. The later ones put
 * the field into a scroll area and check that the view keeps up with the growth. Growth reaches
 * the page through the layout, so events must be processed between typing and measuring.
 */
#include "platform/ui/input/wrappinglineedit.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral(
    "Ramipril 5 mg morgens, Metoprolol 47,5 mg morgens und abends, ASS 100 mg mittags, "
    "Simvastatin 20 mg abends, bei Bedarf Ibuprofen 400 mg gegen Kopfschmerzen");

// A field in a column of a small tablet's width, as a form page holds it.
class WrappingLineEditTest : public ::testing::Test {
protected:
    WrappingLineEditTest() {
        page.resize(420, 900);
        auto* column = new QVBoxLayout(&page);
        field = new WrappingLineEdit(&page);
        QFont font = field->font();
        font.setPixelSize(23);
        field->setFont(font);
        column->addWidget(field);
        // Takes the spare height of the page, so that the field gets the height it asks for and no
        // more.
        column->addStretch(1);
        page.show();
        Settle();
    }

    // A change of size is laid out in two rounds: the field, then the column around it.
    static void Settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void Type(const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
        Settle();
    }

    QWidget page;
    WrappingLineEdit* field = nullptr;
};

}  // namespace

TEST_F(WrappingLineEditTest, ALongAnswerWrapsAndTheFieldGrowsWithItKeepingOneLineOfText) {
    Type(QStringLiteral("Ramipril"));
    // The height of a single row at this font, the measure for growing and for shrinking back.
    const int oneLine = field->height();
    EXPECT_EQ(field->lineCount(), 1);
    field->clear();
    Type(kLong);
    EXPECT_EQ(field->text(), kLong);
    EXPECT_FALSE(field->text().contains(u'\n'));
    EXPECT_GE(field->lineCount(), 3);
    EXPECT_GT(field->height(), 2 * oneLine) << "the field did not grow with its lines";
    // The cursor after the last character stands on the last line, inside the field.
    EXPECT_TRUE(field->rect().contains(field->wrappedCursorRect()));
    EXPECT_GT(field->wrappedCursorRect().top(), field->height() / 2);
    // Shorter again, it shrinks back.
    field->setText(QStringLiteral("Keine"));
    Settle();
    EXPECT_EQ(field->lineCount(), 1);
    EXPECT_EQ(field->height(), oneLine);
}

TEST_F(WrappingLineEditTest, EnterEndsTheEntryAndNoLineBreakGetsIn) {
    QSignalSpy returned(field, &QLineEdit::returnPressed);
    Type(QStringLiteral("ASS"));
    QTest::keyClick(field, Qt::Key_Return);
    // Typing goes on after Return, so a break let in by that key would show up inside the text.
    Type(QStringLiteral(" 100"));
    EXPECT_EQ(field->text(), QStringLiteral("ASS 100"));
    EXPECT_EQ(returned.count(), 1);
    field->clear();
    // Each line break character turns into one space, so the single line feed gives one and the
    // carriage return with line feed gives two.
    field->insert(QStringLiteral("Penicillin\nLatex\r\nPflaster"));
    EXPECT_EQ(field->text(), QStringLiteral("Penicillin Latex  Pflaster"));
}

TEST_F(WrappingLineEditTest, ATapPlacesTheCursorWhereTheWrappedTextShowsIt) {
    Type(kLong);
    const QRect end = field->wrappedCursorRect();
    // Near the left edge, at the height of the last row. The cursor must land inside the text: not
    // at 0, where the first row begins, and not at the end, where typing left it.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(12, end.center().y()));
    const int onLastLine = field->cursorPosition();
    EXPECT_GT(onLastLine, 0);
    EXPECT_LT(onLastLine, int(kLong.size()));
    EXPECT_NEAR(field->wrappedCursorRect().center().y(), end.center().y(), 2);
    // Up goes a line up, down comes back.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_LT(field->cursorPosition(), onLastLine);
    EXPECT_LT(field->wrappedCursorRect().center().y(), end.center().y());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_NEAR(field->wrappedCursorRect().center().y(), end.center().y(), 2);
}

TEST_F(WrappingLineEditTest, TheLengthLimitAndWhatTheKeyboardComposesFollowTheField) {
    // Set before typing, so the field takes the first 20 characters, "Ramipril 5 mg morgen", and
    // drops the rest.
    field->setMaxLength(20);
    Type(kLong);
    EXPECT_EQ(field->text(), kLong.left(20));
    field->clear();
    field->setFocus();
    QInputMethodEvent composing(QStringLiteral("Meto"), {});
    QApplication::sendEvent(field, &composing);
    EXPECT_TRUE(field->text().isEmpty()) << "composed text is not typed text yet";
    // The commit event has an empty composing text, so "Metoprolol" takes the place of "Meto"
    // instead of following it. Its 10 characters stay under the limit of 20.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("Metoprolol"));
    QApplication::sendEvent(field, &committed);
    EXPECT_EQ(field->text(), QStringLiteral("Metoprolol"));
}

TEST_F(WrappingLineEditTest, AScreenReaderFindsOneTextFieldWithTheWholeText) {
    field->setAccessibleName(QStringLiteral("Welche Medikamente nehmen Sie ein?"));
    Type(kLong);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Welche Medikamente nehmen Sie ein?"));
    // Whatever draws the wrapped rows must not show up as an element of its own beside the field.
    EXPECT_EQ(iface->childCount(), 0);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), kLong);
}

namespace {

// A page of `above` pixels and then a field in a view of the height given.
struct FieldInView {
    // Owns the page once setWidget has run, and through it the field, so the field pointer holds
    // as long as this object lives.
    QScrollArea area;
    WrappingLineEdit* field = nullptr;

    FieldInView(int viewHeight, int above) {
        area.resize(420, viewHeight);
        // The page takes the view's width, so the field wraps to it, and may become higher than
        // the view when its content needs more.
        area.setWidgetResizable(true);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* spacer = new QWidget(page);
        spacer->setMinimumHeight(above);
        column->addWidget(spacer);
        field = new WrappingLineEdit(page);
        // A roomy field: its lower edge lies well below its last line's cursor.
        field->setStyleSheet(QStringLiteral("QLineEdit { padding: 4px 4px 30px 4px; }"));
        QFont font = field->font();
        font.setPixelSize(40);
        field->setFont(font);
        column->addWidget(field);
        // More of the page below, so the view's end does not hold the field in sight.
        auto* below = new QWidget(page);
        below->setMinimumHeight(viewHeight);
        column->addWidget(below);
        area.setWidget(page);
        area.show();
        QApplication::processEvents();
        field->setFocus();
    }

    // Types the same 40 characters `pieces` times over. Events run after each piece, so the field
    // grows step by step and not once at the end.
    void type(int pieces) {
        for (int i = 0; i < pieces; ++i) {
            QTest::keyClicks(field, kLong.left(40));
            QApplication::processEvents();
            QApplication::processEvents();
        }
    }
};

}  // namespace

TEST(WrappingLineEditInView, AFieldThatFitsTheViewShowsItsLowerEdgeAsItGrows) {
    // The field begins at least 400 pixels down a view 500 high, so at most 100 pixels are left
    // for it until the view scrolls.
    FieldInView view(500, 400);
    view.type(2);
    // Keeps the event loop running a little longer, so that scrolling put off until after the
    // layout can still happen.
    QTest::qWait(20);
    // These two give the check its meaning: the field is taller than the 100 pixels left, so
    // scrolling is needed, and no taller than the view, so all of it can be shown.
    ASSERT_GT(view.field->height(), 120);
    ASSERT_LE(view.field->height(), view.area.viewport()->height());
    const QRect shown(view.field->mapTo(view.area.viewport(), QPoint(0, 0)), view.field->size());
    EXPECT_TRUE(view.area.viewport()->rect().contains(shown)) << "its lower edge out of sight";
}

TEST(WrappingLineEditInView, TheViewFollowsTheCursorAsTheFieldGrows) {
    QScrollArea area;
    area.resize(420, 300);
    area.setWidgetResizable(true);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* above = new QWidget(page);
    above->setMinimumHeight(200);
    column->addWidget(above);
    auto* field = new WrappingLineEdit(page);
    QFont font = field->font();
    font.setPixelSize(40);
    field->setFont(font);
    column->addWidget(field);
    column->addStretch(1);
    area.setWidget(page);
    area.show();
    QApplication::processEvents();
    field->setFocus();
    // Here the field may outgrow the view, so it is the cursor that must stay in sight, not the
    // whole field.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClicks(field, kLong.left(40));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Starting at least 200 pixels down a view 300 high, a field over 150 reaches past the lower
    // edge unless the view scrolls.
    ASSERT_GT(field->height(), 150);
    // wrappedCursorRect is in the field's coordinates and has to be mapped to the viewport's
    // before the two can be compared.
    const QRect cursor(field->mapTo(area.viewport(), field->wrappedCursorRect().topLeft()),
                       field->wrappedCursorRect().size());
    EXPECT_TRUE(area.viewport()->rect().contains(cursor)) << "typed out of sight";
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}
