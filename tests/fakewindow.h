// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/fortunewindow.h"
#include "fortunes/utf8.h"

#include <QList>
#include <QStringList>

// Records what the fortune procedures ask of the window, in order, over a plain list.
class FakeWindow : public fortunes::FortuneWindow
{
public:
    struct Box
    {
        QString caption;
        QString text;
        fortunes::MessageIcon icon;
    };

    QStringList pool;
    QString fortuneText;
    QStringList shown; // every text the fortune box was given
    QList<Box> boxes;
    int beeps = 0;

    qsizetype poolCount() const override { return pool.size(); }
    QString itemText(qsizetype index, qsizetype maxLength) const override
    {
        return pool.at(index).left(maxLength);
    }
    void appendLines(fortunes::FortuneLines &&lines) override
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            pool.append(fortunes::toText(lines.text(i)));
    }
    void remove(qsizetype index) override { pool.removeAt(index); }
    void setFortuneText(const QString &text) override
    {
        fortuneText = text;
        shown.append(text);
    }
    void beep() override { ++beeps; }
    void messageBox(const QString &caption, const QString &text, fortunes::MessageIcon icon) override
    {
        boxes.append({caption, text, icon});
    }
};
