"""What guides the patient, seen as the patient sees it: the missing answer marked in sight
after the mandatory message, a date checked when its field is left, a long answer wrapped
over as many lines as it needs. Called by the walk on the pages it passes anyway."""

import time

import checks
import tree

DATE_QUESTION = "Datum Ihres letzten Zahnarztbesuchs"
LONG_QUESTION = "Welche Medikamente nehmen Sie ein?"
LONG_ANSWER = ("Ramipril 5 mg morgens, Metoprolol 47,5 mg morgens und abends, ASS 100 mg "
               "mittags, Simvastatin 20 mg abends, bei Bedarf Ibuprofen 400 mg")
MARK = ("Bitte beantworten", "Please answer")
NO_SUCH_DAY = ("gibt es nicht", "There is no")


class Guidance:
    def __init__(self, walk):
        self.w = walk
        self.date_checked = False
        self.long_answer_given = False

    def fault(self, text):
        self.w.faults.append(f"{self.w.run}: {text}")

    def in_sight(self, node):
        _, _, width, height = checks.intersect(checks.visible_rect(node),
                                               (0, 0, self.w.w, self.w.h))
        return width > 0 and height > 0 and checks.visible_rect(node) == node.rect

    def field(self, nodes, question):
        found = [n for n in tree.find(nodes, "text", question) if self.in_sight(n)]
        return found[-1] if found else None

    def bring(self, question):
        """The field of `question` on this page, in sight: a field further down gets the focus
        as a screen reader gives it, and the app scrolls it into view."""
        nodes = self.w.nodes()
        anywhere = tree.find(nodes, "text", question)
        if not anywhere:
            return None
        if self.field(nodes, question) is None:
            # The focus there, then one step on and back by the keyboard: the page's scroll
            # view follows the focus it moves.
            anywhere[-1].acc.queryComponent().grabFocus()
            time.sleep(0.3)
            self.w.x.key("Tab")
            self.w.x.key("shift+Tab")
            time.sleep(0.6)
        return self.field(self.w.nodes(), question)

    def on_page(self, nodes):
        """On every page the walk shows: the date and the long answer where they are."""
        if not self.date_checked and tree.find(nodes, "text", DATE_QUESTION):
            date = self.bring(DATE_QUESTION)
            if date is None:
                self.fault(f"the field \"{DATE_QUESTION}\" cannot be brought into sight")
                self.date_checked = True
            else:
                self.check_date(date)
        if not self.long_answer_given and tree.find(self.w.nodes(), "text", LONG_QUESTION):
            long = self.bring(LONG_QUESTION)
            if long is None:
                self.fault(f"the field \"{LONG_QUESTION}\" cannot be brought into sight")
                self.long_answer_given = True
            else:
                self.check_long_answer(long)

    def check_date(self, field):
        self.date_checked = True
        self.w.tap(field)
        self.w.x.key("ctrl+a")  # earlier answers may have been taken over
        self.w.x.type("31.02.2024")
        self.w.x.key("Tab")  # leaving the field, as the next field's tap would
        time.sleep(0.5)
        nodes = self.w.nodes()
        told = [n for n in nodes if n.role == "label" and any(t in n.name for t in NO_SUCH_DAY)]
        if not told:
            self.fault("a day that does not exist was not told under its field")
        elif not self.in_sight(told[-1]):
            self.fault(f"the date's message is out of sight: {told[-1].describe()}")
        self.w.check("date field: no such day", scrolling_page=True)
        field = self.field(nodes, DATE_QUESTION) or field
        self.w.tap(field)
        self.w.x.key("ctrl+a")
        self.w.x.type("28.02.2024")
        time.sleep(0.3)
        if [n for n in self.w.nodes()
                if n.role == "label" and any(t in n.name for t in NO_SUCH_DAY)]:
            self.fault("the date's message stayed after the date was corrected")

    def check_long_answer(self, field):
        self.long_answer_given = True
        self.w.tap(field)
        self.w.x.key("ctrl+a")
        self.w.x.key("BackSpace")
        time.sleep(0.3)
        field = self.field(self.w.nodes(), LONG_QUESTION) or field
        before = field.rect[3]
        self.w.x.type(LONG_ANSWER)
        time.sleep(0.5)
        grown = self.field(self.w.nodes(), LONG_QUESTION)
        if grown is None:
            seen = tree.find(self.w.nodes(), "text", LONG_QUESTION)
            self.fault("the long answer's field went out of sight while typing"
                       + (f": {seen[-1].describe()}" if seen else ""))
            self.w.check("long answer out of sight", scrolling_page=True)
            return
        # Where the answer is longer than the field is wide, the field takes at least one more
        # line than it had; on a screen wide enough for it, its one line shows it whole.
        if grown.rect[3] < before + 16 and not self.shown_on_one_line(grown):
            self.fault(f"the field did not grow with the long answer ({before} -> "
                       f"{grown.rect[3]} px high)")
        text = grown.acc.queryText()
        if text.getText(0, text.characterCount) != LONG_ANSWER:
            self.fault("the long answer reads back otherwise than typed")
        self.w.check("long answer", scrolling_page=True)

    @staticmethod
    def shown_on_one_line(field):
        """The first and the last character of the field's text lie inside the field, on the
        same line: nothing of the answer is scrolled out of view."""
        import pyatspi
        text = field.acc.queryText()
        if text.characterCount == 0:
            return False
        x, y, w, h = field.rect
        ends = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
                for i in (0, text.characterCount - 1)]
        inside = all(x <= cx and cx + cw <= x + w and y <= cy and cy + ch <= y + h
                     for cx, cy, cw, ch in ends)
        return inside and abs(ends[0][1] - ends[1][1]) < ends[0][3] / 2

    def after_missing_message(self):
        """The message's OK has been tapped: the question is in sight, marked."""
        time.sleep(0.5)
        marks = [n for n in self.w.nodes() if n.role == "label" and n.name in MARK]
        if not marks:
            self.fault("after the mandatory message no question is marked")
            return
        if not self.in_sight(marks[-1]):
            self.fault(f"the marked question is out of sight: {marks[-1].describe()}")
        self.w.check("form: missing answer marked", scrolling_page=True)

    def require_seen(self):
        """The practice's questionnaire has both questions: a run that met neither checked
        nothing of them."""
        if "-practice-" not in self.w.run:
            return
        if not self.date_checked:
            self.fault(f"the date field \"{DATE_QUESTION}\" was never met")
        if not self.long_answer_given:
            self.fault(f"the text field \"{LONG_QUESTION}\" was never met")
