#include "clock.h"

namespace window {

using namespace Qt::StringLiterals;

namespace {

// The locale's long time format names the time zone; the clock line leaves it out.
QString withoutTimeZone(const QString &format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    return kept.simplified();
}

} // namespace

int weekOfYear(QDate date)
{
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7; // Sunday is 0
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

QString clockLine(const QDateTime &now, const QLocale &locale)
{
    // The C locale has no names of its own: US English stands in.
    const QLocale names =
        locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    return names.toString(now.date(), u"ddd MMM dd yyyy"_s) + u' '
           + names.toString(now.time(), withoutTimeZone(names.timeFormat(QLocale::LongFormat)))
           + u"     Week: "_s + QString::number(weekOfYear(now.date()));
}

} // namespace window
