/*
 * Works Qt widgets through the mouse and key events of QTest, so that entering a value sets off
 * the same handlers as a person at the screen. Tap, TypeReplacing and Choose share one pattern:
 * refuse a widget that is hidden or disabled, send the events, and report trouble as the text of a
 * failed Status. Tap and Choose also look at the widget afterwards, because a delivered event may
 * still have changed nothing. TypeKeys and DrawSignature check nothing and need a widget that
 * exists.
 */
#include "tool/widgetinput.h"

#include "platform/ui/signature/signaturecanvas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Null counts as untouchable, so a failed lookup can be passed straight in. isVisible and
// isEnabled are also false when a parent is hidden or disabled.
bool CanTouch(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// Tick boxes take taps on their box and caption only, not on the empty rest of their row.
QPoint TapPoint(const QAbstractButton* button) {
    QStyleOptionButton option;
    // initFrom takes over the button's rectangle, state and layout direction, which the style
    // needs to place the indicator; the caption has to be added by hand.
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        return button->style()
            ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button)
            .center();
    }
    if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        return button->style()
            ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button)
            .center();
    }
    return button->rect().center();
}

}  // namespace

namespace widgetinput {

// Key events carry whole code points, so characters outside the basic plane arrive intact.
void TypeKeys(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the basic plane takes two QChars: for "a😀" the chunks have lengths 1
        // and 2. A high surrogate that ends the text goes out alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString chunk = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, chunk, Qt::NoModifier);
        i += length;
    }
}

Status Tap(QAbstractButton* button) {
    if (!CanTouch(button)) {
        return Status::fail(QStringLiteral("the toggle is not shown or not enabled"));
    }
    const bool wasChecked = button->isChecked();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, TapPoint(button));
    // A plain push button has no state to compare and passes. A radio button already checked in an
    // exclusive group stays checked, so tapping it again is reported as a failure.
    if (button->isCheckable() && button->isChecked() == wasChecked) {
        return Status::fail(QStringLiteral("the toggle did not react to the tap"));
    }
    return Status::ok();
}

Status TypeReplacing(QLineEdit* field, const QString& text) {
    if (!CanTouch(field)) {
        return Status::fail(QStringLiteral("the field is not shown or not enabled"));
    }
    // A read-only field still counts as enabled, and would ignore the keys without any error.
    if (field->isReadOnly()) {
        return Status::fail(QStringLiteral("the field is read-only"));
    }
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    // Selecting all before Delete empties the field wherever the click put the cursor; an empty
    // `text` therefore just clears it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    TypeKeys(field, text);
    return Status::ok();
}

void DrawSignature(SignatureCanvas* canvas) {
    const QRect box = canvas->rect().adjusted(40, 40, -40, -40);
    const int middle = box.center().y();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(box.left(), middle));
    // Each step of 12 raises x / 12 by exactly one, so the offset alternates: x = 40 gives 3 and
    // +30, x = 52 gives 4 and -30. A canvas under 81 pixels wide gets no moves at all.
    for (int x = box.left(); x <= box.right(); x += 12)
        QTest::mouseMove(canvas, QPoint(x, middle + ((x / 12) % 2 ? 30 : -30)));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(box.right(), middle));
}

Status Choose(QComboBox* dropdown, int index) {
    if (!CanTouch(dropdown)) {
        return Status::fail(QStringLiteral("the dropdown is not shown or not enabled"));
    }
    if (index < 0 || index >= dropdown->count()) {
        return Status::fail(QStringLiteral("the dropdown has no option %1").arg(index));
    }
    QTest::mouseClick(dropdown, Qt::LeftButton, Qt::NoModifier, dropdown->rect().center());
    QAbstractItemView* list = dropdown->view();
    if (!list->isVisible()) {
        return Status::fail(QStringLiteral("the dropdown's list did not open"));
    }
    const QModelIndex option = dropdown->model()->index(index, dropdown->modelColumn());
    // An option outside the visible part of the list has no spot to tap, so it is scrolled into
    // view before its rectangle is read.
    list->scrollTo(option);
    const QPoint where = list->visualRect(option).center();
    QTest::mouseMove(list->viewport(), where);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    if (list->isVisible()) {
        // The list can swallow a release that follows its opening too closely; Return picks
        // the highlighted option as a tap would.
        list->setCurrentIndex(option);
        QTest::keyClick(list, Qt::Key_Return);
    }
    // Judges the result of both ways of picking; choosing the option that was already current
    // passes too.
    if (dropdown->currentIndex() != index) {
        return Status::fail(QStringLiteral("option %1 could not be picked").arg(index));
    }
    return Status::ok();
}

}  // namespace widgetinput
