/*
 * Keeps the app's words as constant German and English rows and offers them in two ways. A Lang
 * object turns the rows into four lookup tables, from which Global::setLang copies the main and
 * message table of the device's language. GermanMain and KeyOfGermanMain need neither a Lang nor a
 * Global and work on the main rows directly, one from key to German text, the other from German
 * text to key. Translating a designed screen joins both ways: the German caption gives a key, and
 * AppText::Main gives that key's active text, with GermanMain as its fallback.
 */
#include "settings/lang.h"

namespace {

// One text in both languages. `key` and `german` are filled in throughout; only `english` may be
// null. In the main rows the German text is also a search term: KeyOfGermanMain finds a designed
// caption by it, so rewording it here without changing the design leaves that caption
// untranslated. The two texts of a row carry the same %1 and %2 markers, which lets one caller
// fill in either language. Keys have to be unique within an array, because GermanMain stops at the
// first row that fits.
struct Row {
    const char* key;
    const char* german;
    const char* english;  // nullptr: the English table has no row for the key
};

// Labels and progress texts.
const Row kMainRows[] = {
    {"loadingPatient", "Befund wird geladen...", "Loading indication..."},
    {"navHome", "Übersicht", "Home"},
    {"pleaseWait", "Bitte warten...", "Please wait..."},
    {"cancel", "Abbruch", "Cancel"},
    {"relogin", "Erneuter Login Versuch", nullptr},
    {"navSearch", "Patientensuche gestartet...", "Search"},
    {"anamSearch", "Auswahl wird geladen...", nullptr},
    {"bitteBeantworten", "Bitte beantworten", "Please answer"},
    {"searchCapped", "%1 von %2 Treffern – bitte die Suche verfeinern",
     "%1 of %2 matches – please refine the search"},
    {"searchMoreThan", "mehr als %1", "more than %1"},
    {"patientBorn", "geb. %1", "born %1"},
    {"patientNumber", "Nr. %1", "no. %1"},
    {"loginStatusTenant", "Angemeldet als %1\nMandant: %2", "Logged in as %1\nTenant: %2"},
    {"passwordChecking", "Passwort wird geprüft...", "Checking the password..."},
    {"showPatSearch", "Patientensuche wird angezeigt", "Search via dentist software Korvi enabled"},
    {"home", "Startseite", "Homepage"},
    {"phone", "Telefon", "Telephone"},
    {"fax", "Telefax", "Fax"},
    {"loginname", "Benutzername", "User Name"},
    {"logout", "Erfolgreich versendet, Sie werden nun ausgeloggt.", "Logout"},
    {"save", "Speichern", "Save"},
    {"loginkorvi", "Verbindung zum Korvi-Server wird aufgebaut",
     "Session to the Korvi-Server is establishing"},
    {"submit", "Bestätigen", "Submit"},
    {"navHelp", "Hilfe", "Help"},
    {"hidePatSearch", "Patientensuche wird nicht angezeigt",
     "Search via dentist software Korvi disabled"},
    {"serverConnect", "Anfrage wird gesendet... Bitte warten", "Connecting to server..."},
    {"toApp", "weiter zur App", "continue to the App"},
    {"back", "Zurück", "Back"},
    {"help", "Hilfe", "Help"},
    {"index", "Index", "Index"},
    {"password", "Passwort", "Password"},
    {"ok", "OK", "OK"},
    {"praxId", "Trelvo Nr.", "Practice ID"},
    {"waitMsg", "Ihre Anfrage wird bearbeitet..", "The content is loading..."},
    {"korvidentist", "Für Anwender mit installiertem Korvi", "for dentists who use Korvi"},
    {"nameOrId", "Name oder Nummer", "Name or Number"},
    {"navInfo", "Info", "Info"},
    {"currPatient", "aktueller Patient", "Current Patient"},
    {"emptyTrelvoId", "Bitte geben Sie zuerst in den Einstellungen eine Trelvo Nr. ein.",
     "There is no Trelvo ID set in the settings section."},
    {"navSettings", "Einstellungen", "Settings"},
    {"patient", "Patient", "Patient"},
    {"version", "Version", "Version"},
    {"search", "Suchen", "Search"},
    {"backToLogin", "Kehre zum Loginscreen zurück.", nullptr},
    {"retry", "Erneut Versuchen", "Try again"},
    {"appTitle", "Anamnese", "Anamnese"},
    {"mandant", "Mandant", "Tenant"},
    {"login", "Anmelden", "Log in"},
    {"loginStatusNone", "Noch keine Verbindung zur Praxis.", "Not connected to the practice yet."},
    {"loginStatusConnected", "Verbunden. Bitte melden Sie sich an.", "Connected. Please log in."},
    {"loginStatusLoggedIn", "Angemeldet als %1", "Logged in as %1"},
    // Options dialog and its password.
    {"datenschutzText",
     "Diese App dient allein dazu, dass Sie Ihren Anamnesebogen für Ihre Zahnarztpraxis ausfüllen."
     "\n\n"
     "Ihre Antworten und Ihre Unterschrift werden verschlüsselt direkt an die Praxisverwaltung "
     "Ihrer Praxis übertragen. Nach dem Versenden hält dieses Tablet nichts mehr von Ihnen fest: "
     "weder Ihren Namen noch Ihre Antworten noch Ihre Unterschrift. Der Bogen wird vom "
     "Bildschirm entfernt, bevor das Tablet an die nächste Person weitergegeben wird."
     "\n\n"
     "Auf dem Gerät bleiben nur die Einstellungen der Praxis: die Trelvo-Client Nr., die "
     "gewählte Schriftgröße und Ansicht, ob eine Unterschrift erfasst wird, die Praxisfarbe "
     "sowie die Passwörter des Praxisteams, und diese nur als nicht umkehrbare Prüfwerte."
     "\n\n"
     "Verantwortlich für die Verarbeitung Ihrer Angaben ist Ihre Zahnarztpraxis. Dort erhalten "
     "Sie Auskunft über die gespeicherten Daten und können sie berichtigen oder löschen lassen.",
     "This app serves one purpose: filling in your medical history form for your dental "
     "practice."
     "\n\n"
     "Your answers and your signature are sent encrypted straight to your practice's "
     "management system. Once sent, this tablet keeps nothing of you: neither your name nor "
     "your answers nor your signature. The form is removed from the screen before the tablet "
     "is handed to the next person."
     "\n\n"
     "The device keeps only the practice's settings: the Trelvo client number, the chosen font "
     "size and layout, whether a signature is captured, the practice colour and the staff "
     "passwords, these only as irreversible check values."
     "\n\n"
     "Your dental practice is responsible for processing your data. Ask there to learn what "
     "is stored about you, or to have it corrected or deleted."},
    {"passwordNotShown",
     "Das Passwort der Einstellungen wird nur als Prüfwert gespeichert und kann nicht angezeigt "
     "werden. Vergeben Sie stattdessen ein neues Passwort.",
     "The settings password is kept only as a check value and cannot be shown. Set a new "
     "password instead."},
    {"loginStatusRed", "Keine Verbindung zur Praxis.", "No connection to the practice."},
    {"loginStatusYellow", "Verbindung zur Praxis wird aufgebaut...",
     "Connecting to the practice..."},
    {"headerPatientNumber", "Patientennummer eingeben", "Enter patient number"},
    {"headerPatientChoice", "Patient auswählen", "Choose patient"},
    {"headerSelection", "Anamnesebogen-Auswahl", "Questionnaire selection"},
    {"logoutButton", "Abmelden", "Log out"},
    {"patientsFound", "Gefundene Patienten", "Patients found"},
    {"noPatientsFound", "Keine Patienten gefunden.", "No patients found."},
    {"selectionAll", "Alle Anamnesebögen", "All questionnaires"},
    {"selectionAnswered", "Bereits beantwortet, neueste zuerst", "Answered before, newest first"},
    {"newQuestionnaire", "Anderen Anamnesebogen wählen", "Choose another questionnaire"},
    {"takeOverTitle", "Frühere Antworten", "Earlier answers"},
    {"takeOverQuestion", "Möchten Sie die Antworten des letzten Anamnesebogens vom %1 übernehmen?",
     "Do you want to take over the answers of the last questionnaire of %1?"},
    {"yes", "Ja", "Yes"},
    {"no", "Nein", "No"},
    {"backToSelection", "Zur Auswahl", "To the selection"},
    {"staffPasswordTitle", "Zurück zur Auswahl", "Back to the selection"},
    {"staffPasswordText", "Nur für das Praxisteam: Passwort von %1",
     "Practice staff only: password of %1"},
    {"staffPasswordWrong", "Das Passwort ist nicht korrekt.", "The password is not correct."},
    // Added under a failure message while a patient's form is open.
    {"patientFailureHint",
     "Ihre Antworten bleiben erhalten. Bitte geben Sie das Tablet an der Rezeption ab.",
     "Your answers are kept. Please hand the tablet to the reception."},
    {"closeAppTitle", "App beenden", "Close the app"},
    {"closeAppText", "Nur für das Praxisteam: Passwort von %1 zum Beenden",
     "Practice staff only: password of %1 to close the app"},
    {"minimiseAppTitle", "App minimieren", "Minimise the app"},
    {"minimiseAppText", "Nur für das Praxisteam: Passwort von %1 zum Minimieren",
     "Practice staff only: password of %1 to minimise the app"},
    {"introContinue", "Weiter", "Continue"},
    // Beside the page counter: how many pages the form has.
    {"pageOf", "von %1", "of %1"},
    // The signature screen.
    {"signaturePrompt", "Bitte hier unterschreiben", "Please sign here"},
    {"signatureClear", "Löschen", "Clear"},
    {"signatureCancel", "Abbrechen", "Cancel"},
    {"signatureDone", "Fertig", "Done"},
    // The screens' own captions, names and hints.
    {"optionsTitle", "Konfiguration", "Configuration"},
    {"selectionTitle", "Anamnesebogen Auswahl", "Questionnaire selection"},
    {"connectionIndicator", "Verbindung zur Praxis", "Connection to the practice"},
    {"privacyTitle", "Datenschutzerklärung", "Privacy statement"},
    {"privacy", "Datenschutz", "Privacy"},
    {"close", "Schließen", "Close"},
    {"quitApp", "App beenden", "Quit the app"},
    {"practiceSettings", "Einstellungen der Praxis", "Practice settings"},
    {"clientNumber", "Trelvo-Client Nr.", "Trelvo client number"},
    {"clientNumberExample", "z. B. 93000001", "e.g. 93000001"},
    {"captureSignature", "Unterschrift erfassen", "Capture signature"},
    {"switchOn", "Ein", "On"},
    {"switchOff", "Aus", "Off"},
    {"adoptPracticeColour", "Praxisfarbe übernehmen", "Adopt the practice colour"},
    {"fontSize", "Schriftgröße", "Font size"},
    {"fontSizeSmallName", "Schriftgröße klein", "Font size small"},
    {"fontSizeSmall", "Klein", "Small"},
    {"fontSizeMediumName", "Schriftgröße mittel", "Font size medium"},
    {"fontSizeMedium", "Mittel", "Medium"},
    {"fontSizeLargeName", "Schriftgröße groß", "Font size large"},
    {"fontSizeLarge", "Groß", "Large"},
    {"layout", "Ansicht der Fragebögen", "Layout of the questionnaires"},
    {"layoutClassicName", "Ansicht klassisch", "Classic layout"},
    {"layoutClassic", "Klassisch", "Classic"},
    {"layoutPrintName", "Ansicht wie Papierbogen", "Layout like the paper form"},
    {"layoutPrint", "Wie Papierbogen", "Like the paper form"},
    {"layoutHint", "Eine geänderte Ansicht gilt ab dem nächsten Start der App.",
     "A new layout takes effect at the next start."},
    {"optionPasswordTitle", "Einstellungen geschützt", "Settings protected"},
    {"optionPasswordText", "Bitte geben Sie das Passwort der Einstellungen ein.",
     "Please enter the password of the settings."},
    {"optionPasswordName", "Passwort der Einstellungen", "Password of the settings"},
    {"optionPasswordForgotten", "Passwort vergessen?", "Forgot the password?"},
    {"open", "Öffnen", "Open"},
    {"optionPasswordTip",
     "Das Passwort wird nur verschlüsselt gespeichert und lässt sich nicht anzeigen. Bestätigen "
     "Sie Ihre Korvi-Anmeldung, danach können Sie ein neues Passwort vergeben.",
     "The password is stored only encrypted and cannot be shown. Confirm your Korvi login, then "
     "you can set a new password."},
    {"confirmWithKorvi", "Mit Korvi-Passwort bestätigen", "Confirm with the Korvi password"},
    {"korviPasswordName", "Korvi-Passwort des angemeldeten Zugangs",
     "Korvi password of the logged-in account"},
    {"korviPassword", "Korvi-Passwort", "Korvi password"},
    {"check", "Prüfen", "Check"},
    {"createPasswordTitle", "Passwort für die Einstellungen", "Password for the settings"},
    {"createPasswordText",
     "Das Tablet wird an Patienten weitergegeben. Schützen Sie die Einstellungen mit einem "
     "Passwort, das nur das Praxisteam kennt.",
     "The tablet is handed to patients. Protect the settings with a password that only the "
     "practice team knows."},
    {"newPassword", "Neues Passwort", "New password"},
    {"repeatPassword", "Passwort wiederholen", "Repeat the password"},
    {"later", "Später", "Later"},
    {"savePassword", "Passwort speichern", "Save the password"},
    {"korviLoginConfirmed", "Korvi-Anmeldung bestätigt", "Korvi login confirmed"},
    {"setNewPassword", "Neues Passwort vergeben", "Set a new password"},
    {"patientNumberOrName", "Patientennummer oder Name", "Patient number or name"},
    {"previousPage", "Vorige Seite", "Previous page"},
    {"nextPage", "Nächste Seite", "Next page"},
    {"send", "Senden", "Send"},
    {"dotPageOf", "Seite %1 von %2", "Page %1 of %2"},
    {"currentPage", "aktuelle Seite", "current page"},
    // The form's own words beside the practice's questions.
    {"pflichtMarker", "*(Pflichtfeld)", "*(mandatory)"},
    {"pflichtHint", "Pflichtfeld", "Mandatory field"},
    {"placeOf", "%1 von %2", "%1 of %2"},
    {"typeHere", "Hier eingeben ...", "Type here ..."},
    {"preferredWeekday", "Bevorzugter Wochentag", "Preferred weekday"},
    {"preferredTime", "Bevorzugte Tageszeit", "Preferred time of day"},
    {"weekday", "Wochentag", "Weekday"},
    {"timeOfDay", "Tageszeit", "Time of day"},
    {"careLevelQuestion", "Liegt ein Pflegegrad vor?", "Is there a care level?"},
    // The options of the form's dropdowns: shown in the device's language, sent as designed.
    {"choiceAny", "beliebig", "any"},
    {"choiceMonday", "Montag", "Monday"},
    {"choiceTuesday", "Dienstag", "Tuesday"},
    {"choiceWednesday", "Mittwoch", "Wednesday"},
    {"choiceThursday", "Donnerstag", "Thursday"},
    {"choiceFriday", "Freitag", "Friday"},
    {"choiceSaturday", "Samstag", "Saturday"},
    {"choiceMornings", "vormittags", "mornings"},
    {"choiceAfternoons", "nachmittags", "afternoons"},
    {"careLevelNone", "0-kein Pflegegrad", "0-no care level"},
    {"careLevel1", "1-Pflegegrad 1", "1-care level 1"},
    {"careLevel2", "2-Pflegegrad 2", "2-care level 2"},
    {"careLevel3", "3-Pflegegrad 3", "3-care level 3"},
    {"careLevel4", "4-Pflegegrad 4", "4-care level 4"},
    {"careLevel5", "5-Pflegegrad 5", "5-care level 5"},
    {"referrerName", "Name", "Name"},
    {"referralPersonal", "pers. Empfehlung", "personal recommendation"},
    {"referralReferredBy", "überwiesen von", "referred by"},
    {"datePlaceholder", "TT.MM.JJJJ", "DD.MM.YYYY"},
    {"printPatient", "Patient:", "Patient:"},
    {"printPatientBorn", "geb. am: %1", "born: %1"},
    {"printStatutoryInsurance", "Bitte bei einer gesetzlichen Krankenkasse angeben:",
     "With a statutory health insurance, please state:"},
    {"printPrivateInsurance",
     "Bitte bei einer Privatversicherung angeben:", "With a private insurance, please state:"},
    {"printAppointmentWish",
     "An welchen Wochentagen und zu welcher Zeit möchten Sie am liebsten behandelt werden?",
     "On which weekdays and at what time would you prefer to be treated?"},
};

// Error and status messages, among them one row per Korvi error key.
const Row kMessageRows[] = {
    {"settingsSaved", "Einstellungen gespeichert.", "Settings saved."},
    {"korvias_SessionsIDUnknown", "Ungültige Sitzungsnummer. Bitte versuchen Sie es erneut.",
     "Invalid session ID. Please try it again."},
    {"korvias_TDNumberUnknown",
     "Unbekannte Trelvo Nr. Bitte überprüfen Sie Ihre Angaben in den \"Einstellungen\".",
     "Unknown Trelvo ID"},
    {"sslCheckFailed",
     "Vorsicht, Das Zertifikat der verschlüsselten SSL-Verbindung konnte nicht verifiziert werden. "
     "Es wird empfohlen, dieser Internetverbindung nicht zu vertrauen.",
     "Warning, The SSL certificate could not be verified. It is recommended to not trust this "
     "internet connection."},
    {"korvias_SessionIDTimeout", "Die Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.",
     "The session has expired. Please login again."},
    {"unknownError", "unbekannter Fehler", "Unknown error"},
    {"korvias_LoginWrong", "Die Anmeldedaten sind nicht korrekt.", "The login data is incorrect."},
    {"noConnection",
     "Voraussetzung für die Nutzung der Korvi Anamnese APP ist, dass der KorviAppServ gestartet "
     "und eine Internetverbindung vorhanden ist.",
     "Unable to connect to server. Please check your internet connection"},
    {"korvias_InputMissing", "Überprüfen Sie den eingegebenen Benutzer bzw. das Kennwort.",
     "There was no entry made."},
    {"noTrelvoNr", "Es wurde keine Trelvo Nr. angegeben", "No Trelvo Nr. was given"},
    {"timeOut",
     "Die Verbindung dauert länger als erwartet. Bitte überprüfen Sie Ihre Internet Verbindung und "
     "ob der Korvi AppServ gestartet ist.",
     "Could not establish connection to the Korvi server. Please check if the service is running."},
    {"pflicht", "Sie müssen erst alle Pflichtfelder ausfüllen bzw. ankreuzen!",
     "You must first fill in or tick all the mandatory fields!"},
    {"pflichtDatum", "Bitte geben Sie das Datum als Tag.Monat.Jahr ein, zum Beispiel 15.03.2024.",
     "Please enter the date as day.month.year, for example 15.03.2024."},
    {"datumTag", "Den %1 gibt es nicht. Bitte prüfen Sie Tag und Monat.",
     "There is no %1 in the calendar. Please check the day and the month."},
    {"korvias_QueryEmpty",
     "Es wurden keine passenden Ergebnisse gefunden. Bitte überprüfen Sie Ihre Eingabe im Feld "
     "\"Name oder Nummer\".",
     "No suitable matches were found."},
    {"korvias_DatabaseError", "Der Eintrag wurde in der Korvi Datenbank nicht gefunden",
     "The Entry wasn't found in the Database"},
    {"noClientNumber",
     "Es wurde keine Trelvo-Client Nr. gefunden. Bitte geben Sie ihre Nummer ein.",
     "No Trelvo client number was found. Please enter your number."},
    {"wrongClientNumber",
     "Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist falsch. "
     "Versuchen Sie es bitte noch einmal.",
     "No Trelvo client number was entered, or it is wrong. Please try again."},
    {"connectionError", "Fehler bei der Verbindung.", "Connection error."},
    {"signatureFailed", "Die Unterschrift konnte nicht aufgenommen werden.",
     "The signature could not be taken."},
    {"emptyOptionPassword",
     "Bitte geben Sie ein Passwort ein. Ohne Passwort sind die Einstellungen nicht geschützt.",
     "Please enter a password. Without one the settings are not protected."},
    {"optionPasswordLocked", "Zu viele Fehlversuche. Bitte warten Sie noch %1 Sekunden.",
     "Too many failed attempts. Please wait %1 more seconds."},
    {"korviPasswordWrong", "Das Korvi-Passwort konnte nicht bestätigt werden.",
     "The Korvi password could not be confirmed."},
    {"korviPasswordUnavailable",
     "Bitte melden Sie sich zuerst mit Ihrem Korvi-Zugang an und versuchen Sie es dann erneut.",
     "Please log in with your Korvi account first, then try again."},
    {"noAnamnesebogen", "Rufen Sie zuerst einen Anamnesebogen im Korvi-System auf.",
     "Open a questionnaire in the Korvi system first."},
    {"passwordMismatch", "Leider stimmt ihr Passwort nicht überein, versuchen Sie es noch einmal.",
     "The two passwords do not match, please try again."},
};

// Turns one row array into a table for one language. Taking the array by reference lets the
// compiler deduce N, so the main and message arrays can differ in length and a new row needs no
// count adjusted. The loop visits all rows, but the result may hold fewer entries than N, since
// rows without a text in the wanted language are left out.
template <size_t N>
TextTable buildTable(const Row (&rows)[N], bool english) {
    TextTable table;
    for (const Row& row : rows) {
        // For "back" this picks "Zurück" or "Back" by the flag. For "relogin" the English choice
        // is nullptr, which the next test catches.
        const char* text = english ? row.english : row.german;
        // Leaves the key out rather than storing an empty text under it, so the table's keys are
        // just those it has words for. Looking up a key that was left out gives an empty string,
        // and that is what makes AppText::Main fall back to German: "relogin" on an English device
        // still reads "Erneuter Login Versuch". The test is for null alone; an empty literal would
        // be stored as a text.
        if (text) {
            // The literals hold umlauts as UTF-8, so they have to be decoded as such: "Zurück" is
            // seven bytes but six characters, and reading it byte by byte would show two wrong
            // characters for the "ü". This also relies on the source file being stored and
            // compiled as UTF-8.
            table.insert(QString::fromUtf8(row.key), QString::fromUtf8(text));
        }
    }
    return table;
}

}  // namespace

// Decodes both arrays twice, once per language, so each new Lang repeats the whole work. The four
// tables do not depend on each other, and the order in which they are initialised does not matter.
// German and English message tables have the same keys; the English main table lacks "relogin",
// "anamSearch" and "backToLogin". Global::setLang copies the tables it chooses, so the Lang need
// not outlive that call.
Lang::Lang()
    : languageMainDE(buildTable(kMainRows, false)),
      languageMessageDE(buildTable(kMessageRows, false)),
      languageMainEN(buildTable(kMainRows, true)),
      languageMessageEN(buildTable(kMessageRows, true)) {}

// Searches the rows from the top instead of using a table, which makes it usable before any
// language is chosen and without a Lang object. The cost is a scan for each call. AppText::Main
// calls it when the active table gives nothing, and AppText::German compares its text for "send"
// with the active one. The row "send" therefore has to keep an English text that differs from the
// German: "Send" against "Senden" tells the languages apart, while equal texts would make an
// English device count as German.
QString Lang::GermanMain(const QString& key) {
    // Converted once ahead of the loop, so that each row costs a byte comparison and not a new
    // QString.
    const QByteArray wanted = key.toUtf8();
    for (const Row& row : kMainRows) {
        // QByteArray compares the characters behind the pointer, not the address. The match is
        // exact and minds upper and lower case: "send" finds its row, "Send" does not. An empty
        // key matches no row.
        if (wanted == row.key) {
            return QString::fromUtf8(row.german);
        }
    }
    // No row has this key. AppText::Main has nothing further to fall back on, so a key it is asked
    // for needs a row in kMainRows or the screen gets an empty text.
    return QString();
}

// The reverse of GermanMain, for captions that are known only by their German wording.
// DesignTexts::Translate asks it for many texts of every widget on a screen, so it uses a hash
// where GermanMain scans. Only the main rows take part: a designed text that matches a message row
// is not found and stays as it is.
QString Lang::KeyOfGermanMain(const QString& text) {
    // Built once and never changed: the table itself is constant.
    static const QHash<QString, QString> keys = [] {
        // Filled inside a lambda so that `keys` can be const and receive its full content at once.
        // The first call does the work; C++ makes a second thread arriving meanwhile wait until
        // the hash is complete.
        QHash<QString, QString> byText;
        for (const Row& row : kMainRows) {
            const QString german = QString::fromUtf8(row.german);
            // Some German texts belong to two keys, and a plain insert would let the later row
            // replace the earlier. With this test the first row wins: "Hilfe" gives "navHelp", not
            // "help", and "App beenden" gives "closeAppTitle", so that caption becomes "Close the
            // app" and not "Quit the app". Row order thus decides the translation, and moving such
            // rows can change what a screen says. The Translate overload that takes a table
            // settles the same case by key order instead and would pick "help".
            if (!byText.contains(german)) {
                byText.insert(german, QString::fromUtf8(row.key));
            }
        }
        return byText;
    }();
    // The whole text has to match, including case, spaces and punctuation; nothing is trimmed.
    // "Zurück" gives "back", which AppText::Main turns into "Back" on an English device. A text
    // outside the table gives an empty key, and the translator takes that as the sign to leave the
    // widget's text alone, as it should for words that are not the app's own.
    return keys.value(text);
}
