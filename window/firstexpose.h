// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace window {

/// Runs `action` once the window is first exposed: mapped, framed by the window manager and
/// being painted. The window is centred then, and its larger icons are made then.
void whenFirstExposed(QWidget *window, std::function<void()> action);

} // namespace window
