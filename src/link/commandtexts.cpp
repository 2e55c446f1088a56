/*
 * Builds each command as a name, a question mark and name=value pairs joined by &. String values
 * pass through encodeValue, so that a typed & or = cannot begin another pair; setFragebogenData is
 * the exception and appends its JSON as it stands. participantLookupBody returns a JSON body
 * instead of a command line.
 */
#include "link/commandtexts.h"

#include <nlohmann/json.hpp>

namespace CommandTexts {

QString encodeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            // The percent sign must be encoded too: a typed %26 becomes %2526 and decodes to what
            // was typed, where an untouched %26 would decode to &.
            case '%':
            case '&':
            case '=':
            case '+':
            case '#':
            case '?':
                // Two hex digits are enough, as the listed characters are all ASCII. The upper
                // case matters for +, which is 2b in hex and becomes %2B, so a+b&c turns into
                // a%2Bb%26c.
                out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString startSession(const QString& trelvoId) {
    return QStringLiteral("startsession?tdnumber=") + encodeValue(trelvoId);
}

QString login(const QString& sessionId, const QString& user, const QString& password) {
    return QStringLiteral("login?sessionid=") + encodeValue(sessionId) + QStringLiteral("&user=") +
           encodeValue(user) + QStringLiteral("&password=") + encodeValue(password);
}

QString searchFragebogen(const QString& sessionId, const QString& patnr, const QString& mdid) {
    return QStringLiteral("searchfragebogen?sessionId=") + encodeValue(sessionId) +
           QStringLiteral("&patnr=") + encodeValue(patnr) +
           QStringLiteral("&fragebogenart=a&mdid=") + encodeValue(mdid);
}

QString getFragebogenData(const QString& sessionId, const QString& patnr,
                          const QString& lfdfragebogen, const QString& mdid) {
    return QStringLiteral("getfragebogendata?sessionId=") + encodeValue(sessionId) +
           QStringLiteral("&patnr=") + encodeValue(patnr) +
           QStringLiteral("&fragebogenart=a&lfdfragebogen=") + encodeValue(lfdfragebogen) +
           QStringLiteral("&mdid=") + encodeValue(mdid);
}

QString setFragebogenData(const QString& payloadJson) {
    // Not passed through encodeValue, so a percent sign or & within the JSON goes out unchanged.
    return QStringLiteral("setfragebogendata?") + payloadJson;
}

QString searchPat(const QString& sessionId, const QString& patname, const QString& patvorname,
                  int maxcount, int offset) {
    return QStringLiteral("searchpat?sessionId=") + encodeValue(sessionId) +
           QStringLiteral("&patname=") + encodeValue(patname) + QStringLiteral("&patvorname=") +
           encodeValue(patvorname) + QStringLiteral("&maxcount=") + QString::number(maxcount) +
           QStringLiteral("&offset=") + QString::number(offset);
}

QByteArray participantLookupBody(const QString& trelvoId) {
    // The number is sent as a string, so 12345 gives ["12345"] and leading zeros survive. array()
    // is named explicitly because braces around a single value can also be read as that value
    // alone.
    const nlohmann::ordered_json body = nlohmann::ordered_json::array({trelvoId.toStdString()});
    return QByteArray::fromStdString(body.dump());
}

}  // namespace CommandTexts
