# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
"""Loaded by Python at start-up when this folder is on PYTHONPATH: the screen reader's debug
file is opened line-buffered, so that a test reads each line as soon as it is spoken."""
import builtins

_open = builtins.open


def _open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if isinstance(file, str) and file.endswith("orca-debug.txt") and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_line_buffered
