// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "game/settings/settings_file.h"
#include "setup/setup.h"

namespace {

// The items of each list, in the order shown; an item's place (1 to 3) is the digit the game
// reads for it.
const char* const kSpeedItems[] = {"Slow", "Normal", "Fast"};
const char* const kLanguageItems[] = {"Polski", "English", "Deutsch"};
const char* const kDetailItems[] = {"Low", "Normal", "High"};

QLabel* AddLabel(QWidget* dialog, const char* text, int x, int y, int width, int height) {
    auto* label = new QLabel(QString::fromLatin1(text), dialog);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInDialogUnits(label, x, y, width, height);
    return label;
}

// A drop-down list that cannot be typed into, unsorted, with nothing selected yet. Its height
// is the style's own; the width follows the layout.
QComboBox* AddList(QWidget* dialog, const char* name, const char* const (&items)[3], int x, int y,
                   int width, int dropHeight) {
    auto* list = new QComboBox(dialog);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    for (const char* item : items) list->addItem(QString::fromLatin1(item));
    list->setCurrentIndex(-1);
    PlaceInDialogUnits(list, x, y, width, dropHeight);
    list->resize(list->width(), list->sizeHint().height());
    return list;
}

// Writes the digit of the chosen item into the file. Nothing chosen (or a text that is none of
// the items) writes nothing, and the file keeps what it held. A file that cannot be written is
// added to the failures.
void WriteChoice(const QString& chosen, const char* const (&items)[3], const char* path,
                 QStringList& failures) {
    for (int place = 0; place < 3; ++place) {
        if (chosen != QLatin1String(items[place])) continue;
        // A fresh install may have no data folder yet; the game looks for the files there.
        const QString file = QString::fromLatin1(path);
        QDir().mkpath(QFileInfo(file).path());
        const char digit[] = {static_cast<char>('1' + place), '\0'};
        if (!WriteTextFile(path, digit)) failures << QDir::toNativeSeparators(file);
        return;
    }
}

// Moves a member into its list (selecting the item with exactly that text, or none) or the
// list's selected text into the member.
void ExchangeText(QComboBox* list, QString& text, bool saving) {
    if (saving)
        text = list->currentIndex() < 0 ? QString() : list->currentText();
    else
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("SETUP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    FixSizeInDialogUnits(this, 110, 154);

    // Made first so it lies beneath the labels and lists drawn over it.
    auto* group = new QGroupBox(QStringLiteral("Settings"), this);
    PlaceInDialogUnits(group, 7, 7, 96, 115);

    AddLabel(this, "Game Speed:", 18, 20, 52, 13);
    speedList = AddList(this, "speedList", kSpeedItems, 17, 33, 77, 41);
    AddLabel(this, "Language", 18, 55, 52, 13);
    languageList = AddList(this, "languageList", kLanguageItems, 17, 68, 77, 67);
    AddLabel(this, "Details level:", 18, 90, 51, 10);
    detailList = AddList(this, "detailList", kDetailItems, 17, 101, 77, 56);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    PlaceInDialogUnits(ok, 29, 127, 50, 14);
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::OnOK);

    OnInitDialog();
}

void SettingsDialog::OnInitDialog() {
    DoDataExchange(false);

    auto* about = new QAction(QStringLiteral("&About SETUP..."), this);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, &SettingsDialog::OnAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    setWindowIcon(AppIcon());
    speedList->setFocus();
}

void SettingsDialog::DoDataExchange(bool saving) {
    ExchangeText(speedList, speedText, saving);
    ExchangeText(languageList, languageText, saving);
    ExchangeText(detailList, detailText, saving);
}

void SettingsDialog::OnOK() {
    DoDataExchange(true);

    QStringList failures;
    WriteChoice(speedText, kSpeedItems, kSpeedFile, failures);
    WriteChoice(languageText, kLanguageItems, kLanguageFile, failures);
    WriteChoice(detailText, kDetailItems, kDetailFile, failures);
    if (!failures.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("SETUP"),
                             QStringLiteral("These settings files could not be written:\n%1")
                                 .arg(failures.join(QLatin1Char('\n'))));
    }

    accept();
}

void SettingsDialog::OnAbout() {
    AboutDialog about(this);
    about.exec();
}
