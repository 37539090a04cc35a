// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QTest>
#include <QtGlobal>

// The offscreen platform warns once for every fixed-size window it shows, message boxes
// included, and for every tooltip it raises; any other warning fails the test.
inline void ignoreOffscreenSizeHintWarnings()
{
    static const QRegularExpression noise(
        QStringLiteral("^This plugin does not support (propagateSizeHints|raise)\\(\\)"));
    QTest::failOnWarning(QRegularExpression("^(?!" + noise.pattern().sliced(1) + ")"));
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!noise.match(message).hasMatch())
            previous(type, context, message);
    });
}
