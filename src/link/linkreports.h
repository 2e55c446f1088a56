#pragma once

#include <QMetaType>

// The values the link reports by its signals; the screens decide how they look.

// The connection as the indicator shows it. White: nothing decided yet.
enum class IndicatorState { White, Red, Yellow, Green };

// Where the connection to the practice stands.
enum class SessionState {
    NoPractice,       // no participant known on the platform
    PracticeKnown,    // participant and session key, no practice-server session
    SessionStarting,  // the session start is under way
    SessionOpen,      // a practice-server session is open
    LoggedIn,         // and a staff member is logged in
};

// What the button under a reported failure does.
enum class LinkRetry {
    None,                 // OK closes the message
    AskForClientNumber,   // opens the options to enter a client number
    CorrectClientNumber,  // opens the options to correct it (earlier handlers dropped)
    NewSession,           // OK closes, and the link starts a new session by itself
    Lookup,               // "try again": a new participant lookup
    StartSession,         // "try again": a new session start
};

Q_DECLARE_METATYPE(IndicatorState)
Q_DECLARE_METATYPE(SessionState)
Q_DECLARE_METATYPE(LinkRetry)
