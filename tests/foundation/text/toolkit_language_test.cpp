/*
 * Checks that ToolkitLanguage carries the language of a LocaleController over to Qt itself: the
 * layout direction, the default QLocale and the translation of Qt's own buttons. It applies the
 * language when built, follows later set() calls, and takes the translation away when destroyed.
 * The Cancel button of a QDialogButtonBox is the probe, since Qt supplies its text. These settings
 * belong to the whole process, so direction and locale are reset after a case, while the
 * translation goes with the ToolkitLanguage object.
 */
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using velmora::LocaleController;
using velmora::ToolkitLanguage;

namespace {
// Qt's own Arabic for "Cancel".
const QString kArabicCancel = QStringLiteral("\u0623\u0644\u063A\u0650");
} // namespace

namespace {

// The box must have been built with a Cancel button, as button() returns null otherwise.
QString cancelText(const QDialogButtonBox& box)
{
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

class ToolkitLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by name after each case and each data row, also after a failed one.
    void cleanup()
    {
        // Each case starts from Qt's defaults.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(QLocale::c());
    }

    void appliesTheLanguageAtOnce_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("ar") << "ar" << Qt::RightToLeft << kArabicCancel << QLocale::Arabic;
        QTest::newRow("fr") << "fr" << Qt::LeftToRight << "Annuler" << QLocale::French;
        QTest::newRow("en") << "en" << Qt::LeftToRight << "Cancel" << QLocale::English;
    }
    void appliesTheLanguageAtOnce()
    {
        QFETCH(QString, code);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, cancel);
        QFETCH(QLocale::Language, language);

        LocaleController locale{code};
        // Declared after locale, so it is destroyed first and its pointer stays valid throughout.
        ToolkitLanguage toolkit{&locale};
        QCOMPARE(QGuiApplication::layoutDirection(), direction);
        QCOMPARE(QLocale{}.language(), language);
        // Qt's controls show Western digits, as the rest of the interface does.
        QCOMPARE(QLocale{}.toString(2024).remove(QLocale{}.groupSeparator()), QStringLiteral("2024"));

        const QDialogButtonBox box{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};
        QCOMPARE(cancelText(box), cancel);
    }

    // Switching languages swaps Qt's translation: controls already on screen follow, nothing stays
    // in the previous language, and English removes it.
    void switchingRetranslatesOpenControls()
    {
        LocaleController locale{QStringLiteral("ar")};
        ToolkitLanguage toolkit{&locale};
        QWidget window;
        auto* box = new QDialogButtonBox{QDialogButtonBox::Cancel, &window};
        auto* mirrored = new QLabel{QStringLiteral("x"), &window};
        QCOMPARE(cancelText(*box), kArabicCancel);
        QCOMPARE(mirrored->layoutDirection(), Qt::RightToLeft);

        locale.set(QStringLiteral("fr"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(mirrored->layoutDirection(), Qt::LeftToRight);
        // Retries while events are processed, because Qt tells widgets of a new translation
        // through posted events; the direction checked above changes at once.
        QTRY_COMPARE(cancelText(*box), QStringLiteral("Annuler"));

        locale.set(QStringLiteral("en"));
        QTRY_COMPARE(cancelText(*box), QStringLiteral("Cancel"));

        locale.set(QStringLiteral("ar"));
        QCOMPARE(mirrored->layoutDirection(), Qt::RightToLeft);
        QTRY_COMPARE(cancelText(*box), kArabicCancel);
    }

    void destroyingRemovesTheTranslation()
    {
        LocaleController locale{QStringLiteral("fr")};
        {
            // The inner scope ends only the toolkit; the controller remains in French, so a new
            // box reading "Cancel" is due to the destructor.
            ToolkitLanguage toolkit{&locale};
            QCOMPARE(cancelText(QDialogButtonBox{QDialogButtonBox::Cancel}), QStringLiteral("Annuler"));
        }
        QCOMPARE(cancelText(QDialogButtonBox{QDialogButtonBox::Cancel}), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(ToolkitLanguageTest)
#include "toolkit_language_test.moc"
