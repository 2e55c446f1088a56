/*
 * Checks SimDatabase through its public methods: what a new database is seeded with, where
 * questionnaire documents come from, which questionnaires a patient is offered, and how
 * submissions change the latest answers. Apart from the unwritable-location case, the tests get
 * their database from the fixture's open(), then write only through addGeneratedPatients() and
 * storeSubmission(). Expected values such as patient 1001, tenant 12 or 79 entries are tied to the
 * seeded data and the questionnaire fixtures, so a change to either must be matched here.
 */
#include "sim/simdatabase.h"
#include "support/tempdir.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, because it is joined to the literal after it at
// compile time.
const QString kFixtures = QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires");

class SimDatabaseTest : public TempDirTest {
protected:
    // Uses the same file name on every call, so a second call within one test reopens the data the
    // first one left. A failure is recorded here and returned as null, which is why callers assert
    // the pointer before using it.
    std::unique_ptr<SimDatabase> open(const QString& questionnaires = kFixtures) {
        Result<std::unique_ptr<SimDatabase>> db =
            SimDatabase::open(path(QStringLiteral("sim.db")), questionnaires);
        EXPECT_TRUE(db.isOk()) << qPrintable(db.error());
        return db.isOk() ? std::move(db).value() : nullptr;
    }

    // A missing document counts as 0 entries, so a comparison with an expected count fails instead
    // of dereferencing an empty optional.
    static size_t entryCount(const std::optional<QString>& document) {
        if (!document) {
            return 0;
        }
        // The parsed value is not const, so a document without "result" gets a null there, whose
        // size is 0. Text that is not JSON throws and fails the test.
        return nlohmann::ordered_json::parse(document->toStdString())["result"].size();
    }
};

TEST_F(SimDatabaseTest, NewDatabaseHoldsTheDemoPractice) {
    auto db = open();
    ASSERT_TRUE(db);
    const QList<TenantRow> tenants = db->tenants();
    ASSERT_EQ(tenants.size(), 2);
    // The two tenants must differ in both flags, so that each setting can be tried on and off with
    // the demo data.
    EXPECT_NE(tenants[0].archivieren, tenants[1].archivieren);
    EXPECT_NE(tenants[0].pdfspeichern, tenants[1].pdfspeichern);
    EXPECT_FALSE(tenants[0].logo.isEmpty());
    EXPECT_TRUE(tenants[0].briefkopf.contains(QLatin1Char('\n')));
    EXPECT_EQ(db->practiceSetting(QStringLiteral("color")), QStringLiteral("#2A7F9E"));
    EXPECT_TRUE(db->passwordHash(QStringLiteral("empfang")).has_value());
    // User names are matched with case: "empfang" has a hash, "Empfang" has none.
    EXPECT_FALSE(db->passwordHash(QStringLiteral("Empfang")).has_value());

    const QList<PatientRow> patients = db->patients();
    EXPECT_GE(patients.size(), 20);
    const std::optional<PatientRow> boessmann = db->patient(1004);
    ASSERT_TRUE(boessmann.has_value());
    // The umlauts and the ß show that text comes back from the database with its encoding intact.
    EXPECT_EQ(boessmann->patname, QStringLiteral("Bößmann"));
    EXPECT_EQ(boessmann->patvorname, QStringLiteral("Änne"));
}

TEST_F(SimDatabaseTest, DocumentsComeFromTheFixturesWithoutPracticeTexts) {
    auto db = open();
    ASSERT_TRUE(db);
    EXPECT_EQ(entryCount(db->document(1)), 79u);
    EXPECT_EQ(entryCount(db->document(2)), 17u);
    const auto stored = nlohmann::ordered_json::parse(db->document(1)->toStdString());
    EXPECT_FALSE(stored.contains("einleitung"));
    EXPECT_FALSE(stored.contains("logo"));
    EXPECT_EQ(stored["threestate"], "j");
    // Numbers 1 and 3 share one text. The count of 79 above rules out that they are equal only
    // because both are missing.
    EXPECT_EQ(db->document(3), db->document(1));
    EXPECT_FALSE(db->document(99).has_value());
}

TEST_F(SimDatabaseTest, MissingQuestionnaireFilesGetTheStandInDocument) {
    // A questionnaire folder that does not exist must not stop the database from opening;
    // documents 1 and 2 then hold the same non-empty text.
    auto db = open(path(QStringLiteral("nowhere")));
    ASSERT_TRUE(db);
    EXPECT_GT(entryCount(db->document(1)), 0u);
    EXPECT_EQ(db->document(1), db->document(2));
}

TEST_F(SimDatabaseTest, QuestionnaireListFollowsAssignmentTenantAndEarlierAnswers) {
    auto db = open();
    ASSERT_TRUE(db);
    const QList<QuestionnaireListRow> mueller = db->questionnairesFor(1001, 1);
    ASSERT_EQ(mueller.size(), 2);
    EXPECT_EQ(mueller[0].lfdfragebogen, 1);
    EXPECT_EQ(mueller[0].lastAnswers, QStringLiteral("20250114093000"));
    // An assigned questionnaire without earlier answers is still listed, with an empty timestamp.
    // QString() compares equal to any empty string, null or not.
    EXPECT_EQ(mueller[1].lastAnswers, QString());
    // The second argument narrows the list: patient 1001 has two questionnaires under tenant 1 but
    // one under tenant 12.
    EXPECT_EQ(db->questionnairesFor(1001, 12).size(), 1);
    EXPECT_TRUE(db->questionnairesFor(1019, 1).isEmpty());
    EXPECT_TRUE(db->isPrepared(1004, 12, 2));
    EXPECT_FALSE(db->isPrepared(1004, 12, 1));
    // Answer keys are padded with spaces to three characters, so 19 is looked up as " 19"; an
    // unpadded key would not match.
    EXPECT_EQ(db->latestAnswers(1001, 1).value(QStringLiteral(" 19")),
              QStringLiteral("Penicillin"));
}

TEST_F(SimDatabaseTest, GeneratedPatientsEachHaveOneUnansweredQuestionnaire) {
    auto db = open();
    ASSERT_TRUE(db);
    // Counting first keeps the test independent of how many demo patients are seeded.
    const qsizetype demoPatients = db->patients().size();
    ASSERT_TRUE(db->addGeneratedPatients(3).isOk());
    EXPECT_EQ(db->patients().size(), demoPatients + 3);
    // Generated numbers run without gaps from kFirstGeneratedPatient: for 3 patients, offsets 0 to
    // 2 exist and offset 3 does not.
    for (int patnr = SimDatabase::kFirstGeneratedPatient;
         patnr < SimDatabase::kFirstGeneratedPatient + 3; ++patnr) {
        const std::optional<PatientRow> patient = db->patient(patnr);
        ASSERT_TRUE(patient.has_value()) << patnr;
        EXPECT_FALSE(patient->patname.isEmpty());
        EXPECT_EQ(patient->gebdatum.size(), 8);
        const QList<QuestionnaireListRow> offered = db->questionnairesFor(patnr, 1);
        ASSERT_EQ(offered.size(), 1) << patnr;
        EXPECT_EQ(offered[0].lfdfragebogen, 1);
        EXPECT_TRUE(offered[0].lastAnswers.isEmpty());
    }
    EXPECT_FALSE(db->patient(SimDatabase::kFirstGeneratedPatient + 3).has_value());
}

// A restarted sim is given its options again: the patients it made stay as they were.
TEST_F(SimDatabaseTest, GeneratingPatientsAgainKeepsThoseThereAndAddsTheRest) {
    auto db = open();
    ASSERT_TRUE(db);
    const qsizetype demoPatients = db->patients().size();
    ASSERT_TRUE(db->addGeneratedPatients(2).isOk());
    // An answer stored for the first generated patient acts as a marker: if a later call recreated
    // that patient, lastAnswers would be empty again.
    ReceivedAnswers answers;
    answers.patnr = SimDatabase::kFirstGeneratedPatient;
    answers.lfdfragebogen = 1;
    answers.mdid = 1;
    answers.username = QStringLiteral("empfang");
    answers.payload = QStringLiteral("{}");
    ASSERT_TRUE(db->storeSubmission(answers).isOk());
    // The argument is a total, not an increment: 2 followed by 4 leaves 4 generated patients, not
    // 6, and the 0 after it removes none.
    ASSERT_TRUE(db->addGeneratedPatients(4).isOk());
    ASSERT_TRUE(db->addGeneratedPatients(0).isOk());
    EXPECT_EQ(db->patients().size(), demoPatients + 4);
    EXPECT_EQ(db->questionnairesFor(SimDatabase::kFirstGeneratedPatient, 1).size(), 1);
    EXPECT_FALSE(
        db->questionnairesFor(SimDatabase::kFirstGeneratedPatient, 1)[0].lastAnswers.isEmpty());
    EXPECT_EQ(db->questionnairesFor(SimDatabase::kFirstGeneratedPatient + 3, 1).size(), 1);
}

TEST_F(SimDatabaseTest, DemoPatientsCoverTheSelectionCases) {
    auto db = open();
    ASSERT_TRUE(db);
    QStringList dates;
    for (const QuestionnaireListRow& row : db->questionnairesFor(1002, 1)) {
        // Joining number and timestamp lets one list comparison check order, selection and dates
        // together; an unanswered questionnaire shows as "2:".
        dates << QString::number(row.lfdfragebogen) + QLatin1Char(':') + row.lastAnswers;
    }
    EXPECT_EQ(dates,
              QStringList({"1:20170501084500", "2:", "3:20190211102000", "4:20180730140500"}));
    EXPECT_EQ(db->questionnairesFor(1010, 1)[0].lastAnswers, QStringLiteral("20180923110000"));
    EXPECT_EQ(db->latestAnswers(1002, 3).value(QStringLiteral(" 19")), QStringLiteral("Pollen"));
    EXPECT_TRUE(db->questionnairesFor(1020, 1).isEmpty());
    int meyers = 0;
    for (const PatientRow& patient : db->patients()) {
        if (patient.patname == QLatin1String("Meyer")) {
            ++meyers;
            // Parsing the birth date also rejects impossible days such as 31 February, which a
            // length check would let through.
            EXPECT_TRUE(QDate::fromString(patient.gebdatum, QStringLiteral("yyyyMMdd")).isValid())
                << qPrintable(patient.gebdatum);
            EXPECT_TRUE(db->isPrepared(patient.patnr, 1, 1));
        }
    }
    EXPECT_GT(meyers, 50);
}

TEST_F(SimDatabaseTest, StoredAnswersSurviveReopeningAndBecomeTheLatest) {
    // Declared outside the block, whose end closes the first database before the file is opened
    // again.
    qsizetype patientCount = 0;
    {
        auto db = open();
        ASSERT_TRUE(db);
        // The initialisers are positional, so reordering the fields of ReceivedAnswers could swap
        // the integers without a compile error.
        ReceivedAnswers received{
            1001, 1, 1, QStringLiteral("empfang"), QStringLiteral("iVBOR"), QStringLiteral("{}"),
            {}};
        // Covers three kinds of answer: text with quotes, no value at all, and an empty string.
        received.answers = {{QStringLiteral(" 19"), QStringLiteral("Latex \"Handschuhe\"")},
                            {QStringLiteral("  2"), std::nullopt},
                            {QStringLiteral("999"), QString()}};
        ASSERT_TRUE(db->storeSubmission(received).isOk());
        patientCount = db->patients().size();
    }
    auto db = open();
    ASSERT_TRUE(db);
    const QHash<QString, QString> latest = db->latestAnswers(1001, 1);
    EXPECT_EQ(latest.value(QStringLiteral(" 19")), QStringLiteral("Latex \"Handschuhe\""));
    // An empty string counts as an answer and keeps its key, while std::nullopt leaves the key out
    // of the result.
    EXPECT_TRUE(latest.contains(QStringLiteral("999")));
    EXPECT_FALSE(latest.contains(QStringLiteral("  2")));
    // The earlier visit's answers are not mixed in.
    EXPECT_FALSE(latest.contains(QStringLiteral("  4")));
    // Opening an existing file must not seed the demo patients a second time.
    EXPECT_EQ(db->patients().size(), patientCount);
}

TEST_F(SimDatabaseTest, AnswersForAnUnknownPatientAreRefusedWhole) {
    auto db = open();
    ASSERT_TRUE(db);
    ReceivedAnswers received{4711,
                             1,
                             1,
                             QStringLiteral("empfang"),
                             std::nullopt,
                             QStringLiteral("{}"),
                             {{QStringLiteral("  1"), QStringLiteral("j")}}};
    // The submission carries one answer, so a partial store that kept answers but rejected the
    // patient would show up in latestAnswers().
    EXPECT_FALSE(db->storeSubmission(received).isOk());
    EXPECT_TRUE(db->latestAnswers(4711, 1).isEmpty());
}

TEST_F(SimDatabaseTest, UnwritableLocationFailsWithAMessage) {
    const Result<std::unique_ptr<SimDatabase>> db =
        SimDatabase::open(path(QStringLiteral("missing/folder/sim.db")), kFixtures);
    EXPECT_FALSE(db.isOk());
    EXPECT_FALSE(db.error().isEmpty());
}

}  // namespace
