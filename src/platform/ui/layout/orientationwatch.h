#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

// Which way up the tablet is, for the screen elements that follow it.
//
// The window's aspect tells portrait from landscape: on a tablet the full-screen window
// turns with the screen, and on a desktop it is the shape the user gave the window. The
// screen's own orientation adds which side is up where it agrees with the aspect. A device
// sensor's reading, where one exists, can be fed in and tells what the screen cannot, such as
// lying flat on the desk.
//
// Nothing is polled: the window's resizes and the screen's turns are watched.
class OrientationWatch : public QObject {
    Q_OBJECT
public:
    // Watches the window of `widget`.
    explicit OrientationWatch(QWidget* widget, QObject* parent = nullptr);

    // Portrait, Landscape or one of the inverted ones; never Qt::PrimaryOrientation.
    Qt::ScreenOrientation screenOrientation() const;
    // The sensor's reading when there is one, else the screen orientation's.
    DeviceOrientation deviceOrientation() const;

    // Unknown clears the reading.
    void setSensorReading(DeviceOrientation reading);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Either orientation differs from the one last reported.
    void changed();

private:
    void check();

    QPointer<QWidget> window_;
    DeviceOrientation sensor_ = DeviceOrientation::Unknown;
    Qt::ScreenOrientation lastScreen_;
    DeviceOrientation lastDevice_;
};
