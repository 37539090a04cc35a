// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <future>

namespace window {

/// Readies the system's side of the toolkit before the application object is made: on X and
/// Wayland desktops, chooses between them and loads the font configuration on a thread of its
/// own, while the toolkit reaches the display. The window's first font waits for what this
/// returns.
[[nodiscard]] std::future<void> prepareThePlatform();

} // namespace window
