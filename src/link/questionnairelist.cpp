/*
 * Reads the questionnaire list answer into entries and picks out those with earlier answers. Read
 * finds the list and passes each element to readEntry, which relies on plainMember for the raw
 * texts and on readEarlierAnswers for the date. An entry that breaks the format is dropped and
 * logged without failing the rest. The parsed date later drives the sorting, while the display
 * text and the stamp are kept beside it.
 */
#include "link/questionnairelist.h"

#include "link/logging.h"
#include "platform/softassert.h"

#include <algorithm>

namespace {

// A member as the practice server wrote it, without quotes: strings decoded, numbers as
// written. Missing, null or another type gives none.
std::optional<QString> plainMember(const nlohmann::ordered_json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return QString::fromStdString(found->get<std::string>());
    }
    // Integers only: 12 gives "12", while 12.5 counts as another type and gives none.
    if (found->is_number_integer()) {
        return QString::fromStdString(found->dump());
    }
    return std::nullopt;
}

bool isNumber(const QString& text) {
    // Numbers may arrive with leading blanks, so "  12" passes; an empty text, a blank one and
    // "1a" do not.
    const QString digits = text.trimmed();
    return !digits.isEmpty() &&
           std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

// Fills the earlier-answer fields from "antwortvorhanden"; false when it holds no date.
bool readEarlierAnswers(const nlohmann::ordered_json& entry, QuestionnaireListEntry& out) {
    // No earlier answers is a normal case: a missing, null or blank member returns true and leaves
    // the entry's defaults, with answers false. False is kept for content that cannot be read and
    // makes readEntry drop the entry.
    if (!entry.contains("antwortvorhanden") || entry["antwortvorhanden"].is_null()) {
        return true;
    }
    const std::optional<QString> value = plainMember(entry, "antwortvorhanden");
    if (!value) {
        return false;
    }
    if (value->trimmed().isEmpty()) {
        return true;
    }
    // The date is the value's first eight characters, year, month and day.
    const QString korvi = value->left(8);
    // "20240315" is cut into day 15, month 03 and year 2024 and becomes "15.03.2024".
    const QString display = korvi.mid(6, 2) + u'.' + korvi.mid(4, 2) + u'.' + korvi.left(4);
    const QDate date = QDate::fromString(display, QStringLiteral("dd.MM.yyyy"));
    // Digits alone are not enough: "20240231" passes the first two tests but is no calendar date.
    // The output fields are set only after this point, so a refused value leaves them untouched.
    if (korvi.size() != 8 || !isNumber(korvi) || !date.isValid()) {
        return false;
    }
    out.answers = true;
    out.answersStamp = value->trimmed();
    out.anamDatum = display;
    out.date = date;
    return true;
}

std::optional<QuestionnaireListEntry> readEntry(const nlohmann::ordered_json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> number = plainMember(entry, "lfdfragebogen");
    const std::optional<QString> title = plainMember(entry, "bezeichnung");
    // The number is checked without its blanks but stored with them. An empty title is accepted; a
    // missing one is not.
    if (!number || !isNumber(*number) || !title) {
        return std::nullopt;
    }
    QuestionnaireListEntry read;
    read.lfdfragebogen = *number;
    read.bezeichnung = *title;
    if (!readEarlierAnswers(entry, read)) {
        return std::nullopt;
    }
    return read;
}

}  // namespace

int MyButtonComparer::Compare(const QuestionnaireListEntry& left,
                              const QuestionnaireListEntry& right) {
    if (left.date == right.date) {
        return 0;
    }
    // Reversed on purpose for newest first: 15.03.2024 against 01.02.2023 gives -1.
    return left.date > right.date ? -1 : 1;
}

bool QuestionnaireList::NoQuestionnairePrepared(
    const std::optional<nlohmann::ordered_json>& answer) {
    // The comparison is on the JSON text: the number 2 matches, whereas a string "2" would be
    // written with its quotes and does not.
    return answer && answer->is_object() && answer->contains("error") &&
           (*answer)["error"].dump() == "2";
}

Result<QuestionnaireList> QuestionnaireList::Read(const nlohmann::ordered_json& answer,
                                                  const QString& unknownErrorText) {
    SOFT_ASSERT(!unknownErrorText.isEmpty());
    // The list is the answer's first member; an "error" written before it is passed over.
    const auto found =
        answer.is_object()
            ? std::find_if(answer.begin(), answer.end(),
                           [](const nlohmann::ordered_json& member) { return member.is_array(); })
            : answer.end();
    // Covers both an answer that is no object and an object without an array member. ordered_json
    // keeps members in the order written, which gives "first" its meaning.
    if (found == answer.end()) {
        qCWarning(lcLink) << "questionnaire list answer without a list";
        return Result<QuestionnaireList>::fail(
            unknownErrorText.isEmpty() ? QStringLiteral("unbekannter Fehler") : unknownErrorText);
    }
    // An empty array is no failure: it yields a successful result without entries.
    QuestionnaireList list;
    int position = 0;
    for (const nlohmann::ordered_json& entry : *found) {
        if (std::optional<QuestionnaireListEntry> read = readEntry(entry)) {
            list.entries.append(std::move(*read));
        } else {
            qCWarning(lcLink) << "questionnaire list entry" << position
                              << "breaks the format; skipped";
        }
        // Skipped entries count as well, so the logged position matches the answer's own list,
        // starting at zero.
        ++position;
    }
    return Result<QuestionnaireList>::ok(list);
}

bool QuestionnaireList::Antwortvorhanden() const {
    return std::any_of(entries.begin(), entries.end(),
                       [](const QuestionnaireListEntry& entry) { return entry.answers; });
}

QList<QuestionnaireListEntry> QuestionnaireList::AnsweredNewestFirst() const {
    QList<QuestionnaireListEntry> answered;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(answered),
                 [](const QuestionnaireListEntry& entry) { return entry.answers; });
    // The comparer treats equal dates as equivalent, and the stable sort then keeps such entries
    // in the practice server's order.
    std::stable_sort(answered.begin(), answered.end(), MyButtonComparer());
    return answered;
}

QString TakeOverQuestion(const QString& anamDatum, const QString& pattern) {
    return pattern.arg(anamDatum);
}
