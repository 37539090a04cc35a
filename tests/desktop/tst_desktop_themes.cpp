// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "tests/desktop/accessibletree.h"
#include "tests/desktop/desktopsession.h"
#include "tests/testfiles.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTest>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

// Runs the program under five themes and judges from a screenshot whether its texts can be read.
// Qt Test calls the test slot once for each row of the _data slot, and each run turns its row into
// environment variables before the window starts. Two views of the running window are then joined:
// the accessibility tree tells where a control lies, and the screenshot tells which colours are
// there. Both are taken after the window has settled, and it must not move between them, or the
// rectangles would cover the wrong pixels.
class TestDesktopThemes : public DesktopTestCase
{
    Q_OBJECT

private slots:
    void everyTextReadsAgainstItsBackgroundInEveryTheme_data();
    void everyTextReadsAgainstItsBackgroundInEveryTheme();
};

namespace {

// The contrast ratio of two colours, as WCAG reckons it: 1 to 21.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            // Channel values 0 to 10 take the straight line, since 10 / 255 is 0.0392; from 11 up
            // the power curve applies.
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

void TestDesktopThemes::everyTextReadsAgainstItsBackgroundInEveryTheme_data()
{
    QTest::addColumn<QString>("style");        // QT_STYLE_OVERRIDE
    QTest::addColumn<QString>("colourScheme"); // of qt6ct, which then is the platform theme
    QTest::newRow("Fusion") << "Fusion" << QString();
    QTest::newRow("Adwaita") << "Adwaita" << QString();
    QTest::newRow("Adwaita-Dark") << "Adwaita-Dark" << QString();
    QTest::newRow("Adwaita-HighContrastInverse") << "Adwaita-HighContrastInverse" << QString();
    // Needs this file on the machine: without it the row fails and is not skipped.
    QTest::newRow("qt6ct, darker") << QString() << "/usr/share/qt6ct/colors/darker.conf";
}

// Under light, dark and high-contrast themes every text of the window reaches 4.5:1 against
// its own background (WCAG AA), as a screenshot shows it: per control, the background is
// its most common colour and the text the pixel that stands out from it the most.
void TestDesktopThemes::everyTextReadsAgainstItsBackgroundInEveryTheme()
{
    QFETCH(QString, style);
    QFETCH(QString, colourScheme);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment = m_session.onTheAccessibilityBus();
    if (!style.isEmpty())
        environment.insert("QT_STYLE_OVERRIDE", style);
    if (!colourScheme.isEmpty()) {
        QVERIFY(QFileInfo::exists(colourScheme));
        QVERIFY(QDir(config.path()).mkdir("qt6ct"));
        QFile settings(config.filePath("qt6ct/qt6ct.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Appearance]\ncustom_palette=true\nstyle=Fusion\ncolor_scheme_path="
                       + colourScheme.toUtf8() + "\n");
        settings.close();
        environment.insert("QT_QPA_PLATFORMTHEME", "qt6ct");
        environment.insert("XDG_CONFIG_HOME", config.path());
    }
    writeFortuneFile(m_session.programFolder(), numberedFortunes(5));
    const QString window = m_session.startAndActivateMainWindow(environment);
    QVERIFY2(!window.isEmpty(), "the main window did not appear or could not be activated");
    QTest::qWait(1500); // past the clock's first tick
    const QJsonObject tree = m_session.accessibilityTree();
    QVERIFY2(!tree.isEmpty(), "the program is not on the accessibility bus");

    QProcess import;
    import.setProcessEnvironment(m_session.sessionEnvironment());
    import.start("import", {"-window", "root", "png:-"});
    QVERIFY(import.waitForFinished(10000));
    const QImage screen =
        QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!screen.isNull());

    const std::pair<const char *, const char *> controls[] = {
        {"clock line", "label"}, {"fortune box", "text"},  {"button caption", "push button"},
        {"credit line", "text"}, {"menu bar", "menu bar"},
    };
    for (const auto &[what, role] : controls) {
        const QString name = QString(what) == "fortune box"   ? u"Fortune"_s
                             : QString(what) == "credit line" ? u"Credits"_s
                                                              : QString();
        const QJsonArray extents = findAccessible(tree, role, name)["extents"].toArray();
        QVERIFY2(extents.size() == 4, what);
        // Inside the control's frame, where its text and its own background are.
        const QRect rect =
            QRect(extents[0].toInt(), extents[1].toInt(), extents[2].toInt(), extents[3].toInt())
                .adjusted(3, 3, -3, -3)
                .intersected(screen.rect());
        QVERIFY2(rect.width() > 10 && rect.height() > 10, what);
        QHash<QRgb, int> counts;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++counts[screen.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background, -1))
                background = it.key();
        double best = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = qMax(best, contrast(it.key(), background));
        qInfo("%s: %s on %s, %.1f:1", what, qPrintable(style + colourScheme),
              qPrintable(QColor(background).name()), best);
        QVERIFY2(best >= 4.5,
                 qPrintable(u"%1: %2:1 on %3"_s.arg(what).arg(best).arg(QColor(background).name())));
    }
}

QTEST_GUILESS_MAIN(TestDesktopThemes)
#include "tst_desktop_themes.moc"
