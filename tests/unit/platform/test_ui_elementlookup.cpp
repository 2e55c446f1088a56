/*
 * Checks searches in a tree of widgets by object name, by a path of names and by the text format
 * of labels. Screen builds a small tree in which one name occurs in both panels, so the tests can
 * tell which match is returned. Where several widgets match, the order in which the children were
 * created decides, so moving lines in the Screen constructor can change the expected results.
 */
#include "platform/ui/elements/elementlookup.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// root
//   "Unteres Panel"
//     "Titel" (plain)   "Dropdown" (button)   "Hinweis" (rich)
//   "Oberes Panel"
//     "Dropdown" (label, plain)   "Hilfe" (rich)
struct Screen {
    // Held by value and the ancestor of all the others, so the raw pointers below are valid as
    // long as the Screen is and need no delete.
    QWidget root;
    QWidget* lower;
    QWidget* upper;
    QLabel* title;
    QPushButton* lowerDropdown;
    QLabel* hint;
    QLabel* upperDropdown;
    QLabel* help;

    Screen() {
        root.setObjectName(QStringLiteral("root"));
        lower = named<QWidget>(&root, "Unteres Panel");
        upper = named<QWidget>(&root, "Oberes Panel");
        title = named<QLabel>(lower, "Titel");
        title->setTextFormat(Qt::PlainText);
        // Tags in a plain text label: the format set on the label decides, not what the text looks
        // like.
        title->setText(QStringLiteral("<b>kein Rich Text</b>"));
        lowerDropdown = named<QPushButton>(lower, "Dropdown");
        hint = named<QLabel>(lower, "Hinweis");
        hint->setTextFormat(Qt::RichText);
        upperDropdown = named<QLabel>(upper, "Dropdown");
        upperDropdown->setTextFormat(Qt::PlainText);
        help = named<QLabel>(upper, "Hilfe");
        help->setTextFormat(Qt::RichText);
    }

    template <typename T>
    static T* named(QWidget* parent, const char* name) {
        auto* widget = new T(parent);
        widget->setObjectName(QString::fromUtf8(name));
        return widget;
    }
};

}  // namespace

TEST(ElementLookup, FindsByNameInChildOrderIncludingTheRoot) {
    Screen screen;
    EXPECT_EQ(ElementLookup::findByName(&screen.root, QStringLiteral("root")), &screen.root);
    EXPECT_EQ(ElementLookup::findByName(&screen.root, QStringLiteral("Dropdown")),
              screen.lowerDropdown);
    EXPECT_EQ(ElementLookup::findByName<QLabel>(&screen.root, QStringLiteral("Hilfe")),
              screen.help);
    // The type is tested on the first widget of that name; the search does not go on to the label
    // in the upper panel.
    EXPECT_EQ(ElementLookup::findByName<QLabel>(&screen.root, QStringLiteral("Dropdown")),
              nullptr);  // the first one is a button
    EXPECT_EQ(ElementLookup::findByName(&screen.root, QStringLiteral("fehlt")), nullptr);
    EXPECT_EQ(ElementLookup::findByName(nullptr, QStringLiteral("root")), nullptr);
}

TEST(ElementLookup, FollowsAPathOfDirectChildren) {
    Screen screen;
    const struct {
        // The path starts below the root, and each name must be a direct child of the one before
        // it.
        const char* path;
        QObject* expected;
    } cases[] = {
        {"Unteres Panel/Dropdown", screen.lowerDropdown},
        {"Oberes Panel/Dropdown", screen.upperDropdown},
        {"Oberes Panel", screen.upper},
        {"Dropdown", nullptr},  // not a direct child of the root
        {"Unteres Panel/Hilfe", nullptr},
        {"Fehlt/Dropdown", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElementLookup::findByPath(&screen.root, QString::fromUtf8(c.path)), c.expected)
            << c.path;
    }
    EXPECT_EQ(
        ElementLookup::findByPath<QLabel>(&screen.root, QStringLiteral("Oberes Panel/Dropdown")),
        screen.upperDropdown);
}

TEST(ElementLookup, GivesTheFirstRichTextAndThePlainTextsInChildOrder) {
    Screen screen;
    EXPECT_EQ(ElementLookup::firstRichText(&screen.root), screen.hint);
    EXPECT_EQ(ElementLookup::firstRichText(screen.upper), screen.help);
    EXPECT_EQ(ElementLookup::plainTexts(&screen.root),
              (QList<QLabel*>{screen.title, screen.upperDropdown}));
    EXPECT_EQ(ElementLookup::firstRichText(screen.lowerDropdown), nullptr);
}

// The layout gets the second label first, yet the result keeps the order of creation, since
// addWidget() does not reorder children that root already has.
TEST(ElementLookup, ChildOrderFollowsCreationNotLayoutInsertion) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* first = new QLabel(QStringLiteral("eins"), &root);
    auto* second = new QLabel(QStringLiteral("zwei"), &root);
    layout->addWidget(second);
    layout->addWidget(first);
    EXPECT_EQ(ElementLookup::plainTexts(&root), (QList<QLabel*>{first, second}));
}
