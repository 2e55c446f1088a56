-- practice-sim database. Statements end with ";" at the end of a line.
CREATE TABLE practice_setting (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE TABLE tenant (
    mdid INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    archivieren TEXT NOT NULL CHECK (archivieren IN ('j', 'n')),
    pdfspeichern TEXT NOT NULL CHECK (pdfspeichern IN ('j', 'n')),
    einleitung TEXT NOT NULL DEFAULT '',
    hinweis TEXT NOT NULL DEFAULT '',
    terminhinweis TEXT NOT NULL DEFAULT '',
    briefkopf TEXT NOT NULL DEFAULT '',
    logo TEXT NOT NULL DEFAULT ''
);

CREATE TABLE staff_user (
    username TEXT PRIMARY KEY,
    display_name TEXT NOT NULL,
    password_hash TEXT NOT NULL
);

CREATE TABLE patient (
    patnr INTEGER PRIMARY KEY,
    patname TEXT NOT NULL,
    patvorname TEXT NOT NULL,
    gebdatum TEXT NOT NULL,               -- yyyyMMdd
    anrede TEXT NOT NULL DEFAULT '',
    strasse TEXT NOT NULL DEFAULT '',
    plz TEXT NOT NULL DEFAULT '',
    ort TEXT NOT NULL DEFAULT '',
    telefon TEXT NOT NULL DEFAULT '',
    krankenkasse TEXT NOT NULL DEFAULT '',
    versichertennummer TEXT NOT NULL DEFAULT ''
);

CREATE TABLE questionnaire (
    lfdfragebogen INTEGER PRIMARY KEY,
    bezeichnung TEXT NOT NULL,
    source_file TEXT NOT NULL,            -- document read when seeding
    document TEXT                         -- JSON, without the practice texts
);

CREATE TABLE tenant_questionnaire (
    mdid INTEGER NOT NULL REFERENCES tenant (mdid),
    lfdfragebogen INTEGER NOT NULL REFERENCES questionnaire (lfdfragebogen),
    PRIMARY KEY (mdid, lfdfragebogen)
);

-- The questionnaires staff have prepared for a patient.
CREATE TABLE assignment (
    patnr INTEGER NOT NULL REFERENCES patient (patnr),
    lfdfragebogen INTEGER NOT NULL REFERENCES questionnaire (lfdfragebogen),
    PRIMARY KEY (patnr, lfdfragebogen)
);

-- Every set of answers received (and the earlier visits of the demo data).
CREATE TABLE submission (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at TEXT NOT NULL,            -- ISO 8601, UTC
    patnr INTEGER NOT NULL REFERENCES patient (patnr),
    lfdfragebogen INTEGER NOT NULL REFERENCES questionnaire (lfdfragebogen),
    mdid INTEGER NOT NULL REFERENCES tenant (mdid),
    username TEXT NOT NULL,
    signature TEXT,                       -- Base64 image, NULL when none was sent
    payload TEXT NOT NULL                 -- the JSON text as received
);

CREATE TABLE answer (
    submission_id INTEGER NOT NULL REFERENCES submission (id),
    position INTEGER NOT NULL,
    lfdfragebogenentry TEXT NOT NULL,
    antwort TEXT,                         -- NULL when the answer object had no "antwort"
    PRIMARY KEY (submission_id, position)
);

CREATE INDEX submission_by_patient ON submission (patnr, lfdfragebogen, received_at);
