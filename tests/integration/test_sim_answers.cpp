// A whole questionnaire round against practice-sim: what is sent is what the database keeps.
#include "link/commandtexts.h"
#include "sim/simprocess.h"
#include "test_sim_client.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

const QString kClientNumber = QStringLiteral("93000001");

// Reads the sim's database beside the running sim.
class DatabaseReader {
public:
    // Qt keeps connections in a registry shared by the whole process, so a random name keeps
    // readers apart. The connection is read-only, and that option has to be set before open to
    // take effect.
    explicit DatabaseReader(const QString& path) : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    ~DatabaseReader() {
        // The handle is a temporary that is gone before removeDatabase runs; Qt warns about a
        // connection that is still in use when it is removed.
        QSqlDatabase::database(name_).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // Binds the values to the question marks in order and copies out each row with as many columns
    // as the statement selects. A statement that fails gives an empty list, just like one without
    // hits, so callers check the size before they index.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(QSqlDatabase::database(name_));
        query.prepare(sql);
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        QList<QVariantList> result;
        if (!query.exec()) {
            return result;
        }
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i) {
                row << query.value(i);
            }
            result << row;
        }
        return result;
    }

private:
    QString name_;
};

// Builds one set of answers with the cases that are easily damaged on the way: quotes, an
// ampersand, a percent sign, umlauts, and an entry without any "antwort". The questionnaire and
// tenant numbers carry a leading blank, and the test expects both to be stored as the number 1.
Json answersPayload(const QString& session) {
    Json payload;
    payload["sessionid"] = session.toStdString();
    payload["patnr"] = "1003";
    payload["fragebogenart"] = "a";
    payload["lfdfragebogen"] = " 1";
    payload["unterschrift"] = "iVBORw0KGgoAAAANSUhEUg==";
    payload["data"] = Json::array({
        {{"lfdfragebogenentry", "999"}, {"antwort", "j"}},
        {{"lfdfragebogenentry", "  4"}, {"antwort", "Ibuprofen 400 & \"Aspirin\" 100%"}},
        {{"lfdfragebogenentry", "  8"}},
        {{"lfdfragebogenentry", "933"}, {"antwort", "20240611"}},
        {{"lfdfragebogenentry", " 19"}, {"antwort", "Gräser, Hausstaub"}},
    });
    payload["mdid"] = " 1";
    return payload;
}

TEST(SimAnswers, SentAnswersAreStoredWithTimePatientAndSignatureAndSurviveARestart) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << qPrintable(sim.errorText());
    SimTestClient app(sim.baseUrl(), SimProcess::caFile());
    const QString session =
        app.startLoggedInSession(kClientNumber, QStringLiteral("empfang"), QStringLiteral("demo"));
    ASSERT_FALSE(session.isEmpty());

    const auto hits = app.command(CommandTexts::searchPat(session, QStringLiteral("Schäfer"),
                                                          QStringLiteral("Jürgen"), 50, 0));
    ASSERT_TRUE(hits.has_value());
    // Exactly one hit is required before it is indexed, and it must be the patient whose answers
    // are sent below.
    ASSERT_EQ((*hits)["result"].size(), 1u);
    EXPECT_EQ((*hits)["result"][0]["patnr"], "1003");
    const auto list = app.command(
        CommandTexts::searchFragebogen(session, QStringLiteral("1003"), QStringLiteral(" 1")));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ((*list)["error"], 0);
    const auto document = app.command(CommandTexts::getFragebogenData(
        session, QStringLiteral("1003"), QStringLiteral(" 1"), QStringLiteral(" 1")));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ((*document)["error"], 0);

    const Json payload = answersPayload(session);
    const auto sent =
        app.command(CommandTexts::setFragebogenData(QString::fromStdString(payload.dump(4))));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ((*sent)["error"], 0);

    {
        // The block ends the reader before the sim is stopped, so the test holds no connection to
        // the database during the restart.
        DatabaseReader db(sim.databasePath());
        const auto submissions = db.rows(QStringLiteral(
            "SELECT id, patnr, lfdfragebogen, mdid, username, signature, received_at FROM "
            "submission WHERE patnr = 1003"));
        ASSERT_EQ(submissions.size(), 1);
        const QVariantList& row = submissions[0];
        EXPECT_EQ(row[1].toInt(), 1003);
        EXPECT_EQ(row[2].toInt(), 1);
        EXPECT_EQ(row[3].toInt(), 1);
        EXPECT_EQ(row[4].toString(), QStringLiteral("empfang"));
        EXPECT_EQ(row[5].toString(), QStringLiteral("iVBORw0KGgoAAAANSUhEUg=="));
        EXPECT_FALSE(row[6].toString().isEmpty());
        // Sorting by position restores the order of the payload's "data" array, so index 1 is
        // entry "  4", index 2 is "  8" and index 4 is " 19".
        const auto answers = db.rows(
            QStringLiteral("SELECT lfdfragebogenentry, antwort FROM answer WHERE submission_id "
                           "= ? ORDER BY position"),
            {row[0]});
        ASSERT_EQ(answers.size(), 5);
        EXPECT_EQ(answers[1][1].toString(), QStringLiteral("Ibuprofen 400 & \"Aspirin\" 100%"));
        // Entry "  8" was sent without an answer and must be kept as NULL, which differs from an
        // empty text.
        EXPECT_TRUE(answers[2][1].isNull());
        EXPECT_EQ(answers[4][1].toString(), QStringLiteral("Gräser, Hausstaub"));
    }

    sim.stop();
    ASSERT_TRUE(sim.start()) << qPrintable(sim.errorText());
    // A new client reads the address again and opens its own session, so what is found afterwards
    // can come only from what the sim kept on disk.
    SimTestClient later(sim.baseUrl(), SimProcess::caFile());
    const QString next = later.startLoggedInSession(kClientNumber, QStringLiteral("empfang"),
                                                    QStringLiteral("demo"));
    ASSERT_FALSE(next.isEmpty());
    const auto again = later.command(CommandTexts::getFragebogenData(
        next, QStringLiteral("1003"), QStringLiteral(" 1"), QStringLiteral(" 1")));
    ASSERT_TRUE(again.has_value());
    // Without this flag the test would pass if the entry were absent from the result, as the
    // comparison in the loop would simply not run.
    bool found = false;
    for (const Json& entry : (*again)["result"]) {
        if (entry["lfdfragebogenentry"] == "  4") {
            EXPECT_EQ(entry["antwort"], "Ibuprofen 400 & \"Aspirin\" 100%");
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// Sends a signature of 480,000 characters, 40,000 pieces of 11 fixed characters and one digit, to
// show that a large body is neither cut nor altered. The digit runs from 0 to 9 and starts over,
// so a lost or swapped piece changes the text and not just its length.
TEST(SimAnswers, LargeSignatureArrivesWhole) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << qPrintable(sim.errorText());
    SimTestClient app(sim.baseUrl(), SimProcess::caFile());
    const QString session =
        app.startLoggedInSession(kClientNumber, QStringLiteral("empfang"), QStringLiteral("demo"));
    ASSERT_FALSE(session.isEmpty());
    Json payload = answersPayload(session);
    std::string signature;
    for (int i = 0; i < 40000; ++i) {
        signature += "iVBORw0KGgo" + std::to_string(i % 10);
    }
    // Replaces the short signature from answersPayload; the rest of the payload stays the same.
    payload["unterschrift"] = signature;
    const auto sent =
        app.command(CommandTexts::setFragebogenData(QString::fromStdString(payload.dump(4))));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ((*sent)["error"], 0);
    DatabaseReader db(sim.databasePath());
    const auto rows =
        db.rows(QStringLiteral("SELECT signature FROM submission WHERE patnr = 1003"));
    // One row is expected because this test sends once; the stored text is then compared in full.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString().toStdString(), signature);
}

}  // namespace
