/*
 * Turns questionnaire JSON into a QuestionnaireDocument and a list of findings. The text overloads
 * parse and pass the value on to ReadDocumentValue, which drives one Reader. The Reader takes the
 * header first, because checking a referral answer needs the practice's sources, then reads and
 * checks entry by entry, and last applies the rules that span several entries. Reading fails for
 * text that is not JSON, a root that is no object or an exception from the JSON library; other
 * oddities become findings, and the checks leave the values as they were read.
 */
#include "engine/model/questionnairedocument.h"

#include <QSet>

#include <array>
#include <string>
#include <string_view>

#include "engine/model/answerencodings.h"
#include "engine/model/answeroptions.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/korvidate.h"
#include "platform/json.h"

using nlohmann::ordered_json;

namespace {

// Compared with QString::size(), so it counts UTF-16 units, not bytes.
constexpr int kNameLimit = 45;
constexpr int kDateLimit = 10;
// Options of the care-level template.
constexpr int kPflegegradOptions = 6;

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The short texts that repeat from entry to entry (control codes, the group of the entries
// before, "j", "n" and empty answers) are decoded once and shared: a document of thousands of
// entries then costs an allocation for its numbers and question texts only.
class SharedTexts {
public:
    // Gives the decoded text from one of eight slots, or decodes it and fills a slot. Slots are
    // overwritten in turn, so a ninth distinct text replaces the first, however often that one was
    // used. Texts over 15 bytes are decoded at each call and leave the slots alone. The returned
    // QString shares its data with the slot through Qt's implicit sharing.
    QString text(const std::string& utf8) {
        if (utf8.size() > kLongest) {
            return Json::fromStd(utf8);
        }
        // Mostly the entry before sent the same text.
        if (slots_[last_].used && slots_[last_].utf8 == utf8) {
            return slots_[last_].text;
        }
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].used && slots_[i].utf8 == utf8) {
                last_ = i;
                return slots_[i].text;
            }
        }
        // last_ takes the slot to be filled before next_ moves on, wrapping from 7 to 0; in the
        // other order the text would land in the wrong slot.
        last_ = next_;
        next_ = (next_ + 1) % slots_.size();
        slots_[last_] = {true, utf8, Json::fromStd(utf8)};
        return slots_[last_].text;
    }

private:
    // Within the standard library's short-string buffer: keeping one allocates nothing.
    static constexpr std::size_t kLongest = 15;
    struct Slot {
        // Tells an unfilled slot from one that holds the empty text, which is kept like any other.
        bool used = false;
        std::string utf8;
        QString text;
    };
    std::array<Slot, 8> slots_;
    std::size_t next_ = 0;
    std::size_t last_ = 0;
};

// The members an entry is read from, found in one pass over the entry.
struct EntryMembers {
    // A null pointer means the entry lacks that member. The pointers lead into the JSON object, so
    // they hold only while it lives unchanged.
    const ordered_json* number = nullptr;
    const ordered_json* group = nullptr;
    const ordered_json* control = nullptr;
    const ordered_json* fragetext = nullptr;
    const ordered_json* antwort = nullptr;
    const ordered_json* pflicht = nullptr;
};

// ordered_json keeps its members in a plain sequence, so a look-up by name is a linear search; one
// pass replaces six of them. Unknown keys are passed over.
EntryMembers EntryMembersOf(const ordered_json& object) {
    using namespace std::string_view_literals;
    EntryMembers members;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string_view key = it.key();
        const ordered_json* value = &*it;
        if (key == "lfdfragebogenentry"sv) {
            members.number = value;
        } else if (key == "lfdgroup"sv) {
            members.group = value;
        } else if (key == "control"sv) {
            members.control = value;
        } else if (key == "fragetext"sv) {
            members.fragetext = value;
        } else if (key == "antwort"sv) {
            members.antwort = value;
        } else if (key == "pflicht"sv) {
            members.pflicht = value;
        }
    }
    return members;
}

// Keeps a reference to the caller's findings, so that list must outlive the reader. The caches are
// separate so that a document with many groups does not push the control codes or the usual
// answers out of their slots.
class Reader {
public:
    explicit Reader(std::vector<Finding>& findings) : findings_(findings) {}

    // An empty entry number files the finding under the document as a whole, or under an entry
    // whose number is not known.
    void note(const QString& entry, const QString& message) {
        findings_.push_back({entry, message});
    }

    // A string member; other scalars are taken as their JSON text, with a finding.
    std::optional<QString> stringMember(const ordered_json& object, const char* name,
                                        const QString& entry, SharedTexts* shared = nullptr) {
        return stringValue(Json::member(object, name), name, entry, shared);
    }

    // Only a missing member gives nothing, which lets callers tell "not sent" from "sent empty".
    // Null, an object or an array gives an empty text and a finding; a number or boolean gives its
    // text and a finding.
    std::optional<QString> stringValue(const ordered_json* it, const char* name,
                                       const QString& entry, SharedTexts* shared = nullptr) {
        if (it == nullptr) {
            return std::nullopt;
        }
        if (it->is_string()) {
            return shared != nullptr ? shared->text(it->get_ref<const std::string&>())
                                     : Json::valueText(*it);
        }
        note(entry, QStringLiteral("%1 is not a string").arg(QLatin1String(name)));
        if (it->is_null() || it->is_structured()) {
            return QString();
        }
        return Json::valueText(*it);
    }

    void readTexts(const ordered_json& json, QuestionnaireDocument& doc) {
        doc.einleitung = stringMember(json, "einleitung", {}).value_or(QString());
        doc.hinweis = stringMember(json, "hinweis", {}).value_or(QString());
        // This text and briefkopf keep a flag beside them, because an empty string alone cannot
        // tell a member sent empty from one not sent. For the other texts here both cases end as
        // an empty string.
        const auto termin = stringMember(json, "terminhinweis", {});
        doc.hasTerminHinweis = termin.has_value();
        doc.terminhinweis = termin.value_or(QString());
        const auto briefkopf = stringMember(json, "briefkopf", {});
        doc.hasBriefKopf = briefkopf.has_value();
        doc.briefkopf = briefkopf.value_or(QString());
        doc.logo = stringMember(json, "logo", {}).value_or(QString());
    }

    void readHeader(const ordered_json& json, QuestionnaireDocument& doc) {
        if (const ordered_json* it = Json::member(json, "error")) {
            // Only a JSON integer counts: 1.5 or "1" leaves the document's error field untouched
            // and is noted. An error of 0 is stored without a finding.
            if (it->is_number_integer()) {
                doc.error = it->get<int>();
                if (doc.error != 0) {
                    note({}, QStringLiteral("document carries error code %1").arg(doc.error));
                }
            } else {
                note({}, QStringLiteral("error is not a number"));
            }
        }
        // Stays an optional, so that a missing member remains distinct from an empty one.
        doc.threestate = stringMember(json, "threestate", {});
        if (!doc.threestate) {
            note({}, QStringLiteral("document has no threestate; yes/no questions become "
                                    "single tick boxes"));
        }
        readEmpfart(json, doc);
        readTexts(json, doc);
    }

    void readEmpfart(const ordered_json& json, QuestionnaireDocument& doc) {
        const ordered_json* it = Json::member(json, "empfart");
        if (it == nullptr) {
            return;
        }
        if (!it->is_array()) {
            note({}, QStringLiteral("empfart is not an array"));
            return;
        }
        // Set for an empty array too: it records that the practice sent a list, not that the list
        // has sources.
        doc.isEmpfart = true;
        for (const auto& source : *it) {
            if (source.is_string()) {
                doc.empfart.append(Json::valueText(source));
            } else {
                // An object or array is named by its type only, which keeps the message short. The
                // element is left out, so the sources after it move up by one.
                note({}, QStringLiteral("referral source %1 is not a string")
                             .arg(source.is_structured() ? QLatin1String(source.type_name())
                                                         : Json::dumpCompact(source)));
            }
        }
    }

    // Fills `entry` in place; false for a value that is no entry.
    bool readEntry(const ordered_json& json, std::size_t position, DocumentEntry& entry) {
        // Positions count from 0 and the messages from 1: the first array element is reported as
        // "entry 1".
        if (!json.is_object()) {
            note({}, QStringLiteral("entry %1 is not an object").arg(position + 1));
            return false;
        }
        const EntryMembers members = EntryMembersOf(json);
        // Read before the other members, because their findings are filed under this number.
        auto number = stringValue(members.number, "lfdfragebogenentry", {});
        if (!number) {
            note({}, QStringLiteral("entry %1 has no lfdfragebogenentry").arg(position + 1));
        }
        entry.lfdfragebogenentry = std::move(number).value_or(QString());
        // Refers to the field itself, so the number has to be stored in the entry before this line
        // is of use.
        const QString& id = entry.lfdfragebogenentry;
        auto group = stringValue(members.group, "lfdgroup", id, &groups_);
        if (!group) {
            note(id, QStringLiteral("entry without lfdgroup"));
        }
        entry.lfdgroup = std::move(group).value_or(QString());
        // Control and pflicht share one cache, since both hold short codes from a small set.
        entry.control = stringValue(members.control, "control", id, &codes_).value_or(QString());
        entry.fragetext = stringValue(members.fragetext, "fragetext", id).value_or(QString());
        auto antwort = stringValue(members.antwort, "antwort", id, &answers_);
        entry.hasAntwort = antwort.has_value();
        entry.antwort = std::move(antwort).value_or(QString());
        auto pflicht = stringValue(members.pflicht, "pflicht", id, &codes_);
        entry.hasPflicht = pflicht.has_value();
        entry.pflicht = std::move(pflicht).value_or(QString());
        return true;
    }

    // Adds findings only; the entry stays in the document either way. An unknown control ends the
    // check, because the control decides what the answer may be. A heading ends it too: its number
    // may be a letter such as "b", and it needs no answer.
    void checkEntry(const DocumentEntry& entry, const QStringList& empfart) {
        const QString& id = entry.lfdfragebogenentry;
        if (!IsKnownControl(entry.control)) {
            note(id, QStringLiteral("unknown control code %1").arg(Quoted(entry.control)));
            return;
        }
        if (entry.isHeading()) {
            return;
        }
        // Surrounding spaces are allowed, so " 19" passes; letters or a number beyond 16 bits are
        // noted.
        if (!entries::ParseEntryNumber(id)) {
            note(id, QStringLiteral("non-heading entry with entry number %1, which is no number")
                         .arg(Quoted(id)));
        }
        if (!entry.hasAntwort) {
            note(id, QStringLiteral("non-heading entry without antwort"));
        }
        checkAnswer(entry, empfart);
    }

    // The control code decides which answers are valid. An empty answer means unanswered and
    // passes, and so does an answer under a known control that has no branch here.
    void checkAnswer(const DocumentEntry& entry, const QStringList& empfart) {
        const QString& id = entry.lfdfragebogenentry;
        const QString& answer = entry.antwort;
        if (answer.isEmpty()) {
            return;
        }
        const auto noOption = [&] {
            note(id, QStringLiteral("answer %1 matches no option").arg(Quoted(answer)));
        };
        if (entry.control == u"a") {
            if (answer != u"j" && answer != u"n") {
                noOption();
            }
        } else if (entry.control == u"p") {
            // A fixed option may carry a name after it, whereas a practice source has to match the
            // whole answer exactly.
            if (!answerencodings::IsFixedReferral(answer) && !empfart.contains(answer)) {
                noOption();
            }
        } else if (entry.control == u"t") {
            // Both option lists hold the empty text as option 0, so a half-filled wish such as
            // "Montag - " passes. A misspelt day or time is noted.
            const auto wish = answerencodings::DecodeWunschTermin(answer);
            if (!answeroptions::Weekdays().contains(wish.day) ||
                !answeroptions::DayTimes().contains(wish.time)) {
                noOption();
            }
        } else if (entry.control == u"c") {
            // Decoding clamps to the last option, so with the real count of 6 an answer starting
            // with 9 would come back as 5 and look valid. With 1000 it stays 9 and is noted.
            // Decoding also gives 0 when there is no number, which is why HasPflegegradIndex is
            // asked as well.
            const int index = answerencodings::DecodePflegegrad(answer, 1000);
            if (!answerencodings::HasPflegegradIndex(answer) || index >= kPflegegradOptions) {
                noOption();
            }
        } else if (entry.control == u"e") {
            checkTextAnswer(entry);
        }
    }

    void checkTextAnswer(const DocumentEntry& entry) {
        const QString& id = entry.lfdfragebogenentry;
        // Covers both date entries, 933 and the read-only 947.
        if (entries::IsDateEntry(id) && !korvidate::IsKorviDate(entry.antwort)) {
            note(id,
                 QStringLiteral("date %1 is no Korvi date (yyyyMMdd)").arg(Quoted(entry.antwort)));
        }
        if (entries::HasNameLimit(id) && entry.antwort.size() > kNameLimit) {
            note(id, QStringLiteral("answer is longer than %1 characters and is cut in the form")
                         .arg(kNameLimit));
        }
        // Covers 933 only. "15. März 1980" has 13 characters and so gets two findings here, one
        // for its form and one for its length.
        if (id == entries::kDate && !korvidate::IsKorviDate(entry.antwort) &&
            entry.antwort.size() > kDateLimit) {
            note(id, QStringLiteral("answer is longer than %1 characters and is cut in the form")
                         .arg(kDateLimit));
        }
    }

    // Takes two passes, because a question may stand before its heading: all headed groups must be
    // known before a group can be called unheaded.
    void checkGroups(const std::vector<DocumentEntry>& results) {
        QSet<QString> headed;
        for (const auto& entry : results) {
            if (!entry.isHeading()) {
                continue;
            }
            if (headed.contains(entry.lfdgroup)) {
                note(entry.lfdfragebogenentry,
                     QStringLiteral("group %1 has a second heading; its questions appear on "
                                    "both pages")
                         .arg(Quoted(entry.lfdgroup)));
            }
            headed.insert(entry.lfdgroup);
        }
        // Limits an unheaded group to one finding, filed under its first entry with a known
        // control, even when other groups stand between its entries.
        QSet<QString> reported;
        // The entries of a group mostly follow one another: once one of them has been looked
        // at, its group is headed or reported, and the next of the group needs no look-up.
        const QString* lookedAt = nullptr;
        for (const auto& entry : results) {
            if (entry.isHeading() || !IsKnownControl(entry.control) ||
                (lookedAt != nullptr && *lookedAt == entry.lfdgroup)) {
                continue;
            }
            // Points into results, which stays unchanged during the loop, so comparing keys needs
            // no copy.
            lookedAt = &entry.lfdgroup;
            if (headed.contains(entry.lfdgroup) || reported.contains(entry.lfdgroup)) {
                continue;
            }
            reported.insert(entry.lfdgroup);
            note(entry.lfdfragebogenentry,
                 QStringLiteral("group %1 has no heading; its entries are not shown")
                     .arg(Quoted(entry.lfdgroup)));
        }
    }

    // At most one yes among the members of an exclusive group; the form keeps the first.
    void checkExclusive(const std::vector<DocumentEntry>& results, const QStringList& members) {
        // Empty until the first yes is met; the members are fixed, non-empty numbers, so the two
        // cannot be confused. With 995 and 989 both "j", in that order, 995 is remembered and 989
        // gets the finding.
        QString firstYes;
        for (const auto& entry : results) {
            if (entry.antwort != u"j" || entry.control != u"a" ||
                !members.contains(entry.lfdfragebogenentry)) {
                continue;
            }
            if (firstYes.isEmpty()) {
                firstYes = entry.lfdfragebogenentry;
                continue;
            }
            note(entry.lfdfragebogenentry,
                 QStringLiteral("answered yes like %1, of which only one may be; the form "
                                "switches this one off")
                     .arg(Quoted(firstYes)));
        }
    }

    // Collects the reminder entries that are yes/no questions, in document order. A document
    // without any is fine. 987 followed by 982 passes; 982 followed by 987, or 982 alone, gives
    // one finding under the first of them.
    void checkReminders(const std::vector<DocumentEntry>& results) {
        QStringList cluster;
        for (const auto& entry : results) {
            if (entries::IsReminder(entry.lfdfragebogenentry) && entry.control == u"a") {
                cluster.append(entry.lfdfragebogenentry);
            }
        }
        if (cluster.isEmpty()) {
            return;
        }
        if (cluster.size() < 2 || cluster.last() != entries::kReminderLast) {
            note(cluster.first(), QStringLiteral("reminder entries need at least two members "
                                                 "with \"982\" last; their cascade is off"));
        }
    }

private:
    std::vector<Finding>& findings_;
    SharedTexts groups_;
    SharedTexts codes_;
    SharedTexts answers_;
};

// Only a root that is no object fails here. A missing or malformed result still succeeds, with a
// finding and no entries.
Result<DocumentRead> ReadDocumentValue(const ordered_json& json) {
    if (!json.is_object()) {
        return Result<DocumentRead>::fail(
            QStringLiteral("not a questionnaire document: the JSON value is %1, not an object")
                .arg(QLatin1String(json.type_name())));
    }
    DocumentRead read;
    // Writes into read.findings, so read must stay where it is until the last check has run; it is
    // moved out only in the return.
    Reader reader(read.findings);
    QuestionnaireDocument& doc = read.document;
    // Has to come before the entries, since checkEntry is given doc.empfart.
    reader.readHeader(json, doc);

    const ordered_json* results = Json::member(json, "result");
    if (results == nullptr) {
        reader.note({}, QStringLiteral("document has no result; the form has no pages"));
    } else if (!results->is_array()) {
        reader.note({}, QStringLiteral("result is not an array; the form has no pages"));
    } else {
        // Set for an empty array too, so a document with no entries differs from one whose result
        // is missing or no array.
        doc.hasResults = true;
        // Room for every element up front, so entries already read are not moved as the list
        // grows.
        doc.results.reserve(results->size());
        for (std::size_t i = 0; i < results->size(); ++i) {
            // The entry is filled in place at the end of the list and dropped again if the element
            // is no object. Indexes into doc.results then close up, while the positions in the
            // messages still follow the JSON array.
            DocumentEntry& entry = doc.results.emplace_back();
            if (reader.readEntry((*results)[i], i, entry)) {
                reader.checkEntry(entry, doc.empfart);
            } else {
                doc.results.pop_back();
            }
        }
        // These checks compare entries with one another, so they need the complete list.
        reader.checkGroups(doc.results);
        reader.checkExclusive(doc.results, entries::InsuranceStatusPair());
        reader.checkExclusive(doc.results, entries::TariffTrio());
        reader.checkReminders(doc.results);
    }
    return Result<DocumentRead>::ok(std::move(read));
}

}  // namespace

Result<DocumentRead> ReadQuestionnaireDocument(const ordered_json& json) {
    // A value the checks above did not foresee ends like broken JSON, never as an exception.
    try {
        return ReadDocumentValue(json);
    } catch (const nlohmann::json::exception& error) {
        // Findings gathered up to the exception are lost with the partly read document; the caller
        // gets only this message.
        return Result<DocumentRead>::fail(QStringLiteral("not a questionnaire document: %1")
                                              .arg(QString::fromUtf8(error.what())));
    }
}

// A parse error returns here with the parser's message, before any reading starts.
Result<DocumentRead> ReadQuestionnaireDocument(const QByteArray& text) {
    auto json = Json::parseUtf8(text);
    if (!json) {
        return Result<DocumentRead>::fail(QStringLiteral("not JSON: %1").arg(json.error()));
    }
    return ReadQuestionnaireDocument(json.value());
}

// The bytes must stay valid and unchanged until the call returns, because fromRawData only borrows
// them.
Result<DocumentRead> ReadQuestionnaireDocument(QByteArrayView text) {
    // The view outlives the parse; no copy of the document is needed.
    return ReadQuestionnaireDocument(QByteArray::fromRawData(text.data(), text.size()));
}
