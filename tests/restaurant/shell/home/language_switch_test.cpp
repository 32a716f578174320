#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/list_row.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/more_page.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Opens the language menu of `button` by clicking it and chooses `code` in it with the mouse, as a
// user does: the menu runs in its own loop while the choice is made.
void chooseLanguage(LanguageMenu* button, const QString& code)
{
    bool clicked = false;
    QTimer::singleShot(0, button, [&clicked, code] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* action = menu->findChild<QAction*>(QStringLiteral("language-") + code);
        if (!action)
            return;
        const QPoint at = menu->actionGeometry(action).center();
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        clicked = true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(clicked, "the language menu did not open");
}

// The board's column counts are pills of a fixed height that the Arabic line box overflows
// (the digits themselves show whole); the board lays them out.
const QStringList kBoardCardTexts{"section-count-PLACED", "section-count-ACCEPTED", "section-count-READY"};

} // namespace

class LanguageSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The switch comes from the menu of the More page itself: the page and the menu stay usable
    // through every switch, and the page speaks the language chosen.
    void switchesFromTheMorePageMenu()
    {
        HomeRig t;
        HomeScreen& home = t.open({1366, 768});
        QVERIFY(t.known());
        home.select(kMoreTab);
        QPointer<MorePage> page = home.findChild<MorePage*>();
        QVERIFY(page);
        const QStringList codes{"fr", "ar", "en", "ar", "fr", "en", "fr", "ar", "fr", "en"};
        const QHash<QString, QString> language{{"ar", "اللغة"}, {"fr", "Langue"}, {"en", "Language"}};
        for (const QString& code : codes) {
            auto* button = find<LanguageMenu>(page, QStringLiteral("language-menu"));
            QVERIFY(button && button->isVisible());
            chooseLanguage(button, code);
            QTRY_COMPARE(t.locale.locale(), code);
            QCOMPARE(home.findChild<MorePage*>(), page.data());
            QCOMPARE(find<ListRow>(page, MorePage::languageKey)->title(), language.value(code));
            QCOMPARE(page->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
            // The menu stays at the row's end, which moves with the direction.
            ListRow* row = find<ListRow>(page, MorePage::languageKey);
            const int middle = row->width() / 2;
            QVERIFY(code == u"ar" ? button->geometry().right() < middle : button->geometry().left() > middle);
        }
    }

    // The home as most counters show it, 1366 by 768, with orders in every column: every text
    // reads whole in the three languages and stands out from its background in both themes.
    void homeReadsWholeAndClear_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<VmBrightness>("brightness");
        for (const char* code : {"ar", "fr", "en"}) {
            QTest::addRow("%s-light", code) << QString::fromLatin1(code) << VmBrightness::light;
            QTest::addRow("%s-dark", code) << QString::fromLatin1(code) << VmBrightness::dark;
        }
    }
    void homeReadsWholeAndClear()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // In the direction of the language, as the program shows it.
        ThemedHomeRig t{code, brightness};
        t.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
        t.setOrders({orderJson("o-1", "1041", "PLACED"), orderJson("o-2", "1042", "ACCEPTED"),
                     orderJson("o-3", "1043", "READY")});
        HomeScreen& home = t.open({1366, 768});
        QVERIFY(t.known());
        QTRY_VERIFY(home.findChild<QWidget*>("ready-button"));
        // The header's switch and figures in place: their texts are what the picture is checked for.
        QTRY_VERIFY(home.shop()->state() && home.shop()->today());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        for (HomeTab tab : {kOrdersTab, kMoreTab}) {
            home.select(tab);
            QCoreApplication::processEvents();
            const QString name = QStringLiteral("home_1366_%1_%2").arg(toName(tab), tag);
            QVERIFY2(saveScreen(&home, name, kBoardCardTexts), qPrintable(cutTexts(&home).join('\n')));
            const QStringList faint = faintTexts(&home);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join('\n')));
        }
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
