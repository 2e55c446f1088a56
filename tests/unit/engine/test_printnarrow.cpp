#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <utility>

#include "engine/datefieldcheck.h"
#include "printfixture.h"

// The print layout on screens narrower or wider than the paper.

// On a narrow screen the paper is narrower than half the form leaves room for: the question
// gives way, and every box of the row stays on the paper beside it.
TEST_F(PrintTest, OnANarrowScreenJaAndNeinStayOnThePaperBesideTheirQuestion) {
    for (const auto& [size, schriftgroesse] :
         {std::pair{QSize(600, 1024), 23}, std::pair{QSize(600, 1024), 40},
          std::pair{QSize(800, 1280), 30}}) {
        SCOPED_TRACE(std::to_string(size.width()) + ", font size " +
                     std::to_string(schriftgroesse));
        BuildFullAt(size, schriftgroesse);
        ForEachShownPage([](int /*number*/, const WindowDialog& window) {
            for (WindowModule* module : window.results) {
                if (!module->flags().isToggle() || module->ja() == nullptr || !module->myRichText ||
                    !module->ja()->isVisible())
                    continue;
                QWidget* row = module->root();
                const QRect question(module->myRichText->mapTo(row, QPoint(0, 0)),
                                     module->myRichText->size());
                const QPoint ja = module->ja()->mapTo(row, QPoint(0, 0));
                // Beside the question, or under it where its words would not fit beside.
                EXPECT_TRUE(question.right() < ja.x() || question.bottom() < ja.y())
                    << module->lfdfragenbogenentry.toStdString() << ": the question runs into Ja";
                EXPECT_LE(row->mapTo(window.page(), QPoint(row->width(), 0)).x(),
                          window.page()->width())
                    << module->lfdfragenbogenentry.toStdString() << ": the row leaves the paper";
                EXPECT_LE(module->nein()->mapTo(row, QPoint(module->nein()->width(), 0)).x(),
                          row->width())
                    << module->lfdfragenbogenentry.toStdString() << ": Nein lies off the paper";
            }
        });
        for (const WindowDialog* window : builder->form().windows())
            EXPECT_LE(window->page()->width(), size.width());
    }
}

namespace {

int MinimumWidth(const QWidget* widget) {
    return widget->minimumWidth() > 0 ? widget->minimumWidth() : widget->minimumSizeHint().width();
}

// The chain of widgets whose minimum width holds `widget` as wide as it is: at each step the
// shown child that asks for the most.
std::string WidestMinimumChain(const QWidget* widget) {
    std::string chain;
    while (widget != nullptr) {
        chain += widget->metaObject()->className() + std::string(" \"") +
                 widget->objectName().toStdString() + "\" " + std::to_string(MinimumWidth(widget)) +
                 " > ";
        const QWidget* widest = nullptr;
        for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isHidden() &&
                (widest == nullptr || MinimumWidth(child) > MinimumWidth(widest)))
                widest = child;
        }
        widget = widest;
    }
    return chain;
}

}  // namespace

// No row may hold the paper wider than the screen leaves it: each question breaks, each field
// and choice narrows, before the desk around the pages grows past the screen.
TEST_F(PrintTest, OnANarrowScreenNoRowHoldsThePaperWiderThanTheScreen) {
    for (const auto& [size, schriftgroesse] :
         {std::pair{QSize(600, 1024), 40}, std::pair{QSize(600, 1024), 30},
          std::pair{QSize(600, 1024), 23}, std::pair{QSize(800, 1280), 40}}) {
        SCOPED_TRACE(std::to_string(size.width()) + ", font size " +
                     std::to_string(schriftgroesse));
        BuildFullAt(size, schriftgroesse);
        ForEachShownPage([size = size](int number, const WindowDialog& window) {
            const QWidget* page = window.page();
            const QWidget* desk = page->parentWidget();
            ASSERT_NE(desk, nullptr);
            EXPECT_LE(desk->minimumSizeHint().width(), size.width())
                << "page " << number << ": " << WidestMinimumChain(page);
            EXPECT_LE(desk->width(), size.width()) << "page " << number;
        });
    }
}

// In a row of question and field, the date's message stands under the field and stays on the
// paper, at any width the screen gives the row.
TEST_F(PrintTest, TheDateMessageStandsUnderItsFieldOnThePaper) {
    for (const auto& [size, schriftgroesse] :
         {std::pair{QSize(600, 1024), 40}, std::pair{QSize(1280, 800), 23}}) {
        SCOPED_TRACE(std::to_string(size.width()) + ", font size " +
                     std::to_string(schriftgroesse));
        BuildFullAt(size, schriftgroesse);
        WindowModule* module = Module(QStringLiteral("933"));
        ASSERT_NE(module, nullptr);
        builder->ShowPage(builder->PageOfEntry(module->lfdfragenbogenentry));
        QApplication::processEvents();
        QLineEdit* field = module->field;
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("31.02.2024"));
        field->clearFocus();
        QApplication::processEvents();
        auto* check = field->findChild<DateFieldCheck*>();
        ASSERT_NE(check, nullptr);
        QLabel* line = check->messageLine();
        ASSERT_NE(line, nullptr);
        QApplication::processEvents();
        QWidget* page =
            builder->form().windows()[builder->PageOfEntry(QStringLiteral("933")) - 1]->page();
        const QRect fieldOnPage(field->mapTo(page, QPoint()), field->size());
        const QRect lineOnPage(line->mapTo(page, QPoint()), line->size());
        EXPECT_GE(lineOnPage.top(), fieldOnPage.bottom()) << "the message is not under the field";
        EXPECT_EQ(lineOnPage.left(), fieldOnPage.left());
        EXPECT_LE(lineOnPage.right(), page->width());
        EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "the message is cut";
    }
}
