// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QPushButton>

#include "setup/setup.h"

namespace {

// The same line as in the Windows About box (setup/win32/setup.rc).
constexpr const char* kLicenceLine = "Free software under the GNU GPL, version 3 or later";

// Lines start at 40, clear of the icon, which ends at 11 + 20 = 31. The default width ends at 40 +
// 119 = 159, short of the OK button at 178.
QLabel* AddLine(QWidget* dialog, const char* text, int y, int width = 119) {
    auto* line = new QLabel(QString::fromLatin1(text), dialog);
    // Without this, QLabel guesses the format and could render text that looks like markup as rich
    // text.
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInDialogUnits(line, 40, y, width, 8);
    return line;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About SETUP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    FixSizeInDialogUnits(this, 235, 55);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(AppIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInDialogUnits(icon, 11, 17, 20, 20);

    AddLine(this, "SETUP Version 1.0", 10);
    AddLine(this, "Settings for Valtrand", 25);
    // At 188 wide this line ends at 228, inside the 235 of the dialog. It can pass under the OK
    // button, whose bottom edge is at 7 + 14 = 21.
    AddLine(this, kLicenceLine, 40, 188);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    PlaceInDialogUnits(ok, 178, 7, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
