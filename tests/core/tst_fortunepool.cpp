// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#include "fortunes/fortunepool.h"

#include "tests/lines.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

using namespace fortunes;
using namespace Qt::StringLiterals;

class TestFortunePool : public QObject
{
    Q_OBJECT

private slots:
    void behavesLikeAPlainList_data();
    void behavesLikeAPlainList();
    void keepsEveryTextExactly();
    void givesTheStartOfALongText_data();
    void givesTheStartOfALongText();
};

void TestFortunePool::behavesLikeAPlainList_data()
{
    QTest::addColumn<QList<int>>("loads"); // the number of lines of each load, one after another
    QTest::addColumn<bool>("fromAFile");   // read from a file's bytes, or made line by line
    QTest::newRow("one item, again and again") << QList<int>{1, 1, 1} << false;
    QTest::newRow("a word of items, one short and one over") << QList<int>{64, 63, 65} << false;
    QTest::newRow("power of two, then odd, then one") << QList<int>{1024, 777, 1} << true;
    QTest::newRow("past a huge page") << QList<int>{200000} << true;
}

// Random draws from each load, mirrored on a QStringList, leave both the same until the pool
// runs out and the next load fills it.
void TestFortunePool::behavesLikeAPlainList()
{
    QFETCH(QList<int>, loads);
    QFETCH(bool, fromAFile);
    QRandomGenerator random(quint32(loads.size() * 7919 + loads.first()));
    FortunePool pool;
    int next = 0;
    for (const int lines : loads) {
        QStringList reference;
        QByteArray file;
        for (int line = 0; line < lines; ++line, ++next) {
            reference.append(QString::number(next));
            file += QByteArray::number(next) + "\r\n";
        }
        pool.fill(fromAFile ? linesOf(file).takeParts() : partsOf(reference));
        QCOMPARE(pool.count(), qsizetype(lines));
        const qsizetype half = reference.size() / 2;
        int draws = 0;
        while (!reference.isEmpty()) {
            if (reference.size() == half) {
                for (qsizetype i = 0; i < reference.size(); ++i)
                    QCOMPARE(textAt(pool, i), reference.at(i));
            }
            // Past a few thousand draws at random, from the front: the list takes those in
            // constant time.
            const auto index = ++draws > 3000 ? 0 : qsizetype(random.bounded(int(reference.size())));
            QCOMPARE(textAt(pool, index), reference.at(index));
            pool.removeAt(index);
            reference.removeAt(index);
            QCOMPARE(pool.count(), reference.size());
        }
    }
}

// Every text comes back exactly, whatever it holds.
void TestFortunePool::keepsEveryTextExactly()
{
    using namespace Qt::StringLiterals;
    // Escaped, since versions of clang-format differ on how wide a CJK letter or an emoji is.
    const QStringList texts{u""_s,
                            u"\ufeffled by U+FEFF"_s,
                            u"plain"_s,
                            u"stra\u00dfe \u20ac"_s,
                            u"\u65e5\u672c \U0001F600"_s,
                            QString(3, QChar(0)),
                            u"a\nb"_s,
                            QString::fromLatin1("latin-1 caf\xe9")};
    FortunePool pool;
    pool.fill(partsOf(texts));
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(textAt(pool, i), texts[i]);
}

void TestFortunePool::givesTheStartOfALongText_data()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("maxLength");
    QTest::newRow("ASCII") << QString(100, u'a') << qsizetype(7);
    QTest::newRow("two bytes a letter") << QString(100, u'\u00e9') << qsizetype(7);
    QTest::newRow("three bytes a letter") << QString(100, u'\u20ac') << qsizetype(7);
    QTest::newRow("four bytes a letter, two units each") << u"\U0001F600"_s.repeated(50) << qsizetype(7);
    QTest::newRow("a text shorter than the limit comes whole") << u"caf\u00e9"_s << qsizetype(7);
    QTest::newRow("a limit of none") << u"abc"_s << qsizetype(0);
}

// The start of a long text is the start of the whole text, whatever its letters weigh.
void TestFortunePool::givesTheStartOfALongText()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, maxLength);
    FortunePool pool;
    pool.fill(partsOf({text, text}));
    QCOMPARE(pool.at(0, maxLength), text.left(maxLength));
    QCOMPARE(pool.at(1, maxLength), text.left(maxLength));
}

QTEST_GUILESS_MAIN(TestFortunePool)
#include "tst_fortunepool.moc"
