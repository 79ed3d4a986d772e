"""The main window's designed geometry, as the Linux build writes it from the program's own
tables (designed-layout.json, by tests/designed_layout_json.cpp): places in client coordinates
at zoom 1. The journeys read every designed place from it; none restates a number.

The file is in the Linux build folder, whose program is built beside it in app/: a journey
given no --layout finds it from the Linux program it drives or compares with.
"""

import json
import os

FILE_NAME = "designed-layout.json"


def find(linux_program):
    """designed-layout.json of the build that made `linux_program` (its folder or the one
    above, the build folder of build/app/tarvelio); a missing file is a failure."""
    folder = os.path.dirname(os.path.abspath(linux_program))
    for candidate in (folder, os.path.dirname(folder)):
        path = os.path.join(candidate, FILE_NAME)
        if os.path.isfile(path):
            return path
    raise AssertionError(f"no {FILE_NAME} beside {linux_program} nor in the folder above: "
                         "build the Linux program's target tarvelio_designed_layout")


def centre_of(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


class Layout:
    """The designed places of the main window."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.path = path
        self.client = tuple(data["client"])
        self.frame = tuple(data["frame"])
        self.zoom_steps = tuple(data["zoomSteps"])  # percent
        self.beads = data["beads"]
        self.positions = data["positions"]  # units first
        self.counter_top = data["counterTop"]
        self.marker_top = data["markerTop"]
        self.equivalence = data["equivalence"]
        self.controls = {name: tuple(rect) for name, rect in data["controls"].items()}
        self.labels = data["labels"]
        self.author = data["author"]

    def bead_place(self, p, r):
        """(left, top, width, height) of the bead of position p (0 = units) and row r
        (1 = bottom)."""
        b = self.beads
        return (b["left"] - b["columnStep"] * p, b["top"] - b["rowStep"] * (r - 1),
                b["size"], b["size"])

    def bead_centre(self, p, r):
        left, top, size, _ = self.bead_place(p, r)
        return (left + size // 2, top + size // 2)

    def rect(self, name):
        """(left, top, width, height) of the control with that object name."""
        return self.controls[name]

    def centre(self, name):
        return centre_of(self.controls[name])

    def label_corner(self, name):
        """The designed corner of a self-sizing label: (left or right edge, top)."""
        label = self.labels[name]
        return (label["edge"], label["top"])

    def label_point(self, name, down):
        """A point inside a self-sizing label, `down` pixels below its top: 2 pixels inside
        its anchored edge."""
        label = self.labels[name]
        inside = -2 if label["rightAnchored"] else 2
        return (label["edge"] + inside, label["top"] + down)

    def counter_lefts(self):
        return [p["counterEdge"] for p in self.positions]

    def row_top(self, base):
        """The top of the equivalence row's squares in `base`."""
        return self.equivalence["rowTop"][str(base)]

    def square(self, p, base):
        """(left, top) of the equivalence square of position p in `base`."""
        return (self.positions[p]["squareLeft"], self.row_top(base))

    def count_point(self, p, base):
        """A point inside the equivalence row's count label of position p in `base`."""
        return (self.positions[p]["countEdge"] + 2,
                self.row_top(base) - self.equivalence["labelRaise"] + 6)

    def sign_point(self, k, base):
        """A point inside the "=" between positions k and k - 1 in `base`."""
        return (self.equivalence["signs"][k - 1]["edge"] + 2,
                self.row_top(base) - self.equivalence["labelRaise"] + 6)

    def marker_points(self):
        """A point inside each column marker, from "a" (leftmost) to "h" (units)."""
        return [(p["markerEdge"] + 2, self.marker_top + 5) for p in reversed(self.positions)]
