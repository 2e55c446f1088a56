/*
 * Turns the contents of a SimDatabase into compact JSON lines, stored submissions first and send
 * attempts after them. LinesOf checks the path and opens the database, then hands it to Lines,
 * which formats the rows through the helpers in the unnamed namespace. A signature that does not
 * decode or a payload that does not parse still yields its line. ordered_json keeps members in the
 * order they are written here, so the layout of a line is stable.
 */
#include "sim/simdump.h"

#include "platform/json.h"
#include "sim/simdatabase.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtEndian>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// The signature as the practice would see it: a PNG with its pixel size, or not one.
ordered_json SignatureInfo(const QString& base64) {
    // Decoding is strict: a character outside the base64 alphabet makes the result false instead
    // of being skipped, and the info then reads png false, bytes 0.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& png = *decoded;
    static constexpr char kMagic[] = "\x89PNG\r\n\x1a\n";
    // A PNG has 8 signature bytes, then the length and type of its first chunk, 4 bytes each, so
    // "IHDR" sits at 12, the width at 16 and the height at 20. The reads below end at byte 24,
    // hence the minimum size.
    const bool isPng = decoded && png.size() >= 24 && png.startsWith(QByteArray(kMagic, 8)) &&
                       png.mid(12, 4) == "IHDR";
    ordered_json info{{"png", isPng}, {"bytes", decoded ? png.size() : 0}};
    if (isPng) {
        info["width"] = qFromBigEndian<quint32>(png.constData() + 16);
        info["height"] = qFromBigEndian<quint32>(png.constData() + 20);
    }
    return info;
}

// The payload as received, its signature image shortened to its length.
ordered_json ReadablePayload(const QString& text) {
    Result<Json::Value> parsed = Json::parse(text);
    // Text that is not a JSON object is kept whole as a JSON string, so the dump still shows what
    // arrived.
    if (!parsed || !parsed.value().is_object()) {
        return text.toStdString();
    }
    ordered_json payload = std::move(parsed).value();
    // The type test comes first because get<std::string>() throws on another type. A signature of
    // 4000 characters becomes "(4000 characters)".
    if (payload.contains("unterschrift") && payload["unterschrift"].is_string()) {
        payload["unterschrift"] =
            "(" + std::to_string(payload["unterschrift"].get<std::string>().size()) +
            " characters)";
    }
    return payload;
}

template <typename T>
ordered_json OrNull(const std::optional<T>& value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

}  // namespace

namespace SimDump {

QStringList Lines(SimDatabase& database) {
    QStringList lines;
    for (const SubmissionRow& row : database.submissions()) {
        ordered_json line{{"submission", row.id},
                          {"received_at", row.receivedAt.toStdString()},
                          {"patnr", row.patnr},
                          {"patient", row.patient.toStdString()},
                          {"mdid", row.mdid},
                          {"tenant", row.tenant.toStdString()},
                          {"lfdfragebogen", row.lfdfragebogen},
                          {"questionnaire", row.questionnaire.toStdString()},
                          {"username", row.username.toStdString()},
                          {"answers", row.answers}};
        line["signature"] = row.signature ? SignatureInfo(*row.signature) : ordered_json(nullptr);
        line["payload"] = ReadablePayload(row.payload);
        lines.append(Json::dumpCompact(line));
    }
    for (const SendAttemptRow& row : database.sendAttempts()) {
        const ordered_json line{{"attempt", row.id},
                                {"received_at", row.receivedAt.toStdString()},
                                {"fault", row.fault.toStdString()},
                                {"error", OrNull(row.error)},
                                {"submission", OrNull(row.submission)}};
        lines.append(Json::dumpCompact(line));
    }
    return lines;
}

Result<QStringList> LinesOf(const QString& path) {
    // Opening a missing path would create a database with demo data there, so a mistyped name has
    // to be caught before open().
    if (!QFileInfo::exists(path)) {
        return Result<QStringList>::fail(QStringLiteral("no database at ") + path);
    }
    Result<std::unique_ptr<SimDatabase>> database = SimDatabase::open(path, QString());
    if (!database) {
        return Result<QStringList>::fail(database.error());
    }
    return Result<QStringList>::ok(Lines(*database.value()));
}

}  // namespace SimDump
