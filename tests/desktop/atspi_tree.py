#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
"""Prints, as JSON, the accessibility tree of the running application of the given name, as
a screen reader reads it over AT-SPI: each object's role, name, description, states, text
and place on the screen. Waits up to 15 s for the application to appear."""
import json
import sys
import time

import pyatspi


def read(accessible):
    states = [pyatspi.stateToString(state) for state in accessible.getState().getStates()]
    try:
        text = accessible.queryText()
        content = text.getText(0, text.characterCount)
    except NotImplementedError:
        content = None
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        extents = None
    children = (accessible.getChildAtIndex(i) for i in range(accessible.childCount))
    return {"role": accessible.getRoleName(), "name": accessible.name,
            "description": accessible.description, "states": states, "text": content,
            "extents": extents,
            "children": [read(child) for child in children if child is not None]}


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is not None and application.name == name:
                print(json.dumps(read(application)))
                return 0
        time.sleep(0.2)
    print(f"no application named {name!r} on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
