#pragma once

#include "link/patdata.h"

#include <QString>

// One questionnaire asked for: the patient as it was when the request went out, so that the
// form is built for that patient whatever the screens show by the time the answer arrives.
struct FormRequest {
    PatData patient;
    QString patientName;  // the patient button's text: the name shown above the form
    QString lfdfragebogen;
    bool leeren = false;  // the earlier answers are to be cleared
};
