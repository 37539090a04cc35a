// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "window/clock.h"

namespace window {

using namespace Qt::StringLiterals;

namespace {

bool isSeparator(QChar c)
{
    return c == u' ' || c == u',' || c == u'\u00a0' || c == u'\u202f';
}

// Whether the character at `i` lies inside a quoted literal of the format.
QList<bool> quotedCharacters(const QString &format)
{
    QList<bool> quoted(format.size(), false);
    bool inside = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'') {
            inside = !inside;
            quoted[i] = true;
        } else {
            quoted[i] = inside;
        }
    }
    return quoted;
}

// The time zone goes, with the brackets around it and the separators that set it apart.
QString withoutTimeZone(QString format)
{
    for (;;) {
        const QList<bool> quoted = quotedCharacters(format);
        qsizetype from = 0;
        while (from < format.size() && (quoted[from] || format[from] != u't'))
            ++from;
        if (from == format.size())
            return format;
        qsizetype to = from;
        while (to < format.size() && format[to] == u't')
            ++to;
        const auto opens = [&](qsizetype i) {
            return !quoted[i] && (format[i] == u'(' || format[i] == u'[');
        };
        const auto closes = [&](qsizetype i) {
            return !quoted[i] && (format[i] == u')' || format[i] == u']');
        };
        if (from > 0 && to < format.size() && opens(from - 1) && closes(to)) {
            --from;
            ++to;
        }
        qsizetype before = from;
        while (before > 0 && !quoted[before - 1] && isSeparator(format[before - 1]))
            --before;
        qsizetype after = to;
        while (after < format.size() && !quoted[after] && isSeparator(format[after]))
            ++after;
        if (after == format.size())
            from = before; // at the end: the separators before it go too
        else
            to = after; // at the start or in the middle: the ones after it
        format.remove(from, to - from);
    }
}

// Qt writes hours, minutes, seconds, milliseconds, AM/PM and the zone; any other letter of
// a locale's format would show as itself. A day period (B) stands for AM/PM, without which
// a 12-hour time would be ambiguous.
QString withKnownLettersOnly(const QString &format)
{
    const QList<bool> quoted = quotedCharacters(format);
    QString kept;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool amPm =
            (c == u'p' || c == u'P') && i > 0 && (format[i - 1] == u'a' || format[i - 1] == u'A');
        if (quoted[i] || !letter || amPm || u"hHmszaAt"_s.contains(c))
            kept += c;
        else if (c == u'B' || c == u'b')
            kept += u"AP"_s;
    }
    return kept;
}

} // namespace

QString clockTimeFormat(const QLocale &locale)
{
    return withKnownLettersOnly(withoutTimeZone(locale.timeFormat(QLocale::LongFormat))).simplified();
}

int weekOfYear(QDate date)
{
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7; // Sunday is 0
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

QString clockText(const QDateTime &now, const QLocale &locale)
{
    // The C locale has no names of its own: US English stands in.
    const QLocale names =
        locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    return names.toString(now.date(), u"ddd MMM dd yyyy"_s) + u' '
           + names.toString(now.time(), clockTimeFormat(names)) + weekText(now.date());
}

QString weekText(QDate date)
{
    return u"     Week: "_s + QString::number(weekOfYear(date));
}

} // namespace window
