#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

// A button whose caption is a wrapping label inside it grows with the caption: a long title
// takes a second line in a taller button instead of being cut at its top and bottom. The
// button never gets lower than the height it was designed with.
class GrowWithCaption : public QObject {
    Q_OBJECT
public:
    GrowWithCaption(QWidget* button, QLabel* caption);

    // After a new caption text; a resize of the caption fits again by itself.
    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> button;
    QPointer<QLabel> caption;
    const QObject* captionObject;
    int designHeight;
};
