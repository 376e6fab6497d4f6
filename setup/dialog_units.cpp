// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QWidget>

#include "setup/setup.h"

namespace {

// The dialog's base units as Windows measures them: the average width of the letters and the
// height of a line, in pixels.
struct BaseUnits {
    double across;
    double down;
};

BaseUnits BaseUnitsOf(const QWidget* dialog) {
    const QFontMetrics metrics(dialog->font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int averageWidth = (metrics.horizontalAdvance(letters) + 26) / 52;
    return {static_cast<double>(averageWidth), static_cast<double>(metrics.height())};
}

int Across(const BaseUnits& units, int dialogUnits) {
    return qRound(dialogUnits * units.across / 4.0);
}

int Down(const BaseUnits& units, int dialogUnits) {
    return qRound(dialogUnits * units.down / 8.0);
}

}  // namespace

void PlaceInDialogUnits(QWidget* control, int x, int y, int width, int height) {
    const BaseUnits units = BaseUnitsOf(control->parentWidget());
    control->setGeometry(Across(units, x), Down(units, y), Across(units, width),
                         Down(units, height));
}

void FixSizeInDialogUnits(QWidget* dialog, int width, int height) {
    const BaseUnits units = BaseUnitsOf(dialog);
    dialog->setFixedSize(Across(units, width), Down(units, height));
}
