#include "app/firstframenote.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

namespace {
Q_LOGGING_CATEGORY(lcStartup, "anamnese.startup", QtWarningMsg)
}  // namespace

FirstFrameNote::FirstFrameNote(QWidget* watched) : QObject(watched) {
    watched->installEventFilter(this);
}

bool FirstFrameNote::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The backing store is flushed right after the paint; the queued call comes after it.
        QTimer::singleShot(0, this, [this] {
            qCInfo(lcStartup) << "first frame";
            emit noted();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}
