// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/startupmessages.h"

#include "window/identity.h"
#include "window/terminal.h"
#include "window/texts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace window {

using namespace Qt::StringLiterals;

// A message handler is a plain function without an object, so the state is static and only one
// instance may live at a time: a second would save hold() itself as the previous handler.
HeldStartUpMessages::HeldStartUpMessages()
{
    s_previous = qInstallMessageHandler(&HeldStartUpMessages::hold);
}

HeldStartUpMessages::~HeldStartUpMessages()
{
    // The previous handler is back before the replay, so a message sent meanwhile goes straight to
    // it and not into the list being walked.
    qInstallMessageHandler(s_previous);
    for (const Held &held : std::as_const(s_held))
        held.passOn();
    s_held.clear();
}

void HeldStartUpMessages::Held::passOn() const
{
    const QMessageLogContext context(file.constData(), line, function.constData(), category.constData());
    s_previous(type, context, message);
}

void HeldStartUpMessages::hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && message.contains("platform plugin"_L1)) {
        if (waylandPlatformIsMissing()) {
            // Wayland is a window system the program knows, whose platform is a
            // package of its own: without a Wayland display it is not the one missing.
            const bool onWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
            (void)print(stderr, QString(onWayland ? noWaylandPlatformText : noDisplayText).arg(executableName)
                                    + u'\n');
        } else if (noChosenPlatformExists()) {
            // Replayed first, so that the details stand before the fatal message that closes them.
            for (const Held &held : std::as_const(s_held))
                held.passOn();
            (void)print(stderr, message.endsWith(u'\n') ? message : message + u'\n');
        } else {
            (void)print(stderr, QString(noDisplayText).arg(executableName) + u'\n');
        }
        // Ends without destructors, so what is still held is dropped. Returning from a fatal
        // message would let Qt abort; print() has already flushed its line.
        std::_Exit(EXIT_FAILURE);
    }
    if (type == QtFatalMsg) {
        // Not held, as Qt ends the program once the handler returns.
        s_previous(type, context, message);
        return;
    }
    s_held.append({type, context.file, context.line, context.function, context.category, message});
}

bool HeldStartUpMessages::noChosenPlatformExists()
{
    bool missing = false;
    for (const Held &held : std::as_const(s_held)) {
        // One plugin that was found but failed outweighs any that are missing. With nothing held,
        // the result is false too.
        if (held.message.contains("even though it was found"_L1))
            return false;
        missing = missing || held.message.contains("Could not find the Qt platform plugin"_L1);
    }
    return missing;
}

bool HeldStartUpMessages::waylandPlatformIsMissing()
{
    return std::any_of(s_held.cbegin(), s_held.cend(), [](const Held &held) {
        // The quote is left open after the name, so "wayland-egl" matches as well as "wayland".
        return held.message.contains("Could not find the Qt platform plugin \"wayland"_L1);
    });
}

} // namespace window
