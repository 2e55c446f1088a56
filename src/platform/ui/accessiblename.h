#pragma once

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

}  // namespace accessiblename
