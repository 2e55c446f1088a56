"""The questionnaires a field run serves through practice-sim: the practice's own (the test
fixtures) or a long one of 40 or 100 pages, written as the sim's "Anamnesebogen Erwachsene"."""

import json
import os
import shutil

KINDS = ("practice", "40", "100")


def _long_document(pages, questions_per_page, template):
    result = []
    number = 0
    for page in range(1, pages + 1):
        key = f"G{page:03d}"
        result.append({"lfdfragebogenentry": key, "lfdgroup": key, "control": "g",
                       "fragetext": f"Abschnitt {page}"})
        for i in range(questions_per_page):
            number += 1
            control = "e" if i % 6 == 5 else "a"
            entry = {"lfdfragebogenentry": f"{number:3d}", "lfdgroup": key, "control": control,
                     "fragetext": f"Frage {i + 1} im Abschnitt {page}?", "antwort": ""}
            # A mandatory question on the first and the last page: the round passes the
            # mandatory check once, and sees its message once.
            if i == 0 and page in (1, pages):
                entry["pflicht"] = "j"
            result.append(entry)
    doc = {k: template[k] for k in template if k != "result"}
    doc["result"] = result
    return doc


def prepare(kind, fixtures_dir, out_dir):
    """A folder of questionnaire documents for practice-sim's --questionnaires."""
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(fixtures_dir):
        if name.endswith(".json"):
            shutil.copy(os.path.join(fixtures_dir, name), out_dir)
    if kind == "practice":
        return out_dir
    with open(os.path.join(fixtures_dir, "full.json"), encoding="utf-8") as f:
        template = json.load(f)
    pages = int(kind)
    document = _long_document(pages, 24 if pages <= 40 else 9, template)
    with open(os.path.join(out_dir, "full.json"), "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False)
    return out_dir
