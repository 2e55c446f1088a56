/*
 * Checks a registry that maps names to factory functions and builds a new widget from the factory
 * on each request. Each test fills a registry of its own with add and reads it back through
 * create, contains or names, so no state passes between tests. FakeForm gives formFactory
 * something with a setupUi to run on the frame it makes.
 */
#include "platform/ui/elements/templateregistry.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Stands in for a uic-generated form class.
struct FakeForm {
    QLabel* caption = nullptr;
    void setupUi(QFrame* frame) {
        frame->setObjectName(QStringLiteral("JaNeinFrage"));
        caption = new QLabel(QStringLiteral("Frage"), frame);
        caption->setObjectName(QStringLiteral("Text"));
    }
};

}  // namespace

TEST(TemplateRegistry, CreatesAFreshCopyOfARegisteredFormEachTime) {
    TemplateRegistry registry;
    // formFactory takes the form class and the widget class. The object name and the label looked
    // up below come from setupUi, so they show that it ran on the created frame.
    registry.add(QStringLiteral("JaNein"), TemplateRegistry::formFactory<FakeForm, QFrame>());
    QWidget parent;
    QWidget* first = registry.create(QStringLiteral("JaNein"), &parent);
    QWidget* second = registry.create(QStringLiteral("JaNein"), &parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parentWidget(), &parent);
    EXPECT_NE(qobject_cast<QFrame*>(first), nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("JaNeinFrage"));
    EXPECT_NE(first->findChild<QLabel*>(QStringLiteral("Text")), nullptr);
}

TEST(TemplateRegistry, AnUnknownNameGivesNothing) {
    TemplateRegistry registry;
    registry.add(QStringLiteral("JaNein"), [](QWidget* parent) { return new QWidget(parent); });
    EXPECT_EQ(registry.create(QStringLiteral("Freitext")), nullptr);
    EXPECT_FALSE(registry.contains(QStringLiteral("Freitext")));
    EXPECT_EQ(registry.create(QStringLiteral("janein")), nullptr);  // names are exact
}

TEST(TemplateRegistry, ALaterRegistrationReplacesTheEarlierOne) {
    TemplateRegistry registry;
    registry.add(QStringLiteral("B"), [](QWidget* parent) { return new QWidget(parent); });
    registry.add(QStringLiteral("A"), [](QWidget* parent) { return new QWidget(parent); });
    registry.add(QStringLiteral("A"), [](QWidget* parent) { return new QLabel(parent); });
    // Created without a parent, so the test has to delete the widget itself.
    std::unique_ptr<QWidget> created(registry.create(QStringLiteral("A")));
    EXPECT_NE(qobject_cast<QLabel*>(created.get()), nullptr);
    // B was added first and A twice, yet names gives one entry each, in alphabetical order.
    EXPECT_EQ(registry.names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}
