#pragma once

#include <QString>

class QComboBox;

// A dropdown's option may show a text in the device's language while the value the practice
// receives stays the one the screen design wrote. The value rides along as the item's data;
// an option without it is its own text.
namespace choicevalue {

// The item data role that holds an option's value.
constexpr int kRole = 0x0100 + 77;  // Qt::UserRole + 77

// Shows `shown` for option `index` and keeps its designed text as its value.
void Relabel(QComboBox* dropdown, int index, const QString& shown);

QString At(const QComboBox* dropdown, int index);
QString Current(const QComboBox* dropdown);
// The option whose value is `value`, -1 when there is none.
int IndexOf(const QComboBox* dropdown, const QString& value);

}  // namespace choicevalue
