#include "platform/ui/text/breakinglabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QFont ReadingFont() {
    QFont font = QApplication::font();
    font.setPixelSize(40);
    return font;
}

// A question row as the form builds it: the question, then Ja and Nein of a fixed size.
struct QuestionRow {
    QWidget screen;
    BreakingLabel* question = new BreakingLabel(&screen);
    QPushButton* ja = new QPushButton(QStringLiteral("Ja"), &screen);
    QPushButton* nein = new QPushButton(QStringLiteral("Nein"), &screen);

    explicit QuestionRow(const QString& text, Qt::TextFormat format = Qt::PlainText) {
        question->setFont(ReadingFont());
        question->setTextFormat(format);
        question->setText(text);
        question->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        for (QPushButton* button : {ja, nein})
            button->setFixedSize(120, 64);
        auto* row = new QHBoxLayout(&screen);
        row->setContentsMargins(20, 12, 20, 12);
        row->setSpacing(16);
        row->addWidget(question, 1);
        row->addWidget(ja);
        row->addWidget(nein);
    }

    void showAt(int width) {
        screen.resize(width, 400);
        screen.show();
        QApplication::processEvents();
    }
};

// Bands of inked rows, each a line of text.
int InkedLines(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qGray(image.pixel(x, y)) < qGray(background) - 80;
        if (inked && !inLine)
            ++lines;
        inLine = inked;
    }
    return lines;
}

}  // namespace

// A word longer than the room beside Ja and Nein breaks inside itself: the row fits a narrow
// tablet, the label is as tall as the broken text, and the text itself is left as it is.
TEST(BreakingLabel, AWordLongerThanTheRoomBreaksInsideItselfAndTheRowFits) {
    const struct {
        const char* text;
        Qt::TextFormat format;
    } cases[] = {
        {"Blutgerinnungsstörungen", Qt::PlainText},
        {"Nehmen Sie gerinnungshemmende Mittel ein?", Qt::PlainText},
        {"Blutgerinnungsstörungen<sup><font color=\"#b00000\">*(Pflichtfeld)</font></sup>",
         Qt::RichText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuestionRow row(QString::fromUtf8(c.text), c.format);
        const int width = 480;
        EXPECT_LE(row.screen.minimumSizeHint().width(), width);
        row.showAt(width);
        EXPECT_LE(row.nein->geometry().right(), width - 1);
        EXPECT_EQ(row.question->text(), QString::fromUtf8(c.text));
        const int labelWidth = row.question->width();
        const QRect anywhere =
            QFontMetrics(ReadingFont())
                .boundingRect(QRect(0, 0, labelWidth, 10000), Qt::TextWrapAnywhere,
                              QStringLiteral("Blutgerinnungsstörungen"));
        EXPECT_GE(row.question->heightForWidth(labelWidth), anywhere.height());
        EXPECT_GE(InkedLines(row.question), 2);
    }
}

// Where every word fits, the label measures exactly as a word-wrapping QLabel does.
TEST(BreakingLabel, TextWhoseWordsFitMeasuresAsAWordWrappingLabel) {
    const QString text = QStringLiteral("Haben Sie zurzeit Schmerzen im Bereich der Zähne?");
    BreakingLabel breaking;
    QLabel plain;
    for (QLabel* label : {static_cast<QLabel*>(&breaking), &plain}) {
        label->setFont(ReadingFont());
        label->setWordWrap(true);
        label->setText(text);
    }
    EXPECT_EQ(breaking.minimumSizeHint().height(), plain.minimumSizeHint().height());
    for (const int width : {plain.minimumSizeHint().width(), 300, 640, 1200}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(breaking.heightForWidth(width), plain.heightForWidth(width));
    }
}

// It gives way down to a few characters, never to nothing, and a short text asks no more
// than its own width.
TEST(BreakingLabel, TheNarrowestWidthIsAFewCharactersOrTheTextsOwn) {
    BreakingLabel label;
    label.setFont(ReadingFont());
    const int few = label.fontMetrics().averageCharWidth() * BreakingLabel::kNarrowestCharacters;
    label.setText(QStringLiteral("Blutgerinnungsstörungen"));
    EXPECT_EQ(label.minimumSizeHint().width(), few);
    label.setText(QStringLiteral("Ja"));
    EXPECT_LT(label.minimumSizeHint().width(), few);
    EXPECT_GT(label.minimumSizeHint().width(), 0);
}
