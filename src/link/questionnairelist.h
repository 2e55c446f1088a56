#pragma once

#include "platform/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// One questionnaire the practice offers for the current patient.
struct QuestionnaireListEntry {
    QString lfdfragebogen;  // as delivered, leading blanks included
    QString bezeichnung;
    bool answers = false;  // the patient has answered it before
    QString anamDatum;     // date of the earlier answers, "dd.MM.yyyy"; empty without
    QDate date;            // the same date, for sorting
    // "antwortvorhanden" as delivered, trimmed: the date at its start, maybe more after it.
    QString answersStamp;

    // The button's name and caption: number, " - ", title.
    QString name() const { return lfdfragebogen + QStringLiteral(" - ") + bezeichnung; }
};

// Orders the list of answered questionnaires: the later date first.
struct MyButtonComparer {
    // Negative when `left` comes first, that is when its date is later.
    static int Compare(const QuestionnaireListEntry& left, const QuestionnaireListEntry& right);
    bool operator()(const QuestionnaireListEntry& left, const QuestionnaireListEntry& right) const {
        return Compare(left, right) < 0;
    }
};

// The questionnaire list answer, read completely before any button is made.
struct QuestionnaireList {
    QList<QuestionnaireListEntry> entries;  // in the practice server's order

    // Error 2 of the list command: the practice has prepared no questionnaire for the patient.
    static bool NoQuestionnairePrepared(const std::optional<nlohmann::ordered_json>& answer);
    // The message table key and the German text for that case.
    static constexpr const char* kNoQuestionnaireKey = "noAnamnesebogen";
    static constexpr const char* kNoQuestionnaireText =
        "Rufen Sie zuerst einen Anamnesebogen im Korvi-System auf.";

    // The entries of an answer that the error classification passed: its first member that
    // is an array. An entry without a questionnaire number, without a title or with an
    // earlier-answer date that is no date is skipped and logged; the others are all kept. An answer
    // without such a member fails with `unknownErrorText`.
    static Result<QuestionnaireList> Read(const nlohmann::ordered_json& answer,
                                          const QString& unknownErrorText);

    // At least one entry has earlier answers (the Selection with earlier answers is shown).
    bool Antwortvorhanden() const;
    // The entries with earlier answers, newest first.
    QList<QuestionnaireListEntry> AnsweredNewestFirst() const;
};

// The take-over question for earlier answers of the given display date. `pattern` holds "%1"
// where the date goes.
QString TakeOverQuestion(const QString& anamDatum,
                         const QString& pattern = QStringLiteral(
                             "Möchten Sie die Antworten des letzten Anamnesebogens vom %1 "
                             "übernehmen?"));
