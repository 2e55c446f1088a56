"""Real X input and screenshots, as a person's finger and eye: xdotool and xwd."""

import subprocess
import time


class XInput:
    def __init__(self, env):
        self.env = env

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       capture_output=True)

    def tap(self, x, y):
        # No --sync: it waits for a motion, and a second tap on the same spot (the forward
        # arrow, page after page) has none.
        self._xdotool("mousemove", x, y)
        time.sleep(0.03)
        self._xdotool("click", "1")
        time.sleep(0.15)

    def drag(self, x0, y0, x1, y1, steps=12):
        self._xdotool("mousemove", x0, y0)
        time.sleep(0.03)
        self._xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self._xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.016)
        self._xdotool("mouseup", "1")
        time.sleep(0.3)

    def type(self, text):
        self._xdotool("type", "--delay", "15", text)

    def key(self, name):
        self._xdotool("key", name)

    def screenshot(self, png_path):
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=self.env, check=True,
                             capture_output=True).stdout
        subprocess.run(["convert", "xwd:-", png_path], input=xwd, check=True,
                       capture_output=True)
        return png_path
