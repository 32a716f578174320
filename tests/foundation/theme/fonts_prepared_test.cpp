// The bundled fonts registered on a thread of their own while the program starts (VmFonts::prepare).
// What a run registered stays registered: the cases run in this order, the folder without fonts
// first.
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

const QString kFonts = QStringLiteral(VELMORA_FONTS_DIR);

} // namespace

class FontsPreparedTest : public QObject
{
    Q_OBJECT

private slots:
    // A program whose fonts folder is missing starts with the system's fonts.
    void missingFolderLeavesTheSystemFonts()
    {
        const QString missing = QStringLiteral("no-such-fonts-folder");
        VmFonts::prepare(missing);
        QCOMPARE(VmFonts::load(missing), QStringList{});
        QCOMPARE(VmFonts::families(VmScript::latin, 600).first(), QStringLiteral("Poppins"));
        LocaleController locale{QStringLiteral("fr")};
        const VmThemeContext theme{&locale, [] { return false; }};
        QLabel label{QStringLiteral("Burger")};
        label.ensurePolished();
        const QString drawn = QFontInfo{label.font()}.family();
        QVERIFY2(!drawn.isEmpty() && drawn != QStringLiteral("Poppins"), qPrintable(drawn));
    }

    // The fonts arrive without the UI thread reading them, and the first theme built afterwards
    // draws in them with each weight's own family.
    void preparedFontsAreThereForTheFirstScreen()
    {
        VmFonts::prepare(kFonts);
        QTRY_VERIFY(QFontDatabase::families().contains(QStringLiteral("Poppins SemiBold")));

        const QStringList families = VmFonts::load(kFonts);
        QVERIFY2(families.contains(QStringLiteral("Cairo")) && families.contains(QStringLiteral("Poppins")),
                 qPrintable(families.join(u',')));
        QCOMPARE(VmFonts::families(VmScript::latin, 600).first(), QStringLiteral("Poppins SemiBold"));
        LocaleController locale{QStringLiteral("ar")};
        const VmThemeContext theme{&locale, [] { return false; }};
        QLabel label{QStringLiteral("برجر")};
        label.ensurePolished();
        QCOMPARE(QFontInfo{label.font()}.family(), QStringLiteral("Cairo"));
    }

    // The window closed while the fonts are still being read: the program ends cleanly, the thread
    // joined before the font database goes (a running thread there aborts the program, and one
    // never joined is reported as a leak).
    void endingDuringThePreparationIsClean()
    {
        // A folder of its own, living until the program's very end, so the thread has files to read.
        static QTemporaryDir copy;
        QVERIFY(copy.isValid());
        const QDir fonts{QDir{QCoreApplication::applicationDirPath()}.filePath(kFonts)};
        for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QVERIFY(QFile::copy(fonts.filePath(name), copy.filePath(name)));
        VmFonts::prepare(copy.path());
    }
};

QTEST_MAIN(FontsPreparedTest)
#include "fonts_prepared_test.moc"
