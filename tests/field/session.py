"""One field run's world: an X server at the tablet's size, a private D-Bus session with the
accessibility bus, practice-sim on a free port with a fresh database, and the app as a user
starts it. Everything started here is stopped here, by its own process."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class StartError(RuntimeError):
    pass


def _wait_for_line(path, prefix, proc, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith(prefix):
                        return line.strip()
        if proc.poll() is not None:
            raise StartError(f"{what} ended with {proc.returncode} before it was ready")
        time.sleep(0.05)
    raise StartError(f"{what} not ready within {seconds} s")


class Session:
    """Use as a context manager; `env` is what the app and the tools run with."""

    def __init__(self, build_dir, width, height, lang, font_size, layout, questionnaire_dir,
                 keep_dir=None):
        self.build_dir = build_dir
        self.width, self.height = width, height
        self.lang, self.font_size, self.layout = lang, font_size, layout
        self.questionnaire_dir = questionnaire_dir
        self.tmp = tempfile.mkdtemp(prefix="anamnese-field-")
        self.keep_dir = keep_dir
        self.procs = []
        self.env = {}
        self.sim_url = None

    # -- life cycle -------------------------------------------------------------------------
    def __enter__(self):
        try:
            self._start_x()
            self._start_bus()
            self._start_sim()
            self._write_settings()
            self._start_app()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        self.procs.clear()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def _spawn(self, args, env, stdout=None, stderr=None):
        proc = subprocess.Popen(args, env=env, stdout=stdout or subprocess.DEVNULL,
                                stderr=stderr or subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                start_new_session=True)
        self.procs.append(proc)
        return proc

    # -- the pieces -------------------------------------------------------------------------
    def _start_x(self):
        read_fd, write_fd = os.pipe()
        proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-dpi", "96", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            stdin=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(proc)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise StartError("Xvfb ended before it named its display")
                number += chunk
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "AT_SPI", "WAYLAND", "QT_", "LC_", "XDG_"))}
        base.update({"DISPLAY": ":" + number.decode().strip(), "XDG_RUNTIME_DIR": self._dir("run"),
                     "XDG_DATA_HOME": self._dir("data"), "XDG_CONFIG_HOME": self._dir("config"),
                     "XDG_CACHE_HOME": self._dir("cache"), "HOME": self._dir("home")})
        os.chmod(base["XDG_RUNTIME_DIR"], 0o700)
        self.env = base

    def _start_bus(self):
        address_file = os.path.join(self.tmp, "bus-address")
        with open(address_file, "w") as out:
            self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], self.env,
                        stdout=out)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with open(address_file) as f:
                address = f.read().strip()
            if address:
                break
            time.sleep(0.02)
        else:
            raise StartError("the D-Bus session did not come up")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], self.env)
        # The launcher names the accessibility bus on the session bus; wait for it.
        for _ in range(200):
            r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                               capture_output=True, text=True)
            if r.returncode == 0 and "unix:" in r.stdout:
                return
            time.sleep(0.05)
        raise StartError("the accessibility bus did not come up")

    def _start_sim(self):
        out = os.path.join(self.tmp, "sim.out")
        with open(out, "w") as o, open(os.path.join(self.tmp, "sim.log"), "w") as e:
            proc = self._spawn([os.path.join(self.build_dir, "sim", "practice-sim"), "--port", "0",
                                "--db", os.path.join(self.tmp, "practice-sim.db"),
                                "--questionnaires", self.questionnaire_dir], self.env, o, e)
        self.sim = proc
        self.sim_url = _wait_for_line(out, "READY ", proc, 60, "practice-sim").split()[1]

    def restart_sim(self):
        """practice-sim stopped and started again on its port and database: it comes back with
        a new key, as a practice server after a restart."""
        port = self.sim_url.rsplit(":", 1)[1]
        old = self.sim
        os.killpg(old.pid, signal.SIGTERM)
        old.wait(timeout=10)
        self.procs.remove(old)
        out = os.path.join(self.tmp, "sim-again.out")
        with open(out, "w") as o, open(os.path.join(self.tmp, "sim-again.log"), "w") as e:
            self.sim = self._spawn([os.path.join(self.build_dir, "sim", "practice-sim"), "--port",
                                    port, "--db", os.path.join(self.tmp, "practice-sim.db"),
                                    "--questionnaires", self.questionnaire_dir], self.env, o, e)
        _wait_for_line(out, "READY ", self.sim, 60, "practice-sim again")

    def sim_control(self, body):
        """Switches practice-sim's faults through its control endpoint."""
        import ssl
        import urllib.request
        context = ssl.create_default_context(
            cafile=os.path.join(self.build_dir, "certs", "demo-ca.pem"))
        request = urllib.request.Request(self.sim_url + "/_control", data=body.encode(),
                                         method="POST")
        with urllib.request.urlopen(request, context=context, timeout=10) as answer:
            return answer.read()

    def stored_sets(self, patnr):
        """How many sets of answers practice-sim stored for the patient."""
        dump = subprocess.run([os.path.join(self.build_dir, "sim", "practice-sim"), "--dump",
                               os.path.join(self.tmp, "practice-sim.db")], env=self.env,
                              capture_output=True, text=True, check=True).stdout
        return sum(1 for line in dump.splitlines()
                   if f'"patnr":{patnr},' in line and '"submission"' in line)

    def settings_file(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "anamnese", "anamnese", "settings.ini")

    def _write_settings(self):
        os.makedirs(os.path.dirname(self.settings_file()), exist_ok=True)
        with open(self.settings_file(), "w") as f:
            f.write(f"[General]\nschriftgroesse={self.font_size}\nansicht={self.layout}\n"
                    "signature=true\n")

    def _start_app(self):
        locale = {"de": "de_DE.UTF-8", "en": "en_US.UTF-8"}[self.lang]
        env = dict(self.env, LANG=locale, LC_ALL=locale, LANGUAGE=self.lang,
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", QT_IM_MODULE="none", QT_SCALE_FACTOR="1",
                   QT_AUTO_SCREEN_SCALE_FACTOR="0")
        self.app_log = os.path.join(self.tmp, "app.log")
        with open(self.app_log, "w") as log:
            self.app = self._spawn(
                [os.path.join(self.build_dir, "src", "app", "anamnese"), "--client-number",
                 "93000001", "--dev-endpoint", self.sim_url, "--dev-ca",
                 os.path.join(self.build_dir, "certs", "demo-ca.pem")], env, log, log)

    def app_running(self):
        return self.app.poll() is None

    def app_log_text(self):
        with open(self.app_log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def _dir(self, name):
        path = os.path.join(self.tmp, name)
        os.makedirs(path, exist_ok=True)
        return path
