// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

namespace window {

/// Ends the program when the window system destroys one of its windows from outside (on X,
/// `xdotool windowclose` or a client's XDestroyWindow): the toolkit would go on with a window
/// that is no longer there, and the program would run on with nothing on show. Made once the
/// application object is, and kept for its life.
class OutsideDestroyWatch : public QAbstractNativeEventFilter
{
public:
    OutsideDestroyWatch();
    ~OutsideDestroyWatch() override;
    OutsideDestroyWatch(const OutsideDestroyWatch &) = delete;
    OutsideDestroyWatch &operator=(const OutsideDestroyWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

} // namespace window
