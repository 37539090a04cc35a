// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace window {

// Holds back what the toolkit logs while it reaches the window system: where it reaches
// none, one line of ours says what helps instead of its words about plugins. Only its words
// tell which plugin failed, so they are matched here and nowhere else.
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
