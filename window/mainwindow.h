// SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QMessageBox>

namespace fortunes {
class FortuneTeller;
}

namespace window {

class Announcer;
class ClockLine;
class CreditLine;
class FortuneBox;
class EnterPushButton;

/// The program's one window: the clock line, the fortune box, its button, the credit line
/// and the menus. It shows what a fortune teller draws, and asks it for a draw at each press:
/// a view of the teller, which it does not own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// A window showing the sayings that `teller` draws; the teller outlives it.
    explicit MainWindow(fortunes::FortuneTeller &teller, QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Fills the pool with the lines of the fortune file, as its source reads them (ahead,
    /// where it was started before the window was built), and puts the first saying on show,
    /// before the window is first shown. A fortune file that could not be created, opened or
    /// read is reported in a box; returns false then.
    [[nodiscard]] bool loadFortunes();

    /// Shows the window in the middle of its screen.
    void showCentred();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    /// Shows what the teller tells.
    void connectTeller();
    /// Shows a message box of the window and returns once it is dismissed, holding the
    /// teller meanwhile.
    void showBox(const QString &caption, const QString &text, QMessageBox::Icon icon);
    /// A rectangle of the layout, given in twips, in pixels at the screen's resolution.
    [[nodiscard]] QRect inPixels(const QRect &twips) const;
    void createMenus();
    void showBasicHelp();
    void showRollingYourOwn();
    void showAbout();

    QWidget *const m_client;
    ClockLine *const m_clockLine;
    FortuneBox *const m_fortuneBox;
    EnterPushButton *const m_drawButton;
    CreditLine *const m_creditLine;
    Announcer *const m_announcer; // announces each new saying to a screen reader
    fortunes::FortuneTeller &m_teller;
};

} // namespace window
