-- Demo data of practice-sim. Statements end with ";" at the end of a line.
-- Staff passwords: empfang / demo, dr.lindner / praxis2025 (salted PBKDF2-SHA256 records, verified by the app's own password hashing).
INSERT INTO practice_setting (key, value) VALUES ('color', '#2A7F9E');

INSERT INTO tenant (mdid, name, archivieren, pdfspeichern, einleitung, hinweis, terminhinweis, briefkopf, logo)
VALUES (1, 'Zahnarztpraxis Dr. Lindner', 'j', 'n',
    'Liebe Patientin, lieber Patient,' || char(10) || char(10) ||
    'willkommen in unserer Praxis. Bitte beantworten Sie die folgenden Fragen' || char(10) ||
    'sorgfältig, damit wir Sie sicher behandeln können.' || char(10) || char(10) ||
    'Ihr Praxisteam Dr. Lindner',
    'Vielen Dank für Ihre Angaben. Bitte sagen Sie uns Bescheid,' || char(10) ||
    'wenn sich an Ihrer Gesundheit etwas ändert.',
    'Bitte sagen Sie Termine mindestens 24 Stunden vorher ab.',
    'Zahnarztpraxis Dr. Lindner' || char(10) || 'Gartenstraße 14, 54321 Lindenau' || char(10) ||
    'Telefon 05432 1234-0',
    'iVBORw0KGgoAAAANSUhEUgAAAEAAAAAoCAYAAABOzvzpAAAAbElEQVR42u3ZsQ2AMBAEQddDk3RCq1CDxfvlg1npQieTvTyO87r/vAEAAAAAAAD0bKZPAbwpHqCiWIDK4gBWFAOwsu0BOgKwK0BnAAAAAAAAAAAAAACEXoOV7wAAAAAAAAAAAAD4HQYAAMDkHlMY+I0grf7TAAAAAElFTkSuQmCC');

INSERT INTO tenant (mdid, name, archivieren, pdfspeichern, einleitung, hinweis, terminhinweis, briefkopf, logo)
VALUES (12, 'Kieferorthopädie am Markt', 'n', 'j',
    'Liebe Eltern,' || char(10) || char(10) ||
    'bitte füllen Sie den Bogen gemeinsam mit Ihrem Kind aus.',
    'Danke! Bei Fragen sprechen Sie uns gern an.',
    '',
    'Kieferorthopädie am Markt' || char(10) || 'Markt 3, 54321 Lindenau',
    '');

INSERT INTO staff_user (username, display_name, password_hash) VALUES
    ('empfang', 'Empfang', '$pbkdf2-sha256$i=60000$ClmZ6zAQLsNT7vtkO4iZhw$80GV2pIhQXqgre3XCPD7TE+atwiYuZMJCJE0Nb5hxDM'),
    ('dr.lindner', 'Dr. Anna Lindner', '$pbkdf2-sha256$i=60000$TROCBhn/WNNhv1loGHOi1w$A9MT07p8Uv0tHMR/O5Fx2ZYZHCyjccJ2LqLOohPcvAA');

INSERT INTO patient (patnr, patname, patvorname, gebdatum, anrede, strasse, plz, ort, telefon, krankenkasse, versichertennummer) VALUES
    (1001, 'Müller', 'Hans', '19650412', 'Herr', 'Lindenweg 12', '54321', 'Lindenau', '05432 998877', 'AOK Beispiel', 'M650412001'),
    (1002, 'Müller', 'Erika', '19700923', 'Frau', 'Lindenweg 12', '54321', 'Lindenau', '05432 998877', 'AOK Beispiel', 'M700923002'),
    (1003, 'Schäfer', 'Jürgen', '19581130', 'Herr', 'Am Bach 3', '54322', 'Birkenfeld', '', 'Techniker Beispiel', 'S581130003'),
    (1004, 'Bößmann', 'Änne', '20120305', '', 'Mühlgasse 7', '54321', 'Lindenau', '05432 112233', 'Barmer Beispiel', 'B120305004'),
    (1005, 'Özdemir', 'Ayşe', '19880717', 'Frau', 'Königsallee 21', '54321', 'Lindenau', '', 'DAK Beispiel', 'O880717005'),
    (1006, 'Weiß', 'Günter', '19490201', 'Herr', 'Schloßplatz 1', '54323', 'Eichstätt', '05433 4455', 'IKK Beispiel', 'W490201006'),
    (1007, 'Schmidt', 'Lena', '19950614', 'Frau', 'Rosenstraße 9', '54321', 'Lindenau', '', 'Techniker Beispiel', 'S950614007'),
    (1008, 'Schmitt', 'Lukas', '20030828', 'Herr', 'Rosenstraße 11', '54321', 'Lindenau', '', 'AOK Beispiel', 'S030828008'),
    (1009, 'Groß', 'Björn', '19770109', 'Herr', 'Hauptstraße 40', '54322', 'Birkenfeld', '', 'privat', ''),
    (1010, 'Krüger', 'Sören', '19830321', 'Herr', 'Wiesenweg 2', '54321', 'Lindenau', '', 'Barmer Beispiel', 'K830321010'),
    (1011, 'Hoffmann', 'Marie-Luise', '19611015', 'Frau', 'Kirchplatz 5', '54321', 'Lindenau', '', 'DAK Beispiel', 'H611015011'),
    (1012, 'Jäger', 'Paul', '20150502', '', 'Mühlgasse 9', '54321', 'Lindenau', '', 'AOK Beispiel', 'J150502012'),
    (1013, 'Fuchs', 'Zoë', '20101224', '', 'Am Hang 8', '54322', 'Birkenfeld', '', 'Techniker Beispiel', 'F101224013'),
    (1014, 'Böhm', 'Ingrid', '19530606', 'Frau', 'Parkstraße 17', '54323', 'Eichstätt', '', 'IKK Beispiel', 'B530606014'),
    (1015, 'Lehmann', 'Tobias', '19900130', 'Herr', 'Bahnhofstraße 2', '54321', 'Lindenau', '', 'privat', ''),
    (1016, 'Wagner', 'Sophie', '19990411', 'Frau', 'Feldweg 6', '54322', 'Birkenfeld', '', 'Barmer Beispiel', 'W990411016'),
    (1017, 'Köhler', 'Björn', '19721108', 'Herr', 'Gartenstraße 30', '54321', 'Lindenau', '', 'DAK Beispiel', 'K721108017'),
    (1018, 'Bauer', 'Käthe', '19400318', 'Frau', 'Lindenweg 2', '54321', 'Lindenau', '', 'AOK Beispiel', 'B400318018'),
    (1019, 'Neumann', 'Jörg', '19680725', 'Herr', 'Am Bach 12', '54322', 'Birkenfeld', '', 'Techniker Beispiel', 'N680725019'),
    (1020, 'Schulze', 'Frauke', '19860902', 'Frau', 'Schulstraße 4', '54321', 'Lindenau', '', 'IKK Beispiel', 'S860902020');

-- A common surname: more hits than one search may return (55 against the app's 50).
INSERT INTO patient (patnr, patname, patvorname, gebdatum, anrede, ort)
WITH vorname (nr, name) AS (VALUES (0, 'Anna'), (1, 'Ben'), (2, 'Clara'), (3, 'David'),
        (4, 'Emma'), (5, 'Felix'), (6, 'Greta'), (7, 'Hannes'), (8, 'Ida'), (9, 'Jonas'),
        (10, 'Karla')),
    jahr (nr, year) AS (VALUES (0, 1952), (1, 1967), (2, 1979), (3, 1991), (4, 2006))
SELECT 2001 + jahr.nr * 11 + vorname.nr, 'Meyer', vorname.name,
       printf('%04d%02d%02d', jahr.year, 1 + vorname.nr, 3 + jahr.nr * 5),
       '', 'Lindenau'
FROM jahr CROSS JOIN vorname;

INSERT INTO questionnaire (lfdfragebogen, bezeichnung, source_file) VALUES
    (1, 'Anamnesebogen Erwachsene', 'full.json'),
    (2, 'Kieferorthopädischer Anamnesebogen', 'ortho.json'),
    (3, 'Anamnesebogen Implantologie', 'full.json'),
    (4, 'Anamnesebogen Kinder', 'ortho.json');

INSERT INTO tenant_questionnaire (mdid, lfdfragebogen) VALUES
    (1, 1), (1, 2), (1, 3), (1, 4), (12, 2), (12, 4);

-- Patients 1019 and 1020 have no questionnaire prepared.
INSERT INTO assignment (patnr, lfdfragebogen)
    SELECT patnr, 1 FROM patient WHERE patnr <= 1018;
INSERT INTO assignment (patnr, lfdfragebogen) VALUES (1004, 2), (1012, 2), (1013, 2), (1001, 2);
-- Erika Müller has four, three of them answered before on different dates.
INSERT INTO assignment (patnr, lfdfragebogen) VALUES (1002, 2), (1002, 3), (1002, 4);
INSERT INTO assignment (patnr, lfdfragebogen)
    SELECT patnr, 1 FROM patient WHERE patname = 'Meyer';

-- Earlier visits.
INSERT INTO submission (id, received_at, patnr, lfdfragebogen, mdid, username, signature, payload)
VALUES (1, '2025-01-14T09:30:00Z', 1001, 1, 1, 'empfang', NULL, '{}'),
       (2, '2024-06-11T15:10:00Z', 1004, 2, 12, 'empfang', NULL, '{}'),
       (3, '2017-05-01T08:45:00Z', 1002, 1, 1, 'empfang', NULL, '{}'),
       (4, '2019-02-11T10:20:00Z', 1002, 3, 1, 'dr.lindner', NULL, '{}'),
       (5, '2018-07-30T14:05:00Z', 1002, 4, 1, 'empfang', NULL, '{}'),
       (6, '2018-09-23T11:00:00Z', 1010, 1, 1, 'empfang', NULL, '{}');

INSERT INTO answer (submission_id, position, lfdfragebogenentry, antwort) VALUES
    (1, 0, '999', 'j'),
    (1, 1, '998', 'n'),
    (1, 2, '992', 'Montag - vormittags'),
    (1, 3, '988', 'persönliche Empfehlung - Familie Schäfer'),
    (1, 4, '987', 'j'),
    (1, 5, '986', 'n'),
    (1, 6, '  1', 'n'),
    (1, 7, '  3', 'j'),
    (1, 8, '  4', 'Schilddrüsenhormon 50 µg'),
    (1, 9, '  8', 'Dr. Hausarzt, Lindenau'),
    (1, 10, ' 18', 'j'),
    (1, 11, ' 19', 'Penicillin'),
    (1, 12, ' 36', '2-Pflegegrad 2'),
    (1, 13, '933', '20240611'),
    (1, 14, '937', '0170 1234567'),
    (2, 0, '  2', 'j'),
    (2, 1, '  4', 'n'),
    (2, 2, ' 19', 'Grundschule am Park'),
    (3, 0, '999', 'n'),
    (3, 1, '998', 'j'),
    (3, 2, '992', 'Dienstag - nachmittags'),
    (3, 3, '988', 'überwiesen von - Dr. Hausarzt'),
    (3, 4, ' 19', 'Latex'),
    (3, 5, '937', '0151 7654321'),
    (4, 0, '999', 'j'),
    (4, 1, '992', 'Mittwoch - vormittags'),
    (4, 2, '988', 'Homepage'),
    (4, 3, ' 19', 'Pollen'),
    (4, 4, '937', '0151 7654321'),
    (5, 0, '999', 'j'),
    (5, 1, '  2', 'n'),
    (5, 2, ' 19', 'Kindergarten Sonnenschein'),
    (6, 0, '998', 'j'),
    (6, 1, '988', 'Google'),
    (6, 2, '  1', 'j'),
    (6, 3, '937', '0160 5551234');
