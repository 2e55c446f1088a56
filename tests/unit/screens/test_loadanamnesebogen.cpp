/*
 * Clicks a button that carries a LoadAnamnesebogen and checks that loadRequested hands out the
 * questionnaire number, the answers flag and the date that were set on it. One round has no
 * earlier answers, the other has them together with their date.
 */
#include "screens/staffflow/loadanamnesebogen.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {
// Holds copies of the three fields, taken while the signal is being handled.
struct Request {
    QString lfdfragebogen;
    bool answers = false;
    QString anamDatum;
};
}  // namespace

// The button asks for its questionnaire; the selection that made it decides what follows.
TEST(LoadAnamnesebogen, AClickRequestsThisQuestionnaireWithItsEarlierAnswers) {
    const struct {
        const char* lfdfragebogen;
        bool answers;
        const char* anamDatum;
    } cases[] = {{"12", false, ""}, {"7", true, "03.01.2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lfdfragebogen);
        // Button, behaviour and list are made anew in each round, so one click has to give exactly
        // one request.
        QPushButton button;
        auto* behaviour = new LoadAnamnesebogen(&button);
        behaviour->lfdfragebogen = QString::fromLatin1(c.lfdfragebogen);
        behaviour->answers = c.answers;
        behaviour->anamDatum = QString::fromLatin1(c.anamDatum);
        std::vector<Request> requested;
        QObject::connect(
            behaviour, &LoadAnamnesebogen::loadRequested,
            [&requested](const LoadAnamnesebogen& chosen) {
                requested.push_back({chosen.lfdfragebogen, chosen.answers, chosen.anamDatum});
            });
        button.click();
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0].lfdfragebogen, c.lfdfragebogen);
        EXPECT_EQ(requested[0].answers, c.answers);
        EXPECT_EQ(requested[0].anamDatum, c.anamDatum);
    }
}
