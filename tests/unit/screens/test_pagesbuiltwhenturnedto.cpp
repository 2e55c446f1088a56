#include "test_pagenavigationrig.h"

#include <utility>

// As the app builds a form: the first page at once, any other when it is turned to.
TEST_F(PageNavigationTest, APageNotBuiltYetIsBuiltWhenTurnedToAndShownAlone) {
    FormInput input;
    input.documentText = QByteArray::fromStdString(PagesDocument(6).dump());
    input.firstPageFirst = true;
    ASSERT_TRUE(builder->BuildForm(input).isOk());
    screen.show();
    const auto shownTitles = [this] {
        QStringList built;
        QStringList visible;
        for (const QWidget* page : builder->form().BuiltPages()) {
            built.append(page->objectName());
            if (!page->isHidden()) {
                visible.append(page->objectName());
            }
        }
        return std::pair{built, visible};
    };
    const struct {
        const char* name;
        std::function<void(SeitenAnzahlAnzeige&)> act;
        int page;
        QStringList built;
    } steps[] = {
        {"a dot's jump", [](auto& a) { a.GotoView(4); }, 4, {"Seite 1", "Seite 4"}},
        {"the neighbours follow from the event loop",
         [](auto&) {
             for (int turn = 0; turn < 10; ++turn) {
                 QApplication::processEvents();
             }
         },
         4,
         {"Seite 1", "Seite 3", "Seite 4", "Seite 5"}},
        {"a step back",
         [](auto& a) { a.SwitchView(-1); },
         3,
         {"Seite 1", "Seite 3", "Seite 4", "Seite 5"}},
        {"the last page",
         [](auto& a) { a.GotoView(6); },
         6,
         {"Seite 1", "Seite 3", "Seite 4", "Seite 5", "Seite 6"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*anzeige);
        const auto [built, visible] = shownTitles();
        EXPECT_EQ(built, step.built);
        EXPECT_EQ(visible, QStringList{QStringLiteral("Seite %1").arg(step.page)});
        EXPECT_EQ(anzeige->CurrentPage(), step.page);
        EXPECT_EQ(title->text(), QStringLiteral("Seite %1").arg(step.page));
        EXPECT_EQ(HighlightedDot(), step.page);
        EXPECT_EQ(nav.send->isEnabled(), step.page == 6);
    }
    EXPECT_FALSE(builder->form().IsComplete());
}
