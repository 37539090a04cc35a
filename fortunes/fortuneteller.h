// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortunelines.h"
#include "fortunes/fortunepool.h"
#include "fortunes/fortunesource.h"
#include "fortunes/randomsource.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace fortunes {

class RefillRead;

/// A saying as a draw hands it over.
struct Saying
{
    QString text; // up to sayingLimit characters of it
    bool goesOn;  // past them
};

/// How much of a saying a draw hands over: many times what the fortune box can show at its
/// smallest size, and little enough that a saying of megabytes costs no more to show.
inline constexpr qsizetype sayingLimit = 5000;

/// The pool of sayings: loads the lines of its source's fortune file into it, draws sayings
/// from it at each press, and tells its view what to show through its signals.
///
/// The press that empties the pool ends the round and reads the file again on a thread of its
/// own, so that a refill of any size never holds up the window; presses that come before the
/// refill is in wait for it, and are answered in turn once it is. While the teller is held
/// (its view shows a message box), nothing is told: a refill read meanwhile and the presses
/// that wait are answered, in order, once it is let go.
class FortuneTeller : public QObject
{
    Q_OBJECT

public:
    explicit FortuneTeller(FortuneSource source, RandomSource random = TimeSeededRandom(),
                           QObject *parent = nullptr);
    /// Stops a refill that is being read, and waits for its thread.
    ~FortuneTeller() override;

    /// Fills the pool with the lines of the fortune file, as its source reads them, then
    /// draws one of them, or tells that the file held none. Throws FortuneFileError where the
    /// file cannot be created, opened or read.
    void loadFortunes();
    /// A press: draws a random saying and takes it out of the pool, or tells that there are no
    /// fortunes. While a refill is being read, or while the teller is held, the press waits.
    void drawFortune();

    /// Holds what the teller has to tell until as many letGo() as hold() have come.
    void hold();
    void letGo();

    /// Where the sayings come from.
    [[nodiscard]] const FortuneSource &source() const { return m_source; }

signals:
    /// A saying drawn: its first sayingLimit characters (one fewer rather than half a
    /// surrogate pair), and whether it goes on past them.
    void sayingDrawn(const QString &saying, bool goesOn);
    /// The pool ran out; the refill's first saying is drawn unseen.
    void roundEnded();
    /// A press found the pool empty.
    void noFortunes();
    /// A load, at start-up or at a refill, found no lines.
    void nothingLoaded();

private:
    /// Fills the pool with `lines` and draws one of them: the saying, or nothing where there
    /// were no lines, which it tells.
    std::optional<Saying> load(FortuneLines lines);
    /// Draws a saying of the pool, which must hold one, and takes it out where `takeOut`.
    Saying drawSaying(bool takeOut);
    /// Draws one saying and tells it, ending the round where the pool runs out.
    void draw();
    void startRefill();
    void refillRead(std::optional<FortuneLines> lines);
    /// From the press that ran the pool out until the refill is taken in.
    [[nodiscard]] bool refilling() const { return m_refillRead || m_readForRefill; }
    /// Answers what waits, unless held: the refill read, then the waiting presses.
    void answer();

    FortuneSource m_source;
    RandomSource m_random;
    FortunePool m_pool;
    qsizetype m_lastLoadSize = 0;
    std::unique_ptr<RefillRead> m_refillRead;                   // the refill, being read
    std::optional<std::optional<FortuneLines>> m_readForRefill; // read, not yet taken in
    bool m_refillingOneLine = false; // the pool that ran out held a file of one line
    qsizetype m_waitingPresses = 0;
    int m_holds = 0;
    bool m_answering = false;
};

} // namespace fortunes
