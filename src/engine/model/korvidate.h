#pragma once

#include <QString>

// Korvi stores dates as eight digits "yyyyMMdd"; the form shows "dd.MM.yyyy".
namespace korvidate {

bool IsKorviDate(const QString& text);

// What keeps a typed text from being a display date: its form, or a day that does not exist
// in that month ("31.02.2024"). An empty text is no date and no problem either.
enum class DateProblem { None, Form, NoSuchDay };
DateProblem CheckDisplayDate(const QString& text);
// A real calendar date written "dd.MM.yyyy" or "dd.MM.yy" (century 19).
bool IsDisplayDate(const QString& text);

// Korvi date to display date; any other text comes back unchanged.
QString ToDisplay(const QString& korviDate);
// Display date to Korvi date. A two-digit year is taken as 19yy. Text that is no display
// date comes back unchanged: callers check IsDisplayDate first where that matters.
QString ToKorvi(const QString& displayDate);

}  // namespace korvidate
