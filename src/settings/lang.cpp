#include "settings/lang.h"

namespace {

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
    {"introContinue", "Weiter", "Continue"},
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
    {"noAnamnesebogen", "Rufen Sie zuerst einen Anamnesebogen im Korvi-System auf.",
     "Open a questionnaire in the Korvi system first."},
};

template <size_t N>
TextTable buildTable(const Row (&rows)[N], bool english) {
    TextTable table;
    for (const Row& row : rows) {
        const char* text = english ? row.english : row.german;
        if (text) {
            table.insert(QString::fromUtf8(row.key), QString::fromUtf8(text));
        }
    }
    return table;
}

}  // namespace

Lang::Lang()
    : languageMainDE(buildTable(kMainRows, false)),
      languageMessageDE(buildTable(kMessageRows, false)),
      languageMainEN(buildTable(kMainRows, true)),
      languageMessageEN(buildTable(kMessageRows, true)) {}
