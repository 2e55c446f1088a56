/*
 * Puts a filter in front of Qt's message handling: noise is dropped, and whatever is left goes on
 * to the handler that was installed before.
 */
#include "tool/toolmessages.h"

#include <QStringList>

#include <algorithm>

namespace {

QtMessageHandler previousHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsToolNoise(type, message)) {
        return;
    }
    previousHandler(type, context, message);
}

}  // namespace

bool IsToolNoise(QtMsgType type, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return true;
    }
    static const QStringList kOffscreenComplaints = {
        QStringLiteral("This plugin does not support"),
        QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"),
    };
    // Only warnings are compared, and by their start, so critical and fatal messages pass whatever
    // their text.
    return type == QtWarningMsg &&
           std::any_of(kOffscreenComplaints.begin(), kOffscreenComplaints.end(),
                       [&](const QString& start) { return message.startsWith(start); });
}

void InstallToolMessageFilter() {
    // Call this once: a second call would store FilterMessage as its own predecessor, and the next
    // message let through would recurse without end.
    previousHandler = qInstallMessageHandler(FilterMessage);
}
