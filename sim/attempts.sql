-- Every send of answers that reached the practice server, whatever became of it; run on
-- every open, so that a database made before this table gets it too.
CREATE TABLE IF NOT EXISTS send_attempt (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at TEXT NOT NULL,            -- ISO 8601, UTC
    fault TEXT NOT NULL,                  -- the send fault that hit it, "none" for none
    error INTEGER,                        -- the error code answered, NULL when none was
    submission_id INTEGER REFERENCES submission (id)  -- NULL when nothing was stored
);
