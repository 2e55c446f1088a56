/*
 * Triggers a CreateWindow by its button and by a direct call, and checks that a new page comes
 * from the given factory, joins the container's layout and is followed by a refresh of the
 * counter. The counter used here notes how many labels the container holds at each refresh, so its
 * list shows the order as well as the number of calls.
 */
#include "engine/pagecounter.h"
#include "screens/formhost/createwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct CountingPages : PageCounter {
    QWidget* container = nullptr;
    QList<int> counted;
    void RefreshAnzahl() override {
        counted.append(int(container->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size()));
    }
};

}  // namespace

TEST(CreateWindow, ItsButtonAppendsACopyOfThePageTemplateAndRefreshesTheCounter) {
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    layout->addWidget(new QLabel(QStringLiteral("Seite 1")));
    QPushButton button(QStringLiteral("Neue Seite"));
    CountingPages counter;
    counter.container = &container;
    int made = 0;
    CreateWindow create({&container,
                         [&made](QWidget* parent) -> QWidget* {
                             return new QLabel(QStringLiteral("Vorlage %1").arg(++made), parent);
                         },
                         &counter, &button});

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // One page exists at the start, so the refreshes see 2 and 3; a refresh ahead of the insertion
    // would see 1 and 2.
    EXPECT_EQ(counter.counted, QList<int>({2, 3}));
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(qobject_cast<QLabel*>(layout->itemAt(2)->widget())->text(),
              QStringLiteral("Vorlage 2"));
}

TEST(CreateWindow, WithoutATemplateNothingIsAddedOrCounted) {
    QWidget container;
    CountingPages counter;
    counter.container = &container;
    CreateWindow create({&container, {}, &counter, nullptr});
    EXPECT_EQ(create.CreateNewWindow(), nullptr);
    EXPECT_TRUE(counter.counted.isEmpty());
}
