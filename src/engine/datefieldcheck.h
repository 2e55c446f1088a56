#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class FormSettings;
class QBoxLayout;
class QLabel;
class QLineEdit;
class WindowModule;

// A date field checked where it is typed: when the patient leaves it, a text that is no date
// gets a line under the field that says what is wrong (its form, or a day that does not
// exist). The line goes as soon as the text is a date or empty again; the send's check stays
// the last guard.
class DateFieldCheck : public QObject {
    Q_OBJECT
public:
    DateFieldCheck(QLineEdit* field, const FormSettings* texts);

    // On the field of an editable date entry; nothing for any other module.
    static DateFieldCheck* Attach(WindowModule* module, const FormSettings* texts);
    // What is wrong with `text` as a date, for the patient; empty for a date or no text.
    static QString Message(const QString& text, const FormSettings& texts);

    // The line under the field; nullptr until a problem was first shown.
    QLabel* messageLine() const { return line_; }

private:
    void CheckOnLeave();
    void ForgetWhenFine();
    void Show(const QString& message);
    QLabel* EnsureLine();
    static bool IsRow(const QBoxLayout& layout);
    void StackUnderField(QBoxLayout& row, int at);

    QLineEdit* field_;
    const FormSettings* texts_;
    QPointer<QLabel> line_;
};
