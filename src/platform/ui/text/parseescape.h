#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// Lets a text written with escape sequences for its control characters ("\n", "\t", "\r" as
// a backslash and a letter, the way a practice types them into a text field) show them as
// line breaks and tabs (RichTextMarkup::interpretEscapes). Applied whenever its element is
// shown or enabled.
class ParseEscape : public QObject {
    Q_OBJECT
public:
    // `text` defaults to `element` when that is a label.
    ParseEscape(QWidget* element, QLabel* text = nullptr, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QPointer<QWidget> element;
    QPointer<QLabel> text;
};
