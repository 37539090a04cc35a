// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace window {

// What the toolkit says while it reaches the window system is held back. Where it reaches
// none, whichever window system was chosen, its words are about plugins and reinstalling,
// which do not help: one line says what does instead, and the program ends with a failure of
// its own rather than an abort. Only where no window system that was asked for exists at all
// does the toolkit say so itself, with the list of those that do. Once the toolkit is up,
// what it said goes on as usual. Nothing but the toolkit's own words tells which window
// system it tried and could not load, so they are matched here, and nowhere else.
class HeldStartUpMessages
{
public:
    HeldStartUpMessages();
    HeldStartUpMessages(const HeldStartUpMessages &) = delete;
    HeldStartUpMessages &operator=(const HeldStartUpMessages &) = delete;
    ~HeldStartUpMessages();

private:
    struct Held
    {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString message;

        void passOn() const;
    };

    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message);
    // The toolkit found none of the window systems it tried: none was reached and failed.
    static bool noChosenPlatformExists();
    // The toolkit's Wayland platform was asked for and is not installed. Only the toolkit's
    // words tell which plugin it could not find.
    static bool waylandPlatformIsMissing();

    static inline QtMessageHandler s_previous = nullptr;
    static inline QList<Held> s_held;
};

} // namespace window
