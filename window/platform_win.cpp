// SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/platform.h"

namespace window {

// Windows has one platform, and its fonts need nothing loaded ahead.
std::future<void> prepareThePlatform()
{
    std::promise<void> ready;
    ready.set_value();
    return ready.get_future();
}

} // namespace window
