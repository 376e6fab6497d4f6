// SPDX-License-Identifier: GPL-3.0-or-later
// The settings program: one dialog with three lists that writes the game's settings files
// (game speed, language, detail level), and its About box. The game reads the files once when
// it starts, so a change takes effect at the next start of the game.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class QComboBox;
class QWidget;

// The application icon, drawn at 32 x 32 and 16 x 16: a ski-jump hill with a jumper over it.
QIcon AppIcon();

// Places a control at a rectangle given in dialog units (a quarter of the font's average
// character width across, an eighth of its height down), so the layout keeps its proportions
// at any font size.
void PlaceInDialogUnits(QWidget* control, int x, int y, int width, int height);

// Resizes a dialog to a size in dialog units of its own font and fixes it there.
void FixSizeInDialogUnits(QWidget* dialog, int width, int height);

// "SETUP": the three lists and OK. OK writes the chosen values and closes; Escape or the close
// box closes without writing.
class SettingsDialog : public QDialog {
    Q_OBJECT

   public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The selected item's text of each list; empty when nothing is selected.
    QString speedText;
    QString languageText;
    QString detailText;

    // Moves the members into the lists (saving false) or the lists into the members (true).
    // A member that names no item of its list leaves the list with nothing selected.
    void DoDataExchange(bool saving);

   public slots:
    // Reads the lists, writes one digit into the settings file of every list with a choice
    // ("1" to "3" by the item's place), warns about files that could not be written, closes.
    void OnOK();

    // Opens the About box over the dialog (right-click menu "&About SETUP..." or F1; Linux
    // window managers keep the title bar's menu to themselves).
    void OnAbout();

   private:
    void OnInitDialog();

    QComboBox* speedList = nullptr;
    QComboBox* languageList = nullptr;
    QComboBox* detailList = nullptr;
};

// "About SETUP": the icon, the version and OK.
class AboutDialog : public QDialog {
    Q_OBJECT

   public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
