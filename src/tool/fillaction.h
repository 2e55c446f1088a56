#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

#include "platform/result.h"

// One step of a patient filling in a form, read from an actions file.
struct FillAction {
    enum class Kind {
        Tap,     // text: "Ja", "Nein" or "box"; flips the toggle as a finger does
        Type,    // text replaces the field's text, as typing would
        Choose,  // a dropdown option by index or by its text
        Name,    // text typed into the referral's free-text field
        Day,     // appointment-wish weekday, by its option text
        Time,    // appointment-wish time of day, by its option text
    };

    QString entry;  // exactly as in the document: " 19" and "19" differ
    Kind kind = Kind::Tap;
    QString text;
    std::optional<int> index;  // Choose by position
};

// Reads an actions file: a JSON array of objects, each with "entry" and exactly one of
// "tap", "type", "choose", "name", "day", "time". Fails with the position of the first bad one.
Result<std::vector<FillAction>> ReadFillActions(QByteArrayView text);

// "tap \"Ja\" on entry \"999\"": for messages about an action.
QString DescribeFillAction(const FillAction& action);
