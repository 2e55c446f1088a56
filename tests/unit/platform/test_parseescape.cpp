/*
 * Written-out \n and \t in a label become a real line break and tab when the label is shown or
 * enabled; text set while it is hidden stays as written until then.
 */
#include "platform/ui/text/parseescape.h"

#include <QLabel>

#include <gtest/gtest.h>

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
