#include "platform/ui/touch/touchdropdown.h"

#include "platform/ui/elements/templateregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The rules a form page gives its dropdowns and their lists (as the page template does).
const QString kPageSheet = QStringLiteral(
    "QComboBox { background: #ffffff; border: 2px solid #8a99a8; padding: 4px 12px; }"
    "QComboBox QAbstractItemView { background-color: #ffffff; color: #202020; "
    "border: 1px solid #8a99a8; outline: none; }"
    "QComboBox QAbstractItemView::item { min-height: 48px; padding: 0 16px; }"
    "QComboBox QAbstractItemView::item:selected { background-color: #2f6f9f; color: #ffffff; }");

// A practice colour on one dropdown's face and list, as the module colours write it.
const QString kColouredSheet = QStringLiteral(
    "#Dropdown{background-color:#c03030;color:#ffffff;}\n"
    "QAbstractItemView::item{background-color:#e0f0e0;color:#101010;}"
    "QAbstractItemView::item:hover,QAbstractItemView::item:selected"
    "{background-color:#2080ff;color:#ffffff;}");

enum class Preparation { StyledDelegateOnly, Prepared };

// A window with a sheet over a page with the form's sheet and one dropdown on it.
struct PageWithDropdown {
    QWidget window;
    QWidget* page = new QWidget(&window);
    QComboBox* dropdown = new QComboBox(page);

    PageWithDropdown(Preparation preparation, const QString& dropdownSheet) {
        window.setStyleSheet(QStringLiteral("#SeitenAnzahl { font-size: 20pt; }"));
        page->setStyleSheet(kPageSheet);
        (new QVBoxLayout(&window))->addWidget(page);
        (new QVBoxLayout(page))->addWidget(dropdown);
        dropdown->setObjectName(QStringLiteral("Dropdown"));
        dropdown->addItems(
            {QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch")});
        dropdown->setStyleSheet(dropdownSheet);
        if (preparation == Preparation::Prepared)
            TouchDropdown::Prepare(dropdown);
        else
            dropdown->setItemDelegate(new QStyledItemDelegate(dropdown));
        window.resize(480, 320);
        window.show();
        QApplication::processEvents();
    }

    QWidget* list() const { return dropdown->view()->parentWidget(); }

    QImage OpenList() {
        dropdown->showPopup();
        QApplication::processEvents();
        return list()->grab().toImage();
    }
};

TEST(TouchDropdown, PreparedListRowsAreAFingerHigh) {
    PageWithDropdown shown(Preparation::Prepared, QString());
    shown.OpenList();
    const QAbstractItemView* view = shown.dropdown->view();
    for (int row = 0; row < shown.dropdown->count(); ++row)
        EXPECT_GE(view->visualRect(view->model()->index(row, 0)).height(), 48) << row;
}

// What keeps the memory must not change what the patient sees: the open list of a prepared
// dropdown, pixel for pixel, as one with the styled delegate alone, with the page's colours
// and with a practice colour of its own.
TEST(TouchDropdown, PreparedListLooksAsTheStyledListAlone) {
    for (const QString& dropdownSheet : {QString(), kColouredSheet}) {
        PageWithDropdown styled(Preparation::StyledDelegateOnly, dropdownSheet);
        PageWithDropdown prepared(Preparation::Prepared, dropdownSheet);
        const QImage before = styled.OpenList();
        const QImage after = prepared.OpenList();
        ASSERT_FALSE(before.isNull());
        EXPECT_EQ(before.size(), after.size()) << qPrintable(dropdownSheet);
        EXPECT_TRUE(before == after) << qPrintable(dropdownSheet);
    }
}

TEST(TouchDropdown, PreparingAgainKeepsTheDelegateAndASheetTheListHas) {
    PageWithDropdown shown(Preparation::Prepared, QString());
    QAbstractItemDelegate* delegate = shown.dropdown->itemDelegate();
    EXPECT_FALSE(shown.list()->styleSheet().isEmpty());
    shown.list()->setStyleSheet(QStringLiteral("QFrame { border: none; }"));
    TouchDropdown::Prepare(shown.dropdown);
    EXPECT_EQ(shown.dropdown->itemDelegate(), delegate);
    EXPECT_EQ(shown.list()->styleSheet(), QStringLiteral("QFrame { border: none; }"));
}

TEST(TouchDropdown, PrepareAllReachesTheRootAndEveryDropdownBelowIt) {
    QComboBox root;
    auto* child = new QComboBox(&root);
    TouchDropdown::PrepareAll(&root);
    EXPECT_NE(qobject_cast<QStyledItemDelegate*>(root.itemDelegate()), nullptr);
    EXPECT_NE(qobject_cast<QStyledItemDelegate*>(child->itemDelegate()), nullptr);
    EXPECT_FALSE(child->view()->parentWidget()->styleSheet().isEmpty());
}

bool IsPrepared(QComboBox* dropdown) {
    return qobject_cast<QStyledItemDelegate*>(dropdown->itemDelegate()) != nullptr &&
           !dropdown->view()->parentWidget()->styleSheet().isEmpty();
}

// A registry's copies are made without their lists; the lists come prepared once the event
// loop has run, and a copy deleted before then takes the pending step with it.
TEST(TouchDropdown, AddedTemplatesHaveTheirListsPreparedAfterTheLoop) {
    TemplateRegistry source;
    source.add(QStringLiteral("zwei"), [](QWidget* parent) {
        auto* frame = new QWidget(parent);
        new QComboBox(frame);
        new QComboBox(frame);
        return frame;
    });
    source.add(QStringLiteral("allein"), [](QWidget* parent) { return new QComboBox(parent); });
    TemplateRegistry prepared;
    TouchDropdown::AddPrepared(source, prepared);
    for (const QString& name : {QStringLiteral("zwei"), QStringLiteral("allein")}) {
        std::unique_ptr<QWidget> copy(prepared.create(name));
        ASSERT_NE(copy, nullptr) << qPrintable(name);
        QList<QComboBox*> dropdowns = copy->findChildren<QComboBox*>();
        if (auto* self = qobject_cast<QComboBox*>(copy.get()))
            dropdowns.append(self);
        ASSERT_FALSE(dropdowns.isEmpty()) << qPrintable(name);
        for (QComboBox* dropdown : dropdowns)
            EXPECT_EQ(dropdown->findChild<QAbstractItemView*>(), nullptr) << qPrintable(name);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents();
        for (QComboBox* dropdown : dropdowns)
            EXPECT_TRUE(IsPrepared(dropdown)) << qPrintable(name);
    }
    std::unique_ptr<QWidget> gone(prepared.create(QStringLiteral("zwei")));
    gone.reset();
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents();
}

// A dropdown tapped or keyed before the event loop has run opens a prepared list.
TEST(TouchDropdown, ADropdownUsedBeforeTheLoopIsPreparedFirst) {
    TemplateRegistry source;
    source.add(QStringLiteral("allein"), [](QWidget* parent) { return new QComboBox(parent); });
    TemplateRegistry prepared;
    TouchDropdown::AddPrepared(source, prepared);
    std::unique_ptr<QWidget> pressed(prepared.create(QStringLiteral("allein")));
    std::unique_ptr<QWidget> keyed(prepared.create(QStringLiteral("allein")));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pressed.get(), &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(keyed.get(), &key);
    EXPECT_TRUE(IsPrepared(static_cast<QComboBox*>(pressed.get())));
    EXPECT_TRUE(IsPrepared(static_cast<QComboBox*>(keyed.get())));
}

}  // namespace
