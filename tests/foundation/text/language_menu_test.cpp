/*
 * Checks the language button and its menu: the entries, the mark on the language in force, the
 * tooltip, and what a click on an entry sets off. LocaleController is the state they share: the
 * menu switches it, and the mark and tooltip follow it, also when the change comes from elsewhere.
 * A click takes effect only after control returns to the event loop, so the tests wait before they
 * look at the result. Screens are also saved for each row of language and brightness.
 */
#include "tests/support/memory_preferences.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using velmora::LanguageMenu;
using velmora::LocaleController;
using velmora::VmBrightness;
using velmora::VmThemeContext;

namespace {

// Finds an entry by its object name, so "fr" looks for language-fr. The result is null when there
// is none, and the callers use it unchecked.
QAction* entry(const LanguageMenu& button, const QString& code)
{
    return button.findChild<QAction*>(QStringLiteral("language-") + code);
}

// Opens the menu without QToolButton's own modal loop, as the user would see it.
QMenu* openMenu(LanguageMenu& button)
{
    QMenu* menu = button.languages();
    // Placed at the button's lower left corner, so it opens just below it.
    menu->popup(button.mapToGlobal(QPoint{0, button.height()}));
    // Null when the window system never shows the menu; callers check this before they use
    // positions inside it.
    if (!QTest::qWaitForWindowExposed(menu))
        return nullptr;
    return menu;
}

} // namespace

class LanguageMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void offersTheThreeLanguagesInTheirOwnWords()
    {
        // Starting in French shows that the order of the entries is fixed: the language in force
        // is marked where it stands, not moved to the top.
        LocaleController locale{QStringLiteral("fr")};
        LanguageMenu button{&locale};
        QCOMPARE(button.objectName(), QStringLiteral("language-menu"));
        QVERIFY(!button.icon().isNull());

        const QList<QAction*> actions = button.languages()->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->objectName(), QStringLiteral("language-ar"));
        QCOMPARE(actions[0]->text(), QStringLiteral("العربية"));
        QCOMPARE(actions[1]->objectName(), QStringLiteral("language-fr"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Français"));
        QCOMPARE(actions[2]->objectName(), QStringLiteral("language-en"));
        QCOMPARE(actions[2]->text(), QStringLiteral("English"));

        // The menu is shown before it is measured, since a menu works out where its entries lie
        // when it is laid out.
        QMenu* menu = openMenu(button);
        QVERIFY(menu);
        for (QAction* action : actions)
            QCOMPARE(menu->actionGeometry(action).height(), 48);
        menu->close();

        // The language in force is marked, and the mark follows a change.
        QVERIFY(actions[1]->isChecked() && !actions[0]->isChecked() && !actions[2]->isChecked());
        // Changed through the controller and not by a click. The actions fetched earlier are still
        // used below, so the menu must update its entries and not replace them.
        locale.set(QStringLiteral("en"));
        QVERIFY(actions[2]->isChecked() && !actions[1]->isChecked());
    }

    void tooltipSpeaksTheLanguageInForce_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("ar") << "ar"
                            << "اللغة";
        QTest::newRow("fr") << "fr"
                            << "Langue";
        QTest::newRow("en") << "en"
                            << "Language";
    }
    void tooltipSpeaksTheLanguageInForce()
    {
        QFETCH(QString, code);
        QFETCH(QString, tooltip);
        LocaleController locale{code};
        LanguageMenu button{&locale};
        QCOMPARE(button.toolTip(), tooltip);
    }

    // Choosing an entry switches, stores and re-renders without a restart; choosing the language in
    // force changes nothing.
    void choosingAnEntrySwitchesTheLanguage()
    {
        // Nothing is stored here, and the menu then treats Arabic as the language in force, so the
        // first click, on "ar", must change nothing.
        velmora::test::MemoryPreferences prefs;
        const auto locale = LocaleController::open(&prefs);
        velmora::ToolkitLanguage toolkit{locale.get()};
        LanguageMenu button{locale.get()};
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Made after the controller is open, so it counts only what the clicks cause.
        QSignalSpy changed{locale.get(), &LocaleController::changed};

        QMenu* menu = openMenu(button);
        QVERIFY(menu);
        // An action is not a widget, so the click goes to the menu, at the middle of the entry's
        // rectangle.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry(button, QStringLiteral("ar"))).center());
        QCOMPARE(changed.count(), 0);
        // The language in force keeps its mark when chosen again.
        QVERIFY(entry(button, QStringLiteral("ar"))->isChecked());

        // Choosing an entry closes the menu, so it is opened again for the second click.
        menu = openMenu(button);
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry(button, QStringLiteral("fr"))).center());
        // The switch waits for the menu to be done: a switch rebuilds screens, which may hold it.
        QCOMPARE(changed.count(), 0);
        // Runs the event loop until the delayed switch arrives. The stored value, tooltip and
        // direction are read only after this, because before it they still belong to Arabic.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(locale->locale(), QStringLiteral("fr"));
        QCOMPARE(prefs.values.value(QStringLiteral("velmora.locale")), QVariant{QStringLiteral("fr")});
        QCOMPARE(button.toolTip(), QStringLiteral("Langue"));
        QCOMPARE(button.layoutDirection(), Qt::LeftToRight);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(entry(button, QStringLiteral("fr"))->isChecked() && !entry(button, QStringLiteral("ar"))->isChecked());
    }

    void screens_data() { velmora::test::addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        LocaleController locale{code};
        velmora::ToolkitLanguage toolkit{&locale};
        // The controller and the theme are declared before the bar, so they are still alive when
        // the bar and its button are destroyed.
        VmThemeContext theme{&locale, [] { return false; }};
        theme.forceBrightness(brightness);

        velmora::VmAppBar bar;
        bar.resize(320, 56);
        // The bar is the parent and deletes the button, so a plain new is enough.
        auto* button = new LanguageMenu{&locale, &bar};
        button->move(8, 8);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QMenu* menu = openMenu(*button);
        QVERIFY(menu);
        // The menu's items are laid out in the language's direction.
        QCOMPARE(menu->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The row's tag is part of the name, so one row does not overwrite another's picture.
        QVERIFY(velmora::test::saveScreen(&bar, QStringLiteral("language_menu_button_") + QTest::currentDataTag()));
        QVERIFY(velmora::test::saveScreen(menu, QStringLiteral("language_menu_open_") + QTest::currentDataTag()));
        menu->close();
    }
};

// Widgets need a QApplication, which this macro creates; the variant without a GUI would not do.
QTEST_MAIN(LanguageMenuTest)
#include "language_menu_test.moc"
