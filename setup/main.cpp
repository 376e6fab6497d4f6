// The settings program: shows the settings dialog once and ends when it closes.
#include <QApplication>

#include "game/assets/atomic_file.h"
#include "setup/setup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    RemoveStaleTemporaryFiles("data");  // left by a save that was cut short
    QApplication::setWindowIcon(AppIcon());

    SettingsDialog dialog;
    dialog.exec();  // OK has written the files already; a cancel writes nothing
    return 0;
}
