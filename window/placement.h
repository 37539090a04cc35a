// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace window {

/// Puts a window's frame in the middle of its screen, with its top left on the screen: a
/// window larger than the screen keeps its title bar and close box on it. The frame is
/// taken from the window system as it is now.
void centreOnScreen(QWidget *window);

/// Centres a window that is about to be shown as well as can be told before the window
/// manager frames it, and again once it is first exposed, when its frame is known.
void centreOnScreenOnceFramed(QWidget *window);

} // namespace window
