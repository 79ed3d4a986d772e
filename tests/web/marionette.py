"""A small client of Firefox's own remote protocol, Marionette, which needs no geckodriver.

Firefox started with --marionette listens on the port its profile names (user.js,
"marionette.port"). Each message is its JSON length in decimal, a colon, then the JSON: the
server first sends a greeting object, then answers each command [0, id, name, parameters] with
[1, id, error, result]. The commands are WebDriver's (WebDriver:Navigate, WebDriver:PerformActions
...), so a session reads as a W3C WebDriver session does.
"""

import json
import socket
import time


class MarionetteError(AssertionError):
    """An error Firefox answered a command with: its WebDriver error name and message."""


class Client:
    """One connection to a Firefox with Marionette on 127.0.0.1:`port`, and one session on it."""

    def __init__(self, port, timeout=60.0):
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.buffer = b""
        self.next_id = 0
        greeting = self._receive()
        if greeting.get("applicationType") != "gecko":
            raise MarionetteError(f"not a Marionette server: {greeting}")
        self.session = self.command("WebDriver:NewSession", {"capabilities": {}})

    def _receive(self):
        while b":" not in self.buffer:
            self._read()
        length, _, rest = self.buffer.partition(b":")
        self.buffer = rest
        length = int(length)
        while len(self.buffer) < length:
            self._read()
        message, self.buffer = self.buffer[:length], self.buffer[length:]
        return json.loads(message.decode("utf-8"))

    def _read(self):
        chunk = self.socket.recv(1 << 20)
        if not chunk:
            raise MarionetteError("Firefox closed the connection")
        self.buffer += chunk

    def command(self, name, parameters=None):
        """Sends one command and returns its result (the "value" of results that have one)."""
        self.next_id += 1
        body = json.dumps([0, self.next_id, name, parameters or {}]).encode("utf-8")
        self.socket.sendall(str(len(body)).encode("ascii") + b":" + body)
        while True:
            answer = self._receive()
            if isinstance(answer, list) and answer[0] == 1 and answer[1] == self.next_id:
                break
        _, _, error, result = answer
        if error:
            raise MarionetteError(f"{name}: {error.get('error')}: {error.get('message')}")
        if isinstance(result, dict) and set(result) == {"value"}:
            return result["value"]
        return result

    def execute(self, script, *args):
        return self.command("WebDriver:ExecuteScript", {"script": script, "args": list(args)})

    def close(self):
        try:
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (OSError, MarionetteError):
            pass
        self.socket.close()
