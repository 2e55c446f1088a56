#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <nlohmann/json.hpp>

// One HTTP answer of the sim, or none at all: a dropped connection is closed unanswered.
struct HttpAnswer {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool drop = false;

    static HttpAnswer json(const nlohmann::ordered_json& value, int status = 200);
    static HttpAnswer dropped();
    // The bytes on the wire: status line, headers with Content-Type and Content-Length, body.
    QByteArray toWire() const;
};
