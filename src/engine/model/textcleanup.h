#pragma once

#include <QString>

enum class CleanupForm {
    Classic,  // introduction and closing text of the paged form
    Print,    // texts of the print layout: remaining backslashes go as well
};

// Turns a practice text (einleitung, hinweis, terminhinweis) into display text: a backslash-n
// pair counts as a line break; a single line break joins the lines with a space, while
// paragraph breaks of two or three line breaks stay. A run of four becomes three and a space.
// The text arrives as a decoded JSON string, so quotes and backslashes are the practice's own
// and stay (the print form drops backslashes).
QString CleanPracticeText(const QString& text, CleanupForm form);
