// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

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

struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QWidget *owner;
};

// Runs `action`, pressing OK on every message box that opens meanwhile, as a person would,
// and returns what each box showed, in order.
inline QList<SeenBox> pressOkOnEveryBox(const std::function<void()> &action)
{
    QList<SeenBox> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&seen] {
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append(
            {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->parentWidget()});
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    action();
    return seen;
}
