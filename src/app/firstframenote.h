#pragma once

#include <QObject>

class QWidget;

// Logs "first frame" under anamnese.startup (off unless enabled by a logging rule) once the
// watched widget has been painted and its frame handed to the screen, says so by noted(), then
// forgets it. The start-up benchmark reads this line to time the app from process start to the
// login screen.
class FirstFrameNote : public QObject {
    Q_OBJECT
public:
    explicit FirstFrameNote(QWidget* watched);

signals:
    void noted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
