#pragma once

class QAbstractButton;
class QLayout;
class QLabel;
class QWidget;

// The bottom bar of the patient's screen from the screen design: back arrow, page counter
// with the number of pages, dot row, forward arrow and send button.
struct NavigationBar {
    QWidget* bar = nullptr;  // "navBottom"
    QAbstractButton* back = nullptr;
    QLabel* counter = nullptr;
    QLabel* pageCount = nullptr;  // "von N" beside the counter
    QWidget* dots = nullptr;
    QAbstractButton* forward = nullptr;
    QAbstractButton* send = nullptr;  // "SendButton"

    static NavigationBar build(QWidget* parent);
};

// The closing-text panel from the screen design: the practice's closing text (rich text)
// with its logo in a scrolling area, and the control that goes on to the signature.
struct AbschlussTextPanel {
    QWidget* panel = nullptr;  // "AbschlussText", hidden
    QLabel* abschlussTextFeld = nullptr;
    QLabel* hinweisLogo = nullptr;
    QAbstractButton* weiter = nullptr;
    QLayout* contentLayout = nullptr;  // the logo and the text inside the scroll view

    static AbschlussTextPanel build(QWidget* parent);
};
