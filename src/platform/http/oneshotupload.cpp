/*
 * Serves the body front to back through position_, which only ever grows, so bytes once read
 * cannot be read again.
 */
#include "platform/http/oneshotupload.h"

#include <algorithm>
#include <cstring>

OneShotUpload::OneShotUpload(QByteArray body, QObject* parent)
    : QIODevice(parent), body_(std::move(body)) {
    open(QIODevice::ReadOnly);
}

qint64 OneShotUpload::bytesAvailable() const {
    // The base class adds bytes it has already buffered from readData but not yet handed out.
    return body_.size() - position_ + QIODevice::bytesAvailable();
}

bool OneShotUpload::atEnd() const {
    return position_ >= body_.size() && QIODevice::bytesAvailable() == 0;
}

qint64 OneShotUpload::readData(char* data, qint64 maxSize) {
    const qint64 n = std::min(maxSize, body_.size() - position_);
    if (n <= 0)
        return -1;  // end of the body
    std::memcpy(data, body_.constData() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}
