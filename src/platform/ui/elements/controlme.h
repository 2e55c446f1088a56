#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class AppRegistry;
class FrameLoop;
class QAbstractButton;
class QLabel;

// Keeps a button's usability in step with an on/off flag: on, the button takes input and its
// images show in their own colours; off, it refuses input and its images take the button's
// disabled colour. Whoever else switches the button is put right on the next frame.
//
// There is one: it registers as the instance, and a second one removes its button.
class ControlMe : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QAbstractButton* me = nullptr;
        bool onOff = true;
        FrameLoop* loop = nullptr;  // for putting the button right; else the event queue
        // Invalid: the disabled button colour of the button's palette.
        QColor disabledColor;
    };

    // Lives as a child of the button.
    explicit ControlMe(Parts parts);
    ~ControlMe() override;

    static ControlMe* Instance();

    bool OnOff() const { return onOff; }
    void SetOnOff(bool on);

    QColor DisabledColor() const { return disabledColor; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ChildImage {
        QPointer<QLabel> label;
        QPixmap original;
    };

    void Sync();
    void ScheduleSync();
    void Colour(const QColor& color);

    QPointer<QAbstractButton> me;
    bool onOff;
    FrameLoop* loop;
    QColor disabledColor;
    QList<ChildImage> children;
    QPointer<AppRegistry> registry;
    bool syncPending = false;
};
