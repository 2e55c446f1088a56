"""The round on a bad day, driven from outside like the main round: the practice server restarts
with a new key while the patient fills in her form, and the confirmation of her send is lost
after the practice stored it. Staff must still leave the form with their own password, the app
must find the practice again by itself, and the answers must be stored exactly once."""

import checks
import tree
import walk

PATIENT = 1001
REACHED = ("Rezeption", "reception")
RETRY = ("Erneut Versuchen", "Try again")
SENT = ("Erfolgreich versendet", "Logout")


class FailureWalk(walk.Walk):
    def round(self):
        self.app = tree.find_app()
        if self.app is None:
            raise walk.StepFailed("the app never appeared on the accessibility bus")
        self.skip_options_password()
        self.login()
        self.find_patient()
        self.choose_questionnaire()
        self.take_over_and_introduction()
        stored_before = self.s.stored_sets(PATIENT)

        # The practice server restarts: the app's key is gone there.
        self.s.restart_sim()
        self.send_until_failure("message: practice restarted")
        self.retry_then_staff_prompt()

        # The resend reaches the practice, which stores it; its confirmation is lost.
        self.s.sim_control('{"send": "drop-after"}')
        self.send_until_failure("message: confirmation lost")
        if self.s.stored_sets(PATIENT) != stored_before + 1:
            raise walk.StepFailed("the lost confirmation's answers were not stored once")
        self.tap_named("push button", "OK")
        self.wait("the message to close", lambda n: not self.failure_message(n))

        # The send by hand finds the answers in the list and sends nothing again.
        self.send_until_sent()
        stored = self.s.stored_sets(PATIENT)
        if stored != stored_before + 1:
            raise walk.StepFailed(f"{stored - stored_before} sets of answers stored, not one")

    def skip_options_password(self):
        later = ("Später", "Later")
        nodes = self.wait("the window to create the options password",
                          lambda n: any(tree.find(n, "push button", b) for b in later), 60)
        self.tap([b for name in later for b in tree.find(nodes, "push button", name)][-1])

    def failure_message(self, nodes):
        return [n for n in checks.controls(nodes, self.w, self.h)
                if n.role == "label" and any(r in n.name for r in REACHED)]

    def send_until_failure(self, screen):
        self.press_send_and_sign()
        nodes = self.wait("the failure message with the patient's line", self.failure_message, 90)
        self.check(screen, scrolling_page=True)
        if not [n for n in checks.controls(nodes, self.w, self.h) if n.role == "push button"]:
            raise walk.StepFailed("the failure message has no button")

    def press_send_and_sign(self):
        send = ("Senden", "Send")
        for _ in range(8):
            self.to_last_page()
            self.tap([b for s in send for b in tree.find(self.nodes(), "push button", s)][-1])
            self.settle(1.0)
            nodes = self.nodes()
            if not [n for n in checks.controls(nodes, self.w, self.h)
                    if n.role == "label" and walk.is_mandatory_message(n.name)]:
                break
            self.tap(self.one(nodes, "push button", "OK"))
            self.settle(0.5)
            self.answer_current_page()
        onward = ("Weiter", "Continue")
        nodes = self.wait("the closing text", lambda n: any(
            m.name in onward for m in checks.controls(n, self.w, self.h)
            if m.role == "push button"))
        self.tap([m for m in checks.controls(nodes, self.w, self.h)
                  if m.role == "push button" and m.name in onward][-1])
        prompt = ("Bitte hier unterschreiben", "Please sign here")
        nodes = self.wait("the signature pad or an answer", lambda n: any(
            m.name in prompt and m.role != "label" for m in n) or self.failure_message(n) or any(
            m.name.startswith(SENT) for m in n), 60)
        pads = [m for m in nodes if m.name in prompt and m.role != "label"]
        if pads:
            x, y, w, h = checks.intersect(checks.visible_rect(pads[-1]), (0, 0, self.w, self.h))
            self.x.drag(x + w // 5, y + h // 2, x + 4 * w // 5, y + h // 3)
            self.tap_named("push button", next(d for d in ("Fertig", "Done") if tree.find(
                self.nodes(), "push button", d)))

    def retry_then_staff_prompt(self):
        nodes = self.nodes()
        retry = [n for n in checks.controls(nodes, self.w, self.h)
                 if n.role == "push button" and n.name in RETRY]
        if not retry:
            raise walk.StepFailed("no retry under the failure after the restart")
        self.tap(retry[-1])
        self.wait("the message to close after the retry",
                  lambda n: not self.failure_message(n), 60)
        self.check("form after the practice was found again", scrolling_page=True)
        back = ("Zur Auswahl", "To the selection")
        self.tap([b for o in back for b in tree.find(self.nodes(), "push button", o)][-1])
        nodes = self.wait("the staff password prompt", lambda n: tree.find(n, "password text"))
        self.check("staff password prompt after the failure", scrolling_page=True)
        if not [n for n in nodes if "empfang" in n.name]:
            raise walk.StepFailed("the staff password prompt does not name the login")
        cancel = [n for n in checks.controls(nodes, self.w, self.h) if n.role == "push button"
                  and n.name in ("Abbrechen", "Cancel", "Abbruch")]
        self.tap(cancel[-1])
        self.wait("the form again", lambda n: not tree.find(n, "password text"))

    def send_until_sent(self):
        self.press_send_and_sign()
        self.wait("the sent message", lambda n: any(m.name.startswith(SENT) for m in n), 60)
        self.check("message: sent after the list check")
        self.wait("the login screen after sending", lambda n: tree.find(n, "password text"), 30)
