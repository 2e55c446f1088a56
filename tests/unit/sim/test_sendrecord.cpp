/*
 * Follows a simulated send fault from where it is set to where it is recorded. FaultSwitches takes
 * faults as JSON or from the command line and hands them out send by send. SimDatabase then stores
 * submissions and send attempts in a file, and SimDump turns that file into one JSON text per
 * line. The database has to be written before the dump is read, and the dump tests depend on the
 * order of those lines.
 */
#include "sim/faultswitches.h"
#include "sim/simdatabase.h"
#include "sim/simdump.h"
#include "sim/simoptions.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QImage>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

const QString kFixtures = QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires");

// Encodes a real white image, because the dump test expects the width and height to be read back
// from the signature. QBuffer writes into the byte array it points to, so the array is declared
// first and outlives it.
QString PngBase64(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

TEST(SendFault, HitsTheNextSendOnceUnlessToldOtherwise) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(ordered_json{{"send", "drop-after"}}).isOk());
    EXPECT_EQ(faults.toJson()["send"], "drop-after");
    // Taking a fault uses it up: without sendTimes it covers one send, and with sendTimes 2 the
    // third call gives None again.
    EXPECT_EQ(faults.takeSendFault(), FaultSwitches::Send::DropAfter);
    EXPECT_EQ(faults.takeSendFault(), FaultSwitches::Send::None);

    ASSERT_TRUE(faults.apply(ordered_json{{"send", "error6"}, {"sendTimes", 2}}).isOk());
    EXPECT_EQ(faults.takeSendFault(), FaultSwitches::Send::Error6);
    EXPECT_EQ(faults.takeSendFault(), FaultSwitches::Send::Error6);
    EXPECT_EQ(faults.takeSendFault(), FaultSwitches::Send::None);

    EXPECT_FALSE(faults.apply(ordered_json{{"send", "error7"}}).isOk());
    // A refused value must leave no fault armed for the next send.
    EXPECT_EQ(faults.send, FaultSwitches::Send::None);
}

TEST(SendFault, IsSetFromTheCommandLineAndTheDumpNeedsNoServerOptions) {
    const Result<SimOptions> options = SimOptions::parse(
        {"practice-sim", "--db", "x.db", "--send-fault", "drop-before", "--send-fault-times", "3"});
    ASSERT_TRUE(options.isOk()) << options.error().toStdString();
    EXPECT_EQ(options->faults.send, FaultSwitches::Send::DropBefore);
    EXPECT_EQ(options->faults.sendTimes, 3);
    EXPECT_FALSE(SimOptions::parse({"practice-sim", "--db", "x.db", "--send-fault", "x"}).isOk());

    // The dump form is accepted without --db, which the server calls above pass.
    const Result<SimOptions> dump = SimOptions::parse({"practice-sim", "--dump", "y.db"});
    ASSERT_TRUE(dump.isOk()) << dump.error().toStdString();
    EXPECT_EQ(dump->dumpPath, "y.db");
}

class SendRecordTest : public TempDirTest {};

TEST_F(SendRecordTest, TheDumpShowsEachStoredSetOfAnswersAndEachAttempt) {
    const QString file = path(QStringLiteral("sim.db"));
    {
        // The inner block destroys the database object before the dump opens the same file.
        auto db = SimDatabase::open(file, kFixtures);
        ASSERT_TRUE(db.isOk()) << db.error().toStdString();
        const QString signature = PngBase64(120, 40);
        // The two raw strings are joined by the compiler before arg() runs, so %1 is replaced in
        // the complete JSON text.
        const QString payload =
            QStringLiteral(R"({"sessionid":"s","patnr":"1001","unterschrift":"%1",)"
                           R"("data":[{"lfdfragebogenentry":"  1","antwort":"j"}]})")
                .arg(signature);
        const Result<qint64> stored = db.value()->storeSubmission(
            {1001, 1, 1, "empfang", signature, payload, {{"  1", QStringLiteral("j")}}});
        ASSERT_TRUE(stored.isOk());
        // The optional arguments are the error number and the submission id. This attempt has
        // neither, while the next one reports error 0 and points to the stored answers.
        ASSERT_TRUE(db.value()->recordSendAttempt("drop-before", std::nullopt, std::nullopt));
        ASSERT_TRUE(db.value()->recordSendAttempt("drop-after", 0, stored.value()));
    }
    const Result<QStringList> lines = SimDump::LinesOf(file);
    ASSERT_TRUE(lines.isOk()) << lines.error().toStdString();
    // The six earlier visits of the demo data, the new answers, then the two attempts.
    ASSERT_EQ(lines->size(), 9);
    // Lines count from 0: six earlier visits fill 0 to 5, the new answers are 6, and the attempts
    // are 7 and 8 in the order they were recorded.
    const ordered_json received = ordered_json::parse(lines->at(6).toStdString());
    EXPECT_EQ(received["patient"], "Müller, Hans");
    EXPECT_EQ(received["tenant"], "Zahnarztpraxis Dr. Lindner");
    EXPECT_EQ(received["questionnaire"], "Anamnesebogen Erwachsene");
    EXPECT_EQ(received["answers"], 1);
    // The byte count is compared with itself because the size of a PNG depends on the encoder;
    // width and height are fixed by the 120 by 40 image.
    EXPECT_EQ(received["signature"], ordered_json({{"png", true},
                                                   {"bytes", received["signature"]["bytes"]},
                                                   {"width", 120},
                                                   {"height", 40}}));
    EXPECT_EQ(received["payload"]["data"][0]["antwort"], "j");
    // In the dumped payload the signature is described by a text instead of being repeated as
    // base64.
    EXPECT_NE(received["payload"]["unterschrift"].get<std::string>().find("characters"),
              std::string::npos);
    const ordered_json lost = ordered_json::parse(lines->at(8).toStdString());
    EXPECT_EQ(lost["fault"], "drop-after");
    EXPECT_EQ(lost["error"], 0);
    EXPECT_EQ(lost["submission"], received["submission"]);
    EXPECT_EQ(ordered_json::parse(lines->at(7).toStdString())["submission"], nullptr);

    // A database file that does not exist is an error, not an empty list.
    EXPECT_FALSE(SimDump::LinesOf(path(QStringLiteral("none.db"))).isOk());
}
