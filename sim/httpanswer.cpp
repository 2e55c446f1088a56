/*
 * Holds one HTTP answer and writes it out as bytes. A dropped answer only has its flag set, and
 * toWire does not look at it, so the caller must test `drop` before writing.
 */
#include "sim/httpanswer.h"

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        // Other codes still get a well-formed status line, such as "500 Status".
        default:
            return "Status";
    }
}

}  // namespace

HttpAnswer HttpAnswer::json(const nlohmann::ordered_json& value, int status) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = QByteArray::fromStdString(value.dump());
    return answer;
}

HttpAnswer HttpAnswer::dropped() {
    HttpAnswer answer;
    answer.drop = true;
    return answer;
}

QByteArray HttpAnswer::toWire() const {
    // Content-Type and Content-Length are written here, so `headers` should not hold them again.
    // The length counts bytes: an "ü" in the JSON body adds two.
    QByteArray wire =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n";
    for (const auto& [name, value] : headers) {
        wire += name + ": " + value + "\r\n";
    }
    return wire + "\r\n" + body;
}
