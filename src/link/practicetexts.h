#pragma once

#include <QString>

// The practice's introduction and closing text for the form being built: those of the last
// questionnaire that brought them, cleaned for display.
struct PracticeTexts {
    QString einleitung;
    QString abschluss;
};
