#include "screens/parseescape.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(ParseEscape, EscapedControlCharactersBecomeWhatTheyStandFor) {
    const struct {
        const char* written;
        bool rich;
        const char* shown;
    } cases[] = {
        {R"(Zeile 1\nZeile 2)", false, "Zeile 1\nZeile 2"},
        {R"(Name:\tMüller)", false, "Name:\tMüller"},
        {R"(<b>Hinweis</b>\nBitte\r\nausfüllen)", true, "<b>Hinweis</b><br>Bitte<br>ausfüllen"},
        {R"(A\tB)", true, "A&nbsp;&nbsp;&nbsp;&nbsp;B"},
        {R"(C:\\Praxis und \x bleiben)", false, R"(C:\\Praxis und \x bleiben)"},
        {R"(Ende\)", false, R"(Ende\)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseEscape::Interpret(QString::fromUtf8(c.written), c.rich),
                  QString::fromUtf8(c.shown))
            << c.written;
    }
}

TEST(ParseEscape, ATextSetWhileHiddenIsInterpretedWhenItsElementIsShownOrEnabled) {
    QWidget window;
    QLabel label(&window);
    label.setTextFormat(Qt::PlainText);
    ParseEscape parse(&label);
    label.setText(QStringLiteral(R"(Ihre Praxis\nTeam)"));
    EXPECT_EQ(label.text(), QStringLiteral(R"(Ihre Praxis\nTeam)"));
    window.show();
    EXPECT_EQ(label.text(), QStringLiteral("Ihre Praxis\nTeam"));

    label.setEnabled(false);
    label.setText(QStringLiteral(R"(A\tB)"));
    label.setEnabled(true);
    EXPECT_EQ(label.text(), QStringLiteral("A\tB"));
}
