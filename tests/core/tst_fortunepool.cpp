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
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("operations");
    QTest::addColumn<bool>("loaded"); // the initial items come as one load, whose memory the pool takes over
    QTest::newRow("empty, growing and draining") << 0 << 5000 << false;
    QTest::newRow("one item") << 1 << 50 << false;
    QTest::newRow("power of two") << 1024 << 3000 << false;
    QTest::newRow("odd size") << 777 << 3000 << false;
    QTest::newRow("one item, loaded") << 1 << 50 << true;
    QTest::newRow("power of two, loaded") << 1024 << 3000 << true;
    QTest::newRow("odd size, loaded") << 777 << 3000 << true;
    QTest::newRow("past a huge page, loaded") << 200000 << 3000 << true;
}

// Random appends and removals, mirrored on a QStringList, must leave both the same.
void TestFortunePool::behavesLikeAPlainList()
{
    QFETCH(int, initial);
    QFETCH(int, operations);
    QFETCH(bool, loaded);
    QRandomGenerator random(quint32(initial * 7919 + operations));
    FortunePool pool;
    QStringList reference;
    int next = 0;
    const auto append = [&] {
        const QString text = QString::number(next++);
        pool.append(partsOf({text}));
        reference.append(text);
    };
    if (loaded) {
        QByteArray file;
        for (; next < initial; ++next) {
            reference.append(QString::number(next));
            file += QByteArray::number(next) + "\r\n";
        }
        pool.append(linesOf(file).takeParts());
        QCOMPARE(pool.count(), qsizetype(initial));
    }
    for (int i = int(reference.size()); i < initial; ++i)
        append();

    for (int op = 0; op < operations; ++op) {
        if (reference.isEmpty() || random.bounded(3) == 0) {
            append();
        } else {
            const auto index = qsizetype(random.bounded(int(reference.size())));
            QCOMPARE(pool.at(index), reference.at(index));
            pool.removeAt(index);
            reference.removeAt(index);
        }
        QCOMPARE(pool.count(), reference.size());
    }
    for (qsizetype i = 0; i < reference.size(); ++i)
        QCOMPARE(pool.at(i), reference.at(i));

    while (!reference.isEmpty()) {
        pool.removeAt(0);
        reference.removeFirst();
        if (!reference.isEmpty())
            QCOMPARE(pool.at(0), reference.first());
    }
    QCOMPARE(pool.count(), 0);
    pool.append(partsOf({u"after draining"_s}));
    QCOMPARE(pool.at(0), QString("after draining"));
    // A load into a pool that still holds items goes after them.
    pool.append(linesOf("one\r\ntwo").takeParts());
    QCOMPARE(pool.count(), 3);
    QCOMPARE(pool.at(0), QString("after draining"));
    QCOMPARE(pool.at(2), QString("two"));
}

// Every text comes back exactly, from an empty pool that took its lines over and from one
// that copied them after its own.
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
                            u"a\nb"_s};
    FortunePool pool;
    for (const QString &text : texts) {
        // Into an empty pool, which takes the lines over, and after what a pool holds.
        pool.append(partsOf({text}));
        pool.append(partsOf({text, QString::fromLatin1("latin-1 caf\xe9")}));
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(pool.at(3 * i), texts[i]);
        QCOMPARE(pool.at(3 * i + 1), texts[i]);
        QCOMPARE(pool.at(3 * i + 2), u"latin-1 café"_s);
    }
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
    pool.append(partsOf({text}));
    pool.append(linesOf(text.toUtf8()).takeParts());
    QCOMPARE(pool.at(0, maxLength), text.left(maxLength));
    QCOMPARE(pool.at(1, maxLength), text.left(maxLength));
}

QTEST_GUILESS_MAIN(TestFortunePool)
#include "tst_fortunepool.moc"
