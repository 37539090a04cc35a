// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/platform.h"

#include "fortunes/readahead.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>

namespace window {

namespace {

// On a Wayland session with XWayland the window goes through X, where the window manager
// frames it without a maximise button and it can centre itself; Wayland serves where there is
// no XWayland. A platform the user chose always wins.
void preferXWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x)
        qputenv("QT_QPA_PLATFORM", wayland ? "xcb;wayland" : "xcb");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
}

} // namespace

std::future<void> prepareThePlatform()
{
    preferXWayland();
    return fortunes::startAhead([] { FcInit(); });
}

} // namespace window
