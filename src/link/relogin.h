#pragma once

struct LinkContext;

// The way back after a lost connection or a changed client number: drop the practice and
// the session and start again from the participant lookup.
class Relogin {
public:
    explicit Relogin(LinkContext& context);

    // The lookup is made at the stored client number (chosen anew: it may be another
    // practice). Whatever belonged to the practice left goes with it: the open form, the
    // tenant, the patient, its texts.
    void Start(bool showText);
    // A form, a patient or a tenant of the practice left must never reach the next one.
    void ForgetPractice();

private:
    LinkContext& context;
};
