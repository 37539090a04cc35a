// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/outsidedestroy.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdint>

namespace window {

namespace {

// X's DestroyNotify event as the X protocol lays it out, which libxcb hands over as it came.
struct DestroyNotify
{
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};
constexpr std::uint8_t destroyNotifyType = 17;
// A set high bit marks an event that another client sent.
constexpr std::uint8_t sentEventBit = 0x80;

// Whether `id` is a window of the program's that the toolkit still holds: one the toolkit
// destroyed itself has no native window left by the time X tells of it.
bool isOneOfOurs(std::uint32_t id)
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        if (window->handle() && window->winId() == id)
            return true;
    }
    return false;
}

} // namespace

OutsideDestroyWatch::OutsideDestroyWatch()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

OutsideDestroyWatch::~OutsideDestroyWatch()
{
    if (QCoreApplication *const application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool OutsideDestroyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *const event = static_cast<const DestroyNotify *>(message);
    if ((event->responseType & ~sentEventBit) == destroyNotifyType && event->event == event->window
        && isOneOfOurs(event->window))
        QCoreApplication::quit();
    return false;
}

} // namespace window
