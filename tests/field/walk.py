"""The round a practice and a patient walk, driven from outside: found through the
accessibility tree, operated by real taps, typing and drags; every screen on the way is
checked and photographed."""

import os
import re
import time

import pyatspi

import checks
import guidance
import language
import tree
from xinput import XInput


class StepFailed(RuntimeError):
    pass


OPTIONS_PASSWORD = "Feld-Test-7"
STAFF_USER, STAFF_PASSWORD = "empfang", "demo"


def is_mandatory_message(text):
    return "Pflichtfelder ausfüllen" in text or "mandatory fields" in text


class Walk:
    def __init__(self, session, run_name, shots_dir, texts):
        self.s = session
        self.w, self.h = session.width, session.height
        self.run = run_name
        self.shots = shots_dir
        self.texts = texts
        self.x = XInput(session.env)
        self.faults = []
        self.screens = []
        self.app = None
        self.guide = guidance.Guidance(self)

    # -- seeing ------------------------------------------------------------------------------
    def nodes(self):
        return tree.snapshot(self.app)

    def wait(self, what, predicate, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.s.app_running():
                raise StepFailed(f"the app ended (exit status {self.s.app.returncode}) while "
                                 f"waiting for {what}")
            nodes = self.nodes()
            found = predicate(nodes)
            if found:
                return nodes
            time.sleep(0.2)
        shown = "; ".join(n.describe() for n in checks.controls(self.nodes())[:40])
        raise StepFailed(f"{what} did not show within {seconds} s (showing: {shown})")

    def settle(self, seconds=0.5):
        time.sleep(seconds)

    def check(self, screen, scrolling_page=False, shot=True):
        """Every check on what shows now; the faults name the screen."""
        self.settle(0.4)
        nodes = self.nodes()
        found = checks.check_window_fits(nodes, self.w, self.h)
        found += checks.check_within_screen(nodes, self.w, self.h, scrolling_page)
        found += checks.check_taps_reach(nodes, self.w, self.h, scrolling_page)
        slug = re.sub(r"[^a-z0-9]+", "-", screen.lower()).strip("-")
        png = os.path.join(self.shots, f"{len(self.screens):03d}-{slug}.png")
        self.x.screenshot(png)
        found += checks.check_text_not_cut(nodes, png, self.w, self.h)
        found += language.check_one_language(nodes, self.s.lang, self.texts)
        if not shot and not found:
            os.remove(png)
        self.screens.append(screen)
        shown = found if len(found) <= 8 else found[:8] + [f"... and {len(found) - 8} more"]
        self.faults += [f"{self.run}: {screen}: {f}" for f in shown]
        return nodes

    # -- doing -------------------------------------------------------------------------------
    def one(self, nodes, role=None, name=None, contains=None):
        found = tree.find(checks.controls(nodes, self.w, self.h), role, name, contains)
        if not found:
            found = tree.find(nodes, role, name, contains)
        if not found:
            raise StepFailed(f"no {role} \"{name or contains}\" on the screen")
        return found[-1]

    def tap(self, node):
        x, y, w, h = checks.intersect(checks.visible_rect(node), (0, 0, self.w, self.h))
        if w <= 0 or h <= 0:
            raise StepFailed(f"{node.describe()} cannot be tapped: not on the screen")
        self.x.tap(x + w // 2, y + h // 2)

    def tap_named(self, role, name=None, contains=None, nodes=None):
        node = self.one(nodes or self.nodes(), role, name, contains)
        self.tap(node)
        return node

    def type_into(self, role, name, text, nodes=None):
        self.tap_named(role, name, nodes=nodes)
        self.x.type(text)

    def press(self, node):
        """Through the accessibility interface, as a screen reader's double tap does: for a
        control scrolled out of view."""
        action = node.acc.queryAction()
        action.doAction(0)
        time.sleep(0.05)

    # -- the round ---------------------------------------------------------------------------
    def round(self):
        self.app = tree.find_app()
        if self.app is None:
            raise StepFailed("the app never appeared on the accessibility bus")
        self.create_options_password()
        self.login()
        self.options()
        self.find_patient()
        self.choose_questionnaire()
        self.take_over_and_introduction()
        self.staff_password_prompt()
        self.form_pages()
        self.guide.require_seen()
        self.send()

    def create_options_password(self):
        nodes = self.wait("the window to create the options password",
                          lambda n: len(tree.find(n, "password text")) >= 2, 60)
        nodes = self.check("options password: create")
        new, again = [n for n in nodes if n.role == "password text"][-2:]
        self.tap(new)
        self.x.type(OPTIONS_PASSWORD)
        self.tap(again)
        self.x.type(OPTIONS_PASSWORD)
        save = [n for n in checks.controls(nodes) if n.role == "push button"][-1]
        self.tap(save)
        self.wait("the options password window to close",
                  lambda n: not tree.find(n, "password text", again.name))

    def login(self):
        nodes = self.wait("the login screen, connected",
                          lambda n: tree.find(n, "password text", contains="Pass"))
        nodes = self.check("login")
        self.tap(self.one(nodes, "text"))
        self.x.type(STAFF_USER)
        self.tap(self.one(nodes, "password text"))
        self.x.type(STAFF_PASSWORD)
        buttons = [n for n in checks.controls(nodes, self.w, self.h) if n.role == "push button"
                   and n.name not in ("Konfiguration",)]
        self.tap(buttons[-1])
        self.wait("the number entry after the login",
                  lambda n: not tree.find(n, "password text") and tree.find(n, "text"))

    def options(self):
        gear = [n for n in self.nodes() if n.role == "push button" and
                n.name in ("Konfiguration", "Configuration")]
        if not gear:
            raise StepFailed("no options button (\"Konfiguration\") in the header")
        self.tap(gear[-1])
        nodes = self.wait("the options password prompt",
                          lambda n: tree.find(n, "password text"))
        nodes = self.check("options password: ask")
        self.tap(self.one(nodes, "password text"))
        self.x.type(OPTIONS_PASSWORD)
        self.x.key("Return")
        nodes = self.wait("the options", lambda n: tree.find(n, None, contains="klein")
                          or tree.find(n, None, contains="small"))
        # The options are a scroll view by design: reached by scrolling up and down.
        nodes = self.check("options", scrolling_page=True)
        closing = [n for n in checks.controls(nodes, self.w, self.h) if n.role == "push button"
                   and n.name in ("Abbrechen", "Cancel", "Schließen", "Close", "Abbruch")]
        if not closing:
            raise StepFailed("the options have no button to close them without saving")
        self.tap(closing[-1])
        self.wait("the options to close",
                  lambda n: not tree.find(n, "check box", contains="klein")
                  and not tree.find(n, "check box", contains="small"))

    def find_patient(self):
        nodes = self.check("number entry")
        field = self.one(nodes, "text")
        self.tap(field)
        self.type_checked(field, "Müller")
        self.x.key("Return")
        nodes = self.wait("the patient choice",
                          lambda n: tree.find(n, "push button", contains="1001 |"))
        self.check("patient choice")
        self.tap_named("push button", contains="1001 |")

    def type_checked(self, field, text, tries=3):
        # xdotool types a letter outside the keyboard map (ü) by remapping a spare key, and a
        # loaded X server can hand the app the key before the new map: then it types again,
        # as a person would who sees a wrong letter.
        for _ in range(tries):
            self.x.type(text)
            deadline = time.monotonic() + 1.5
            while time.monotonic() < deadline:
                typed = field.acc.queryText()
                if typed.getText(0, typed.characterCount) == text:
                    return
                time.sleep(0.1)
            self.x.key("ctrl+a")
            self.x.key("BackSpace")
        raise StepFailed(f"typing {text!r} did not reach the field")

    def choose_questionnaire(self):
        another = ("Anderen Anamnesebogen wählen", "Choose another questionnaire")
        nodes = self.wait("the questionnaire selection (answered before)",
                          lambda n: any(tree.find(n, "push button", a) for a in another))
        self.check("questionnaire selection: answered before")
        self.tap(next(b for a in another for b in tree.find(nodes, "push button", a)))
        nodes = self.wait("the selection of all questionnaires",
                          lambda n: tree.find(n, "label", "Alle Anamnesebögen")
                          or tree.find(n, "label", "All questionnaires"))
        self.check("questionnaire selection: all")
        self.tap_named("push button", contains="Erwachsene")

    def take_over_and_introduction(self):
        yes = ("Ja", "Yes")
        nodes = self.wait("the take-over question",
                          lambda n: any(tree.find(n, "push button", y) for y in yes))
        self.check("take-over question")
        self.tap([b for y in yes for b in tree.find(nodes, "push button", y)][-1])
        onward = ("Weiter", "Continue")
        forward = ("Nächste Seite", "Next page")
        nodes = self.wait("the introduction or the first form page", lambda n: any(
            tree.find(n, "push button", o) for o in onward + forward))
        if not any(tree.find(nodes, "push button", o) for o in onward):
            if self.s.layout != "druck":
                raise StepFailed("the form opened without its introduction")
            return  # the print layout sets the introduction on its first page
        self.check("introduction")
        self.tap([b for o in onward for b in tree.find(nodes, "push button", o)][-1])
        self.wait("the first form page",
                  lambda n: not any(tree.find(n, "push button", o) for o in onward))

    def staff_password_prompt(self):
        back = ("Zur Auswahl", "To the selection")
        nodes = self.nodes()
        self.tap([b for o in back for b in tree.find(nodes, "push button", o)][-1])
        nodes = self.wait("the staff password prompt", lambda n: tree.find(n, "password text"))
        self.check("staff password prompt")
        cancel = [n for n in checks.controls(nodes, self.w, self.h) if n.role == "push button"
                  and n.name in ("Abbrechen", "Cancel", "Abbruch")]
        if not cancel:
            raise StepFailed("the staff password prompt has no way back to the form")
        self.tap(cancel[-1])
        self.wait("the form again", lambda n: not tree.find(n, "password text"))

    def page_number(self, nodes):
        for n in nodes:
            if n.role == "label" and n.name.strip().isdigit() and n.parent and any(
                    s.name in ("Nächste Seite", "Next page") for s in n.parent.children):
                return int(n.name)
        return None

    def form_pages(self):
        forward = ("Nächste Seite", "Next page")
        seen = 0
        while True:
            nodes = self.nodes()
            number = self.page_number(nodes)
            self.check(f"form page {number}", scrolling_page=True,
                       shot=number is None or number <= 10 or number % 10 == 0)
            self.guide.on_page(nodes)
            seen += 1
            if seen > 400:
                raise StepFailed("the pages never end")
            buttons = [b for f in forward for b in tree.find(nodes, "push button", f)]
            if not buttons or not buttons[-1].states.contains(pyatspi.STATE_ENABLED):
                break
            self.tap(buttons[-1])
            self.settle(0.3)
            after = self.page_number(self.nodes())
            if after == number:
                break
        self.pages_seen = seen

    def answer_current_page(self):
        """Ticks "Nein" wherever a yes/no question is open and writes into empty fields: what a
        patient does to get past the mandatory check."""
        nodes = self.nodes()
        answered = {m.name.split(": ", 1)[1] for m in nodes if m.role == "check box" and
                    ": " in m.name and m.states.contains(pyatspi.STATE_CHECKED)}
        for n in nodes:
            if n.role == "check box" and n.name.startswith(("Nein: ", "No: ")) and \
                    n.name.split(": ", 1)[1] not in answered:
                self.press(n)
            elif n.role == "text" and n.acc.queryText().characterCount == 0:
                n.acc.queryEditableText().setTextContents("Feldtest")

    def to_last_page(self):
        forward = ("Nächste Seite", "Next page")
        for _ in range(400):
            nodes = self.nodes()
            buttons = [b for f in forward for b in tree.find(nodes, "push button", f)]
            if not buttons or not buttons[-1].states.contains(pyatspi.STATE_ENABLED):
                return
            before = self.page_number(nodes)
            self.tap(buttons[-1])
            self.settle(0.2)
            if self.page_number(self.nodes()) == before:
                return

    def send(self):
        send = ("Senden", "Send")
        for attempt in range(8):
            self.to_last_page()
            nodes = self.nodes()
            self.tap([b for s in send for b in tree.find(nodes, "push button", s)][-1])
            self.settle(1.0)
            nodes = self.nodes()
            message = [n for n in checks.controls(nodes, self.w, self.h)
                       if n.role == "label" and is_mandatory_message(n.name)]
            if not message:
                break
            if attempt == 0:
                self.check("message: mandatory answers missing")
            self.tap(self.one(nodes, "push button", "OK"))
            self.wait("the message to close", lambda n: not [
                m for m in n if m.role == "label" and is_mandatory_message(m.name)])
            self.settle(0.5)
            if attempt == 0:
                self.guide.after_missing_message()
            self.answer_current_page()
        else:
            raise StepFailed("the mandatory check never passed")
        self.closing_and_signature()

    def closing_and_signature(self):
        onward = ("Weiter", "Continue")
        prompt = ("Bitte hier unterschreiben", "Please sign here")
        sent = ("Erfolgreich versendet", "Logout")

        def closing_button(n):
            return [m for m in checks.controls(n, self.w, self.h)
                    if m.role == "push button" and m.name in onward]

        # The print layout sets the closing text on its last page: no panel of its own.
        nodes = self.wait("the closing text", lambda n: closing_button(n) or (
            self.s.layout == "druck" and any(
                m.name in prompt or m.name.startswith(sent) for m in n)))
        if closing_button(nodes):
            self.check("closing text")
            self.tap(closing_button(nodes)[-1])
        nodes = self.wait("the signature pad or the sent message", lambda n: any(
            m.name in prompt or m.name.startswith(sent) for m in n), 60)
        pads = [m for m in nodes if m.name in prompt and m.role != "label"]
        if pads:
            self.check("signature pad")
            x, y, w, h = checks.intersect(checks.visible_rect(pads[-1]), (0, 0, self.w, self.h))
            self.x.drag(x + w // 5, y + h // 2, x + w // 2, y + h // 3)
            self.x.drag(x + w // 2, y + h // 3, x + 4 * w // 5, y + 2 * h // 3)
            self.check("signature pad: signed")
            self.tap_named("push button", next(d for d in ("Fertig", "Done") if tree.find(
                self.nodes(), "push button", d)))
            nodes = self.wait("the sent message", lambda n: any(
                m.name.startswith(sent) for m in n) or tree.find(n, "password text"), 60)
        if any(m.name.startswith(sent) for m in nodes):
            self.check("message: sent")
        self.wait("the login screen after sending",
                  lambda n: tree.find(n, "password text"), 30)

