/*
 * Checks how a LocaleController settles on a starting language, takes later choices, announces
 * them and saves them, with MemoryPreferences as the store. A controller comes either from open(),
 * which accepts a preferences pointer that may be null, or from the constructor, which takes a
 * starting code and a handler. A new choice enters through set(), reaches the handler and then the
 * listeners of changed(). The other cases cover lookups by language code: AppL10n and
 * currencyUnit(), which treat unknown codes differently. Slots ending in _data supply the rows for
 * the slot of the same name, and Qt Test runs them first.
 */
#include "tests/support/memory_preferences.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/text/locale_controller.h"

#include <QSignalSpy>
#include <QTest>

using velmora::AppL10n;
using velmora::LocaleController;
using velmora::test::MemoryPreferences;

namespace {

// Rows seed and inspect this key directly, so it has to match the one the controller uses: with
// another key the "fr" row would start in "ar".
const QString kKey = QStringLiteral("velmora.locale");

// missing hands open() a null pointer, while unavailable hands it a real object whose available
// flag is false.
enum class Store { missing, available, unavailable };

} // namespace

// Lets addColumn and QFETCH carry Store in table cells. The macro specialises a Qt template, so it
// has to stand outside any other namespace.
Q_DECLARE_METATYPE(Store)

class LocaleControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // What open() starts with and whether a later choice reaches the preferences.
    void open_data()
    {
        QTest::addColumn<Store>("store");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("choicesPersist");

        QTest::newRow("nothing stored") << Store::available << QVariant{} << "ar" << true;
        QTest::newRow("fr") << Store::available << QVariant{QStringLiteral("fr")} << "fr" << true;
        QTest::newRow("en") << Store::available << QVariant{QStringLiteral("en")} << "en" << true;
        QTest::newRow("ar") << Store::available << QVariant{QStringLiteral("ar")} << "ar" << true;
        QTest::newRow("unsupported de") << Store::available << QVariant{QStringLiteral("de")} << "ar" << true;
        QTest::newRow("upper-case FR") << Store::available << QVariant{QStringLiteral("FR")} << "ar" << true;
        // A variant holding an empty string is still valid, so this row does put a value under the
        // key, unlike "nothing stored".
        QTest::newRow("empty text") << Store::available << QVariant{QString{}} << "ar" << true;
        // A value of another type is replaced by the next choice instead of blocking every later one.
        QTest::newRow("not a text") << Store::available << QVariant{42} << "ar" << true;
        QTest::newRow("store unavailable") << Store::unavailable << QVariant{QStringLiteral("fr")} << "ar" << false;
        QTest::newRow("no store at all") << Store::missing << QVariant{} << "ar" << false;
    }
    void open()
    {
        QFETCH(Store, store);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        QFETCH(bool, choicesPersist);

        MemoryPreferences prefs;
        if (stored.isValid())
            prefs.values.insert(kKey, stored);
        prefs.available = store == Store::available;

        const auto locale = LocaleController::open(store == Store::missing ? nullptr : &prefs);
        QCOMPARE(locale->locale(), expected);
        // Opening only reads: an unusable value such as "de" is left in place until a choice
        // replaces it.
        QCOMPARE(prefs.writes, 0);

        // Has to differ from the language in force, since set() ignores a repeat and nothing would
        // be saved: "ar" and "fr" lead to "en", "en" leads to "fr".
        const QString other = expected == u"en" ? QStringLiteral("fr") : QStringLiteral("en");
        locale->set(other);
        QCOMPARE(locale->locale(), other);
        if (choicesPersist) {
            QCOMPARE(prefs.values.value(kKey), QVariant{other});
            // The next run starts in the chosen language.
            QCOMPARE(LocaleController::open(&prefs)->locale(), other);
        } else {
            // Without a usable store the choice holds for this controller alone. With no store at
            // all both sides are invalid variants, as nothing was inserted.
            QCOMPARE(prefs.values.value(kKey), stored);
        }
    }

    void constructorKeepsOnlySupportedInitial_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fr") << "fr"
                            << "fr";
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("de") << "de"
                            << "ar";
        QTest::newRow("empty") << ""
                               << "ar";
        QTest::newRow("ar-DZ") << "ar-DZ"
                               << "ar";
    }
    void constructorKeepsOnlySupportedInitial()
    {
        QFETCH(QString, initial);
        QFETCH(QString, expected);
        QCOMPARE(LocaleController{initial}.locale(), expected);
    }

    void setNotifiesOnlyRealChanges()
    {
        QStringList handled;
        // The handler writes into handled by reference, so the list is declared first and outlives
        // the controller.
        LocaleController locale{QStringLiteral("ar"), [&handled](const QString& code) { handled << code; }};
        QSignalSpy changed{&locale, &LocaleController::changed};

        locale.set(QStringLiteral("ar")); // already in force
        locale.set(QStringLiteral("de")); // unsupported
        locale.set(QString{});
        QCOMPARE(changed.count(), 0);
        // The handler was in place from construction, so an empty list also shows that the
        // starting language is not reported as a choice.
        QVERIFY(handled.isEmpty());

        locale.set(QStringLiteral("fr"));
        QCOMPARE(locale.locale(), QStringLiteral("fr"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(handled, QStringList{QStringLiteral("fr")});

        // Repeats are judged against the current language, not the starting one, so this second
        // "fr" stays silent.
        locale.set(QStringLiteral("fr"));
        QCOMPARE(changed.count(), 1);

        locale.set(QStringLiteral("ar"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(handled, (QStringList{QStringLiteral("fr"), QStringLiteral("ar")}));
    }

    // The handler runs before listeners hear of the change, so a rebuild never sees an unsaved choice.
    void handlerRunsBeforeListeners()
    {
        QStringList order;
        LocaleController locale{QStringLiteral("ar"), [&order](const QString&) { order << QStringLiteral("store"); }};
        // Sender and context live in one thread, so the listener runs directly inside set() and
        // order is complete when that returns.
        QObject::connect(&locale, &LocaleController::changed, &locale,
                         [&] { order << QStringLiteral("listener:") + locale.locale(); });
        locale.set(QStringLiteral("en"));
        // "listener:en" also shows that locale() already gives the new code while the signal is
        // being delivered.
        QCOMPARE(order, (QStringList{QStringLiteral("store"), QStringLiteral("listener:en")}));
    }

    void failedWriteStillChangesLanguage()
    {
        MemoryPreferences prefs;
        prefs.failWrites = true;
        const auto locale = LocaleController::open(&prefs);
        QSignalSpy changed{locale.get(), &LocaleController::changed};
        locale->set(QStringLiteral("fr"));
        QCOMPARE(locale->locale(), QStringLiteral("fr"));
        QCOMPARE(changed.count(), 1);
        // The counter includes the failed attempt; one means the write was tried once and not
        // repeated.
        QCOMPARE(prefs.writes, 1);
        QVERIFY(!prefs.values.contains(kKey));
    }

    void l10nFollowsTheController()
    {
        LocaleController locale;
        QCOMPARE(locale.l10n().localeName(), QStringLiteral("ar"));
        QVERIFY(locale.l10n().isArabic());
        locale.set(QStringLiteral("en"));
        QCOMPARE(locale.l10n().localeName(), QStringLiteral("en"));
        // Compares addresses: the controller hands out the same object as AppL10n::of(), not a
        // copy.
        QCOMPARE(&locale.l10n(), &AppL10n::of(u"en"));
    }

    // Texts, direction and currency of each language; any other code reads Arabic.
    void appL10n_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("picked");

        QTest::newRow("ar") << "ar"
                            << "ar" << Qt::RightToLeft << "VELMORA للمطاعم"
                            << "اللغة"
                            << "دج"
                            << "A";
        QTest::newRow("fr") << "fr"
                            << "fr" << Qt::LeftToRight << "VELMORA Restaurant"
                            << "Langue"
                            << "DA"
                            << "F";
        QTest::newRow("en") << "en"
                            << "en" << Qt::LeftToRight << "VELMORA Restaurant"
                            << "Language"
                            << "DA"
                            << "E";
        QTest::newRow("de falls back to Arabic") << "de"
                                                 << "ar" << Qt::RightToLeft << "VELMORA للمطاعم"
                                                 << "اللغة"
                                                 << "دج"
                                                 << "A";
        QTest::newRow("empty falls back to Arabic") << ""
                                                    << "ar" << Qt::RightToLeft << "VELMORA للمطاعم"
                                                    << "اللغة"
                                                    << "دج"
                                                    << "A";
    }
    void appL10n()
    {
        QFETCH(QString, code);
        QFETCH(QString, localeName);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, title);
        QFETCH(QString, tooltip);
        QFETCH(QString, unit);
        QFETCH(QString, picked);

        const AppL10n& l10n = AppL10n::of(code);
        QCOMPARE(l10n.localeName(), localeName);
        QCOMPARE(l10n.layoutDirection(), direction);
        QCOMPARE(l10n.appTitle(), title);
        QCOMPARE(l10n.languageTooltip(), tooltip);
        QCOMPARE(l10n.currencyUnit(), unit);
        // pick() takes its texts in the order Arabic, French, English, so "fr" yields "F" and an
        // unknown code yields "A".
        QCOMPARE(l10n.pick(u"A", u"F", u"E"), picked);
    }

    void currencyUnitPerLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::newRow("ar") << "ar"
                            << "دج";
        QTest::newRow("fr") << "fr"
                            << "DA";
        QTest::newRow("en") << "en"
                            << "DA";
        // Differs from AppL10n::of(), where "de" falls back to Arabic and so gives "دج"; here an
        // unknown code gets "DA".
        QTest::newRow("any other") << "de"
                                   << "DA";
    }
    void currencyUnitPerLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, unit);
        QCOMPARE(velmora::currencyUnit(code), unit);
    }

    // Both functions are called without a controller, so the order and the names do not follow the
    // language in force.
    void menuOffersEachLanguageInItsOwnWords()
    {
        QCOMPARE(AppL10n::menuOrder(), (QStringList{QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")}));
        QCOMPARE(AppL10n::nativeName(u"ar"), QStringLiteral("العربية"));
        QCOMPARE(AppL10n::nativeName(u"fr"), QStringLiteral("Français"));
        QCOMPARE(AppL10n::nativeName(u"en"), QStringLiteral("English"));
    }
};

QTEST_GUILESS_MAIN(LocaleControllerTest)
#include "locale_controller_test.moc"
