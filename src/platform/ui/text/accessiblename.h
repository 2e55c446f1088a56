#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QWidget;

// Names for screen readers (QWidget's accessible name and description, which Qt hands to
// AT-SPI and TalkBack). Texts arrive with the documents' markup; a reader gets them plain.
namespace accessiblename {

// The text without markup, its white space collapsed and a closing colon dropped.
QString Plain(const QString& markup);

// "Ja: Rauchen Sie?": a control's caption before the question it answers.
QString ForAnswer(const QString& caption, const QString& question);

// Sets the widget's name and description; an empty description clears it. Null is ignored.
void Set(QWidget* widget, const QString& name, const QString& description = QString());

// A dropdown's name on Linux and Android is read as its current choice, so the question goes
// into its description as well.
void SetChoice(QComboBox* dropdown, const QString& name, const QString& description = QString());

// Gives the widget another name; a description that began with the old name (a dropdown's,
// see SetChoice) begins with the new one.
void Rename(QWidget* widget, const QString& name);

// One named control of a page and the question it belongs to.
struct PageControl {
    QWidget* widget = nullptr;
    QString question;
};

// Controls of one page that carry the same name sound alike to a listener. Each of them is
// told apart by its question and its place among them, in page order: "Wochentag 1 von 3:
// Bevorzugter Wochentag"; a name that already says its question gets the place alone:
// "Wochentag 1 von 3", "Ja: Rauchen Sie?, 1 von 2". Names that occur once stay as they are.
// `placeOf` words the place in the device's language, "%1" the place and "%2" the count.
void TellApart(const QList<PageControl>& controls,
               const QString& placeOf = QStringLiteral("%1 von %2"));

}  // namespace accessiblename
