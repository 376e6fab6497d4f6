// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog: what OK writes and what a cancel leaves, the lists as they open, the
// About box, and a data folder that is missing or cannot take a file.
#include "setup/setup.h"

#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

// Drives the settings dialog with simulated clicks and keys and checks the files it leaves. The
// paths are relative, so they depend on init() having made a fresh scratch folder the current one.
// A typical test writes earlier settings, picks items with Choose(), presses OK or cancels, then
// compares Content() of the files with what it expects. Message boxes and menus run their own
// event loop inside the click, so a WindowAnswerer timer closes them from within and keeps what
// they showed for Seen().
const char* const kSpeed = "data/speed.zqd";
const char* const kLanguage = "data/lang.zqd";
const char* const kDetail = "data/detal.zqd";

// What is in the file, or "<missing>".
QByteArray Content(const char* path) {
    QFile file(QString::fromLatin1(path));
    // Any failed open gives this text, while an empty file gives empty bytes, so a file cut to
    // nothing is told apart from one that was not written.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
}

// Creates the data folder if needed and replaces the whole content. The file is flushed and closed
// on return, before a dialog touches it.
void WriteContent(const char* path, const QByteArray& content) {
    QDir().mkpath(QStringLiteral("data"));
    QFile file(QString::fromLatin1(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Settings left by an earlier run, so a test sees which files a press of OK rewrote.
void WriteEarlierSettings(const QByteArray& content) {
    for (const char* path : {kSpeed, kLanguage, kDetail}) WriteContent(path, content);
}

// Looks the list up by its object name; null if the dialog has no such list.
QComboBox* List(SettingsDialog& dialog, const char* name) {
    return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
}

QPushButton* OkButton(QWidget& dialog) {
    // Matches the exact text, so a label with a shortcut mark such as "&OK" would not be found and
    // the result would be null.
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("OK")) return button;
    return nullptr;
}

// Selects the item as the user would pick it from the drop-down.
void Choose(SettingsDialog& dialog, const char* listName, const char* item) {
    QComboBox* list = List(dialog, listName);
    QVERIFY(list);
    // The whole text must match, case included; an unknown item gives -1 and fails with its name.
    // "Normal" is in two lists, which is why the list is named too.
    const int index = list->findText(QString::fromLatin1(item));
    QVERIFY2(index >= 0, item);
    list->setCurrentIndex(index);
}

// While it lives, every write that would make a file larger than the limit fails as on a
// full disk (the signal that would kill the program is ignored).
class FileSizeLimit {
   public:
    // The signal is ignored before the limit drops, so no write in between can kill the program.
    // The limit holds for the whole process, so keep the object's life short.
    explicit FileSizeLimit(rlim_t maxBytes) : savedHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // Only the soft limit changes. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limited.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the limit is lifted while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }

   private:
    void (*savedHandler)(int);
    rlimit saved{};
};

// What a window that opened over the dialog showed.
struct SeenWindow {
    // Also tells WindowAnswerer that its work is done.
    bool opened = false;
    QString title;
    QStringList texts;  // its text labels
    bool showsPicture = false;
    // Stays empty for a menu and for a dialog closed without a default button.
    QString defaultButton;
    QStringList menuItems;  // when it was a pop-up menu
};

// Watches for the first modal dialog or pop-up menu opened while the code under test runs its
// own event loop, notes what it shows and closes it as a user would: the default button of a
// dialog, or by closing the menu. One that opens unexpectedly is closed too, so no test hangs.
class WindowAnswerer {
   public:
    WindowAnswerer() {
        // The nested event loop of a menu or a message box still delivers timer ticks, so Answer()
        // runs while the code under test is waiting inside it.
        QObject::connect(&timer, &QTimer::timeout, [this] { Answer(); });
        timer.start(10);
    }

    SeenWindow seen;

   private:
    void Answer() {
        // Only the first window is noted and closed; later ticks leave seen as it is.
        if (seen.opened) return;
        // A pop-up menu is not a modal widget, so it needs its own lookup. Closing it ends the
        // menu's event loop.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            seen.opened = true;
            for (QAction* action : menu->actions()) seen.menuItems << action->text();
            menu->close();
            return;
        }
        // The tests open the settings dialog with show(), which does not make it modal, so what
        // turns up here is a window opened over it.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.opened = true;
        seen.title = dialog->windowTitle();
        for (auto* label : dialog->findChildren<QLabel*>()) {
            // A label with a picture counts as a picture and not as a text, so an icon does not
            // change the number of texts.
            if (!label->pixmap().isNull())
                seen.showsPicture = true;
            else if (!label->text().isEmpty())
                seen.texts << label->text();
        }
        QPushButton* press = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->isDefault()) press = button;
        // Everything has been noted by now, because the click may end the dialog. Without a
        // default button, reject() closes it, so the waiting code still returns.
        if (press) {
            seen.defaultButton = press->text();
            press->click();
        } else {
            dialog->reject();
        }
    }

    QTimer timer;
};

}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for each data row. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class SetupTest : public QObject {
    Q_OBJECT

   private slots:
    void init() {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        // Must succeed before a test writes anything, or the relative paths would land in whatever
        // folder the program was started from. A failure in init() skips the test.
        QVERIFY(QDir::setCurrent(scratch->path()));
        answerer = std::make_unique<WindowAnswerer>();
    }

    void cleanup() {
        // The timer goes first. The current folder is then moved elsewhere, since some systems
        // will not delete a folder that is in use as the current one.
        answerer.reset();
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        scratch.reset();
    }

    void listsOfferTheirItemsInOrderWithNothingSelected_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("speed") << "speedList" << QStringList{"Slow", "Normal", "Fast"};
        QTest::newRow("language") << "languageList" << QStringList{"Polski", "English", "Deutsch"};
        QTest::newRow("detail") << "detailList" << QStringList{"Low", "Normal", "High"};
    }

    void listsOfferTheirItemsInOrderWithNothingSelected() {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        SettingsDialog dialog;
        auto* combo = dialog.findChild<QComboBox*>(list);
        QVERIFY(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        QCOMPARE(shown, items);
        QVERIFY(!combo->isEditable());
        // Index -1 is the state of no choice, which the dialog must keep apart from the first item
        // at index 0.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
    }

    void opensAsSetupWithItsLabels() {
        SettingsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("SETUP"));
        auto* group = dialog.findChild<QGroupBox*>();
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Settings"));
        QStringList labels;
        // Compared as a list, so order and exact text both count: "Language" has no colon, the
        // other two do.
        for (auto* label : dialog.findChildren<QLabel*>()) labels << label->text();
        QCOMPARE(labels, (QStringList{"Game Speed:", "Language", "Details level:"}));
        QPushButton* ok = OkButton(dialog);
        QVERIFY(ok);
        // The default button is the one that Return presses, which a later test relies on.
        QVERIFY(ok->isDefault());
        QCOMPARE(dialog.findChildren<QPushButton*>().size(), 1);  // no Cancel
        QVERIFY(!dialog.windowIcon().isNull());
    }

    void okWithNothingChosenWritesNothing() {
        SettingsDialog dialog;
        QVERIFY(dialog.speedText.isEmpty());
        QVERIFY(dialog.languageText.isEmpty());
        QVERIFY(dialog.detailText.isEmpty());
        dialog.show();
        QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!Seen().opened);
        // The scratch folder starts out empty, so this shows that OK created neither a file nor
        // the folder for it.
        QVERIFY(!QDir(QStringLiteral("data")).exists());
    }

    void writesTheDigitOfTheChosenItemOnly_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("digit");
        const struct {
            const char* list;
            const char* file;
            const char* items[3];
        } lists[] = {{"speedList", kSpeed, {"Slow", "Normal", "Fast"}},
                     {"languageList", kLanguage, {"Polski", "English", "Deutsch"}},
                     {"detailList", kDetail, {"Low", "Normal", "High"}}};
        // Three lists of three items make nine rows. The digit is the place counted from 1:
        // "Polski" gives "1", "Fast" gives "3".
        for (const auto& l : lists)
            for (int place = 0; place < 3; ++place)
                QTest::addRow("%s %s", l.list, l.items[place])
                    << l.list << l.items[place] << l.file << QByteArray::number(place + 1);
    }

    void writesTheDigitOfTheChosenItemOnly() {
        QFETCH(QString, list);
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QByteArray, digit);
        // With the same old text in all three files, a file that was rewritten by mistake shows
        // up. Choosing "English" must give "2" in the language file and leave "old" in the other
        // two.
        WriteEarlierSettings("old");
        SettingsDialog dialog;
        dialog.show();
        Choose(dialog, list.toLatin1().constData(), item.toLatin1().constData());
        QTest::mouseClick(OkButton(dialog), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!Seen().opened);
        for (const char* path : {kSpeed, kLanguage, kDetail})
            QCOMPARE(Content(path), file == QLatin1String(path) ? digit : QByteArray("old"));
    }

    void fastEnglishHighAndReturnLeaveOneDigitEach() {
        // Longer than the new content on purpose of the check: writing "3" over the first byte
        // alone would leave "32" and a line break, not "3".
        WriteEarlierSettings("12\n");
        SettingsDialog dialog;
        dialog.show();
        Choose(dialog, "speedList", "Fast");
        Choose(dialog, "languageList", "English");
        Choose(dialog, "detailList", "High");
        // The key goes to the list, not to the button, so it also checks that the list lets Return
        // through to the dialog.
        QTest::keyClick(List(dialog, "detailList"), Qt::Key_Return);  // the default button

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!Seen().opened);
        QCOMPARE(dialog.speedText, QStringLiteral("Fast"));
        QCOMPARE(Content(kSpeed), QByteArray("3"));
        QCOMPARE(Content(kLanguage), QByteArray("2"));
        QCOMPARE(Content(kDetail), QByteArray("3"));
    }

    void cancelWritesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }

    void cancelWritesNothing() {
        QFETCH(bool, escape);
        WriteEarlierSettings("old");
        SettingsDialog dialog;
        dialog.show();
        // All three lists get a choice first, so a write on cancel would change a file whichever
        // list it came from.
        Choose(dialog, "speedList", "Slow");
        Choose(dialog, "languageList", "Deutsch");
        Choose(dialog, "detailList", "Low");
        if (escape)
            QTest::keyClick(List(dialog, "speedList"), Qt::Key_Escape);
        else
            dialog.close();

        // A dialog's result is Rejected even before it closes, so the check below means something
        // only together with this one.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!Seen().opened);
        for (const char* path : {kSpeed, kLanguage, kDetail})
            QCOMPARE(Content(path), QByteArray("old"));
    }

    void rightClickMenuOffersTheAboutBox() {
        SettingsDialog dialog;
        dialog.show();
        auto* group = dialog.findChild<QGroupBox*>();
        // A point in the middle, 5 pixels above the lower edge. The event carries it twice,
        // relative to the group and to the screen.
        const QPoint inside(group->width() / 2, group->height() - 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, group->mapToGlobal(inside));
        // sendEvent returns when the event has been handled. Seen() is read right after it, so the
        // menu must run its own loop within this call for the timer to catch it.
        QApplication::sendEvent(group, &click);
        QVERIFY(Seen().opened);
        QCOMPARE(Seen().menuItems, QStringList{"&About SETUP..."});
    }

    void aboutEntryOpensTheAboutBox_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("menu entry") << false;
        QTest::newRow("F1") << true;
    }

    void aboutEntryOpensTheAboutBox() {
        QFETCH(bool, byKey);
        SettingsDialog dialog;
        dialog.show();
        dialog.activateWindow();
        // Keyboard shortcuts work only in the active window, so F1 could be lost without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QAction* about = nullptr;
        // The entry is found by its raw text, shortcut mark included, among the dialog's own
        // actions.
        for (QAction* action : dialog.actions())
            if (action->text() == QLatin1String("&About SETUP...")) about = action;
        QVERIFY(about);

        if (byKey)
            QTest::keyClick(List(dialog, "speedList"), Qt::Key_F1);
        else
            about->trigger();

        const SeenWindow& seen = Seen();
        QVERIFY(seen.opened);
        QCOMPARE(seen.title, QStringLiteral("About SETUP"));
        // The version, a further text that must not be empty, and the licence. The picture is not
        // counted here.
        QCOMPARE(seen.texts.size(), 3);
        QCOMPARE(seen.texts.front(), QStringLiteral("SETUP Version 1.0"));
        QVERIFY(!seen.texts[1].isEmpty());
        QVERIFY(seen.texts.back().contains(QStringLiteral("GNU GPL, version 3 or later")));
        QVERIFY(seen.showsPicture);
        QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
        QVERIFY(dialog.isVisible());  // the About box closes alone
    }

    void iconComesInBothSizes() {
        const QIcon icon = AppIcon();
        for (int size : {16, 32}) {
            const QImage image = icon.pixmap(size, size).toImage();
            // An icon may return a smaller picture than asked for, so a 32-pixel request met by a
            // 16-pixel one fails here. The middle pixel, (8, 8) or (16, 16), must be fully opaque.
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY2(qAlpha(image.pixel(size / 2, size / 2)) == 255, "drawn, not blank");
        }
    }

    // No earlier settings are written here, so the data folder does not exist when OK is pressed.
    void missingDataFolderIsCreated() {
        SettingsDialog dialog;
        dialog.show();
        Choose(dialog, "speedList", "Normal");
        Choose(dialog, "languageList", "Polski");
        Choose(dialog, "detailList", "Normal");
        QTest::mouseClick(OkButton(dialog), Qt::LeftButton);

        QVERIFY2(!Seen().opened, qPrintable(Seen().texts.join(QLatin1Char(' '))));
        // "Normal" is second in both its lists, hence "2" twice, and "Polski" is first.
        QCOMPARE(Content(kSpeed), QByteArray("2"));
        QCOMPARE(Content(kLanguage), QByteArray("1"));
        QCOMPARE(Content(kDetail), QByteArray("2"));
    }

    void unwritableFileIsReportedAndTheDialogStillCloses_data() {
        QTest::addColumn<bool>("dataIsAFile");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QByteArray>("language");
        // A folder where the speed file belongs: only that file fails.
        QTest::newRow("folder in place of the file")
            << false << QStringList{kSpeed} << QByteArray("2");
        // A file where the data folder belongs: every chosen file fails.
        QTest::newRow("file in place of the folder")
            << true << QStringList{kSpeed, kLanguage} << QByteArray("<missing>");
    }

    void unwritableFileIsReportedAndTheDialogStillCloses() {
        QFETCH(bool, dataIsAFile);
        QFETCH(QStringList, reported);
        QFETCH(QByteArray, language);
        // Both obstacles are of the wrong kind rather than a matter of permissions, so they also
        // stop a test run by root. The first leaves an empty file named data; the second makes
        // data and, in it, a folder with the speed file's name.
        if (dataIsAFile) {
            QFile blocker(QStringLiteral("data"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(QString::fromLatin1(kSpeed)));
        }
        SettingsDialog dialog;
        dialog.show();
        // The detail list is left alone, so its file must not be named in the message below.
        Choose(dialog, "speedList", "Fast");
        Choose(dialog, "languageList", "English");

        QTest::mouseClick(OkButton(dialog), Qt::LeftButton);

        QVERIFY(Seen().opened);
        QCOMPARE(Seen().title, QStringLiteral("SETUP"));
        // Joined, so the check does not depend on which label of the box holds the file names.
        const QString message = Seen().texts.join(QLatin1Char('\n'));
        for (const QString& file : reported) QVERIFY2(message.contains(file), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String(kDetail)), qPrintable(message));
        QCOMPARE(Content(kLanguage), language);
        // A failed save still counts as accepted: the dialog reports it and closes.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // The disk takes no byte: every file keeps the settings of the earlier run, none is left
    // empty, and the player is told which files kept their old values.
    void aSaveTheDiskRefusesKeepsTheEarlierSettings() {
        WriteEarlierSettings("1");
        SettingsDialog dialog;
        dialog.show();
        Choose(dialog, "speedList", "Fast");
        Choose(dialog, "languageList", "English");
        Choose(dialog, "detailList", "High");
        {
            // Covers the click alone. The message box also opens and is answered within that
            // click, so it has to work under the limit.
            FileSizeLimit full(0);
            QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
        }

        // The choices would have written 3, 2 and 3, so "1" can only be the earlier content.
        for (const char* path : {kSpeed, kLanguage, kDetail}) QCOMPARE(Content(path), "1");
        QVERIFY(Seen().opened);
        const QString message = Seen().texts.join(QLatin1Char('\n'));
        for (const char* path : {kSpeed, kLanguage, kDetail})
            QVERIFY2(message.contains(QLatin1String(path)), qPrintable(message));
        // Exactly the three settings files: a temporary file left beside them by the failed save
        // would raise the count.
        QCOMPARE(QDir(QStringLiteral("data")).entryList(QDir::Files).size(), 3);
    }

   private:
    // The window that opened over the dialog, if one did.
    const SeenWindow& Seen() const { return answerer->seen; }

    std::unique_ptr<QTemporaryDir> scratch;
    std::unique_ptr<WindowAnswerer> answerer;  // closes any box a test opens, so none hangs
};

// Supplies main(), which creates the application object that widgets need and runs the tests. The
// include below brings in the meta-object code that Q_OBJECT needs for a class defined in a source
// file.
QTEST_MAIN(SetupTest)
#include "setup_test.moc"
