/*
 * Reads a JSON array of form-filling steps into FillAction values and puts such a step back into
 * words for messages. ReadFillActions() checks the array and passes each item through ReadAction()
 * to ReadOne(), which validates it; kVerbs links member names and kinds in both directions.
 * Reading stops at the first bad item, so the caller gets the full list or an error.
 */
#include "tool/fillaction.h"

#include "platform/json.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Value = Json::Value;
using Actions = Result<std::vector<FillAction>>;

// A new Kind needs a row here, or ReadOne() refuses its member name and VerbOf() answers "?".
constexpr std::array<std::pair<const char*, FillAction::Kind>, 6> kVerbs = {{
    {"tap", FillAction::Kind::Tap},
    {"type", FillAction::Kind::Type},
    {"choose", FillAction::Kind::Choose},
    {"name", FillAction::Kind::Name},
    {"day", FillAction::Kind::Day},
    {"time", FillAction::Kind::Time},
}};

const char* VerbOf(FillAction::Kind kind) {
    for (const auto& [verb, verbKind] : kVerbs) {
        if (verbKind == kind) {
            return verb;
        }
    }
    return "?";
}

QString FromJson(const Value& value) {
    return Json::valueText(value);
}

Result<FillAction> ReadOne(const Value& item) {
    using R = Result<FillAction>;
    if (!item.is_object()) {
        return R::fail(QStringLiteral("is not an object"));
    }
    const auto entry = item.find("entry");
    if (entry == item.end() || !entry->is_string()) {
        return R::fail(QStringLiteral("needs \"entry\" as a string such as \" 19\""));
    }
    FillAction action;
    action.entry = FromJson(*entry);
    const char* found = nullptr;
    // Each member other than "entry" must be a known verb, so a misspelt one is an error and not
    // silently ignored. found remembers the verb already seen, which is how a second one is
    // noticed.
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& member = it.key();
        const Value& value = it.value();
        if (member == "entry") {
            continue;
        }
        const auto verb =
            std::find_if(kVerbs.begin(), kVerbs.end(),
                         [&member = member](const auto& v) { return member == v.first; });
        if (verb == kVerbs.end()) {
            return R::fail(
                QStringLiteral("has an unknown member \"%1\"").arg(QString::fromStdString(member)));
        }
        if (found != nullptr) {
            return R::fail(QStringLiteral("has both \"%1\" and \"%2\"; one action per object")
                               .arg(QLatin1String(found), QLatin1String(verb->first)));
        }
        found = verb->first;
        action.kind = verb->second;
        // {"choose": 2} sets index and leaves text empty; {"choose": "2"} sets text to "2" and
        // leaves index unset. A number under another verb ends in the error branch.
        if (action.kind == FillAction::Kind::Choose && value.is_number_integer()) {
            // The range is checked before the cast, so a number too large for int is refused
            // instead of being narrowed.
            if (value.get<long long>() < 0 || value.get<long long>() > 1000) {
                return R::fail(QStringLiteral("\"choose\" needs an option index from 0"));
            }
            action.index = static_cast<int>(value.get<long long>());
        } else if (value.is_string()) {
            action.text = FromJson(value);
        } else {
            return R::fail(
                QStringLiteral("\"%1\" needs a text%2")
                    .arg(QLatin1String(found), action.kind == FillAction::Kind::Choose
                                                   ? QStringLiteral(" or an option index")
                                                   : QString()));
        }
    }
    if (found == nullptr) {
        return R::fail(QStringLiteral("says nothing to do (tap, type, choose, name, day or time)"));
    }
    static const QStringList kTaps = {QStringLiteral("Ja"), QStringLiteral("Nein"),
                                      QStringLiteral("box")};
    if (action.kind == FillAction::Kind::Tap && !kTaps.contains(action.text)) {
        return R::fail(QStringLiteral("\"tap\" must be \"Ja\", \"Nein\" or \"box\", not \"%1\"")
                           .arg(action.text));
    }
    return R::ok(action);
}

// Whatever the checks above did not foresee ends like broken JSON, never as an exception.
Result<FillAction> ReadAction(const Value& item) {
    try {
        return ReadOne(item);
    } catch (const nlohmann::json::exception& error) {
        return Result<FillAction>::fail(QString::fromUtf8(error.what()));
    }
}

}  // namespace

Actions ReadFillActions(QByteArrayView text) {
    // fromRawData() copies nothing, so the caller's bytes must stay alive during the parse.
    const Result<Value> json = Json::parseUtf8(QByteArray::fromRawData(text.data(), text.size()));
    if (!json) {
        return Actions::fail(QStringLiteral("not valid JSON: %1").arg(json.error()));
    }
    if (!json->is_array()) {
        return Actions::fail(QStringLiteral("the actions must be a JSON array of objects"));
    }
    std::vector<FillAction> actions;
    for (std::size_t i = 0; i < json->size(); ++i) {
        Result<FillAction> action = ReadAction(json.value()[i]);
        if (!action) {
            // Positions count from 1. The errors of ReadOne() are written as predicates, which
            // gives for instance "action 2 is not an object".
            return Actions::fail(QStringLiteral("action %1 %2").arg(i + 1).arg(action.error()));
        }
        actions.push_back(std::move(action).value());
    }
    return Actions::ok(std::move(actions));
}

QString DescribeFillAction(const FillAction& action) {
    const QString what =
        action.index ? QString::number(*action.index) : QStringLiteral("\"%1\"").arg(action.text);
    // One arg() call with all three values fills them in a single pass, so a "%3" inside the
    // action's text stays as written.
    return QStringLiteral("%1 %2 on entry \"%3\"")
        .arg(QLatin1String(VerbOf(action.kind)), what, action.entry);
}
