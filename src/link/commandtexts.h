#pragma once

#include <QByteArray>
#include <QString>

// The plain texts of the practice server's commands, before encryption. Values are inserted
// as typed, except for the characters that would change the command's structure, which are
// percent-encoded (the practice server decodes them).
namespace CommandTexts {

QString encodeValue(const QString& value);

QString startSession(const QString& trelvoId);
QString login(const QString& sessionId, const QString& user, const QString& password);
QString searchFragebogen(const QString& sessionId, const QString& patnr, const QString& mdid);
QString getFragebogenData(const QString& sessionId, const QString& patnr,
                          const QString& lfdfragebogen, const QString& mdid);
QString setFragebogenData(const QString& payloadJson);
QString searchPat(const QString& sessionId, const QString& patname, const QString& patvorname,
                  int maxcount, int offset);

// Body of the participant lookup: a JSON array holding the client number as its only string.
QByteArray participantLookupBody(const QString& trelvoId);

}  // namespace CommandTexts
