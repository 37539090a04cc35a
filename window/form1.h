// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include "fortunes/fortuneteller.h"
#include "fortunes/fortunewindow.h"

#include <QMainWindow>

#include <future>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace window {

class Announcer;
class PoolList;

/// The program's one window: the fortune box, its button, the clock line and the menus.
/// It holds the pool in its invisible list.
class Form1 : public QMainWindow, public fortunes::FortuneWindow
{
    Q_OBJECT

public:
    /// A window whose draws take their numbers from `random`.
    explicit Form1(const fortunes::NativePath &programDirectory,
                   fortunes::RandomSource random = fortunes::TimeSeededRandom(), QWidget *parent = nullptr);
    ~Form1() override;

    /// Fills the pool with the lines of a read begun before the window was built
    /// (`fortunes::readFortunesAhead`) and puts the first fortune on show, before the window
    /// is first shown. A fortune file that could not be created, opened or read is reported
    /// in a box; returns false then.
    [[nodiscard]] bool load(std::future<fortunes::FortuneLines> reading);

    /// Shows the window in the middle of its screen.
    void showCentred();

    [[nodiscard]] qsizetype poolCount() const override;
    [[nodiscard]] QString itemText(qsizetype index, qsizetype maxLength) const override;
    void appendLines(fortunes::FortuneLines &&lines) override;
    void remove(qsizetype index) override;
    void setFortuneText(const QString &text) override;
    void beep() override;
    void messageBox(const QString &caption, const QString &text, fortunes::MessageIcon icon) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    /// A rectangle of the layout, given in twips, in pixels at the screen's resolution.
    [[nodiscard]] QRect inPixels(const QRect &twips) const;
    /// Shows a text in the fortune box at the largest size it fits; false when it is cut
    /// even at the smallest.
    [[nodiscard]] bool showInFortuneBox(const QString &text);
    /// Gives the fortune box the whole saying as its tooltip where the box shows it cut, and
    /// no tooltip where it shows all of it.
    void showSayingInToolTip(const QString &saying, bool cut);
    void createMenus();
    /// The credit line in the colours of the palette in use.
    void showCreditLineInPalette();
    void showClock();
    void showBasicHelp();
    void showRollingYourOwn();
    void showAbout();

    QWidget *const m_client;
    QLabel *const m_label1;
    QPlainTextEdit *const m_txtFortune;
    QPushButton *const m_command1;
    PoolList *const m_list1;
    QPlainTextEdit *const m_text1;
    QTimer *const m_timer1;
    Announcer *const m_announcer; // tells a screen reader each new saying
    fortunes::FortuneTeller m_teller;
};

} // namespace window
