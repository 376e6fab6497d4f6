// The settings program: shows the settings dialog once and ends when it closes.
#include <QApplication>

#include "setup/setup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(AppIcon());

    SettingsDialog dialog;
    dialog.exec();  // OK has written the files already; a cancel writes nothing
    return 0;
}
