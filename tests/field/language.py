"""One language per device language: the app's own texts, read from its text tables and its
screen designs, must not show in the other language. The practice's texts (questionnaire,
introduction, closing text, names) are not the app's and are never looked at."""

import glob
import os
import re

_TOKEN = re.compile(r'"((?:[^"\\]|\\.)*)"|(nullptr)|([{},])|//[^\n]*|\s+|(.)', re.S)


_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def _unescape(s):
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(1)), s)


def _rows(source):
    """(key, german, english) for every row `{"key", "…" "…", "…" | nullptr}` of a table."""
    rows, row, literal, depth = [], None, None, 0
    for m in _TOKEN.finditer(source):
        text, null, punct = m.group(1), m.group(2), m.group(3)
        if punct == "{":
            depth += 1
            row, literal = [], None
        elif punct in (",", "}"):
            if row is not None and literal is not None:
                row.append(literal)
            literal = None
            if punct == "}":
                if row is not None and len(row) == 3 and isinstance(row[0], str):
                    rows.append(tuple(row))
                row = None
                depth -= 1
        elif text is not None and row is not None:
            literal = (literal or "") + _unescape(text)
        elif null and row is not None:
            literal = None
            row.append(None)
    return rows


def _unxml(s):
    return s.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")


def _ui_strings(repo):
    """The screens' captions, and the choices the form's templates bring (weekdays, times of
    day); a template's sample question is replaced by the practice's and does not count."""
    out = set()
    for path in glob.glob(os.path.join(repo, "ui", "screens", "*.ui")):
        with open(path, encoding="utf-8") as f:
            out |= {_unxml(s) for s in re.findall(r"<string>([^<]+)</string>", f.read())}
    item = re.compile(r'<item>\s*<property name="text">\s*<string>([^<]+)</string>')
    for path in glob.glob(os.path.join(repo, "ui", "engine", "*.ui")):
        with open(path, encoding="utf-8") as f:
            out |= {_unxml(s) for s in item.findall(f.read())}
    return out


class Texts:
    def __init__(self, repo):
        with open(os.path.join(repo, "src", "settings", "lang.cpp"), encoding="utf-8") as f:
            rows = _rows(f.read())
        german = {g for _, g, e in rows if g and g != e}
        english = {e for _, g, e in rows if e and e != g}
        both = {g for _, g, e in rows if g == e}
        # Designs carry the German captions that code may replace at start-up.
        german |= {s for s in _ui_strings(repo) if s not in english and s not in both}
        self.only = {"de": english - german - both, "en": german - english - both}
        # A text that is mostly its placeholders ("%1 von %2") would match the practice's
        # own sentences: only texts with enough words of their own are looked for.
        self.patterns = {lang: [self._pattern(t) for t in texts if "%1" in t and
                                len(re.sub(r"%\d", "", t).strip()) >= 8]
                         for lang, texts in self.only.items()}

    @staticmethod
    def _pattern(text):
        return re.compile("^" + re.escape(text).replace("%1", ".+").replace("%2", ".+") + "$",
                          re.S)

    def foreign(self, device_lang, shown):
        """True when `shown` is one of the app's texts in the other language."""
        shown = shown.strip()
        if len(shown) < 2 or not re.search(r"[A-Za-zÄÖÜäöüß]{2}", shown):
            return False
        if shown in self.only[device_lang]:
            return True
        return any(p.match(shown) for p in self.patterns[device_lang])


def check_one_language(nodes, device_lang, texts):
    import checks
    faults = []
    for n in checks.controls(nodes):
        for shown in {n.name, checks.caption(n)}:
            if texts.foreign(device_lang, shown):
                other = "German" if device_lang == "en" else "English"
                faults.append(f"{other} text \"{shown}\" of the app on a {device_lang} device "
                              f"({n.role} at {n.rect})")
                break
    return faults
