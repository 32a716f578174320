/*
 * Checks the texts of GapsL10n in Arabic, French and English. forLang picks the language once, and
 * the object then gives texts through named methods, by key with s, by key with values filled in
 * with f, and by error code with payError. The tests pin the fallbacks as well as the wording: an
 * unknown language reads Arabic, an unknown key reads as itself and an unknown error code reads as
 * the general error. Row by row, the table is also checked for texts that merely repeat the
 * Arabic.
 */
#include "velmora_foundation/core/text/gaps_l10n.h"

#include "tests/support/text_table_check.h"

#include <QTest>

using namespace velmora;

class GapsL10nTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chosenByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("soldOut");
        // The 05:00 is part of the wording; soldOutUntilMorning takes no value to fill in.
        QTest::newRow("ar") << "ar"
                            << "سدّد ما عليك"
                            << "نفد اليوم · يعود 05:00";
        QTest::newRow("fr") << "fr"
                            << "Régler ce que vous devez"
                            << "Épuisé aujourd'hui · retour 05:00";
        QTest::newRow("en") << "en"
                            << "Pay what you owe"
                            << "Sold out today · back 05:00";
        // A language without texts of its own must give the same two strings as the "ar" row, not
        // blanks or keys.
        QTest::newRow("other code reads arabic") << "de"
                                                 << "سدّد ما عليك"
                                                 << "نفد اليوم · يعود 05:00";
        QTest::newRow("empty code reads arabic") << ""
                                                 << "سدّد ما عليك"
                                                 << "نفد اليوم · يعود 05:00";
    }
    void chosenByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, soldOut);
        const GapsL10n t = GapsL10n::forLang(language);
        QCOMPARE(t.payTitle(), title);
        QCOMPARE(t.soldOutUntilMorning(), soldOut);
    }

    // Looks at the table from two sides: the list of keys catches a row that was removed or
    // renamed, and the loop over the rows catches a text that was not translated. A new row is
    // covered by the loop even if its key is not added to the list.
    void everyKeyHasAllThreeLanguages()
    {
        test::verifyTextTable(GapsL10n::table());
        // Keys are used as plain strings, so a misspelt one compiles. Those starting with "err."
        // are the texts behind payError.
        const QStringList keys{"payTitle",
                               "payAgentOnly",
                               "payHow",
                               "payAccount",
                               "payHolder",
                               "payCopy",
                               "payCopied",
                               "paySent",
                               "payFormTitle",
                               "payMethod",
                               "payAmount",
                               "payDate",
                               "payNote",
                               "payReceiptPick",
                               "payReceiptCant",
                               "paySubmit",
                               "payCancel",
                               "payDone",
                               "payHistory",
                               "payPending",
                               "payConfirmed",
                               "payRejected",
                               "payErrAmount",
                               "payErrReceipt",
                               "err.PAYMENT_ACCOUNT_NOT_SET",
                               "err.PAYMENT_METHOD_DISABLED",
                               "err.PAID_ON_FUTURE",
                               "err.PAID_ON_TOO_OLD",
                               "err.FILE_TOO_LARGE",
                               "err.UNSUPPORTED_FILE",
                               "err.TOO_MANY_PENDING",
                               "err.GENERIC",
                               "soldOutAsk",
                               "soldOutToday",
                               "soldOutTodayHint",
                               "soldOutManual",
                               "soldOutManualHint",
                               "soldOutUntilMorning",
                               "soldOutUntilBack",
                               "orderNo"};
        // The key is given as the failure message, because the check alone would not tell which
        // one is absent.
        for (const QString& key : keys)
            QVERIFY2(findText(GapsL10n::table(), key), qPrintable(key));
        const GapsL10n ar = GapsL10n::forLang(u"ar");
        const GapsL10n fr = GapsL10n::forLang(u"fr");
        const GapsL10n en = GapsL10n::forLang(u"en");
        // French and English are each compared with Arabic but not with each other, so a row where
        // those two share a wording still passes.
        for (const KeyedText& row : GapsL10n::table()) {
            const QString key = row.key.toString();
            // Each language has its own wording (an Arabic fallback would repeat the Arabic text).
            QVERIFY2(fr.s(key) != ar.s(key) && en.s(key) != ar.s(key), qPrintable(key));
        }
        // A key that is not in the table comes back as it was given, so a mistake shows on screen
        // as the key and not as an empty label.
        QCOMPARE(en.s(u"noSuchKey"), QStringLiteral("noSuchKey"));
    }

    // Samples exact wordings, through the named methods and once through s with the key itself, so
    // that a method tied to the wrong key would show.
    void namedTexts()
    {
        const GapsL10n en = GapsL10n::forLang(u"en");
        // The currency is written into the label in each language's own form, DZD here and دج in
        // Arabic, so a caller adds only the amount.
        QCOMPARE(en.payAmount(), QStringLiteral("Amount (DZD)"));
        QCOMPARE(en.payReceiptCant(), QStringLiteral("Picking an image is not available on this device yet. Send the "
                                                     "proof from a computer or pay at your agent."));
        QCOMPARE(GapsL10n::forLang(u"fr").soldOutAsk(), QStringLiteral("Jusqu'à quand ?"));
        QCOMPARE(GapsL10n::forLang(u"ar").payAmount(), QStringLiteral("المبلغ (دج)"));
        QCOMPARE(GapsL10n::forLang(u"fr").s(u"payPending"), QStringLiteral("En vérification"));
    }

    // Covers known codes, unknown ones and near misses. What cannot be matched must end in the
    // general text of the chosen language, so the user is never shown a bare code.
    void paymentErrors_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // The code is passed without the "err." that its key has in the table: TOO_MANY_PENDING
        // gives the text of err.TOO_MANY_PENDING. The 5 is fixed in the wording, so a change of
        // that limit means changing the texts too.
        QTest::newRow("known en") << "en"
                                  << "TOO_MANY_PENDING"
                                  << "You have 5 proofs under review. Wait for the answer.";
        // The 5 Mo is likewise part of the text and not a value passed in.
        QTest::newRow("known fr") << "fr"
                                  << "FILE_TOO_LARGE"
                                  << "Image trop grande (5 Mo au plus).";
        QTest::newRow("known ar") << "ar"
                                  << "PAID_ON_FUTURE"
                                  << "تاريخ الحوالة في المستقبل.";
        // SOMETHING_NEW has no row, so the text of err.GENERIC is used. A code added by the server
        // later is handled the same way, without a change here.
        QTest::newRow("unknown en") << "en"
                                    << "SOMETHING_NEW"
                                    << "Could not send. Try again.";
        QTest::newRow("unknown fr") << "fr"
                                    << "SOMETHING_NEW"
                                    << "Échec de l'envoi. Réessayez.";
        // GENERIC has a row of its own, with the same text that unknown codes fall back to.
        QTest::newRow("no code") << "en"
                                 << "GENERIC"
                                 << "Could not send. Try again.";
        // An empty code counts as unknown and still gives a full sentence, here in Arabic.
        QTest::newRow("empty code") << "ar"
                                    << ""
                                    << "تعذّر الإرسال. حاول مرة أخرى.";
        // The lower-case form of a known code finds no row, so callers must pass codes exactly as
        // they are written in the table.
        QTest::newRow("codes are case-sensitive") << "en"
                                                  << "too_many_pending"
                                                  << "Could not send. Try again.";
    }
    void paymentErrors()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(GapsL10n::forLang(language).payError(code), expected);
    }

    // Values are put in by name. The same call must work in each language, wherever its sentence
    // places the value.
    void placeholders()
    {
        const GapsL10n en = GapsL10n::forLang(u"en");
        const GapsL10n fr = GapsL10n::forLang(u"fr");
        // A placeholder with no value stays visible as {reason} and raises no error, so a caller
        // has to pass all the values a text needs.
        QCOMPARE(en.f(u"payRejected", {}), QStringLiteral("Rejected: {reason}"));
        QCOMPARE(en.f(u"payRejected", {{"reason", "Blurry photo"}}), QStringLiteral("Rejected: Blurry photo"));
        // The space before the colon belongs to the French text; the value itself goes in
        // unchanged.
        QCOMPARE(fr.f(u"payRejected", {{"reason", "Photo floue"}}), QStringLiteral("Refusé : Photo floue"));
        // payHow takes the payment methods as one ready string and puts it in as it is, the same
        // in English and in Arabic.
        QCOMPARE(en.payHow("CCP / BaridiMob"),
                 QStringLiteral("Pay at your agent, or by CCP / BaridiMob transfer to the Velmora account:"));
        QCOMPARE(GapsL10n::forLang(u"ar").payHow("CCP / BaridiMob"),
                 QStringLiteral("سدّد عند وكيلك، أو بحوالة CCP / BaridiMob إلى حساب Velmora:"));
        // The number is passed as text, so 1042 appears without any grouping of its digits.
        QCOMPARE(en.f(u"orderNo", {{"n", "1042"}}), QStringLiteral("order no. 1042"));
        QCOMPARE(fr.f(u"orderNo", {{"n", "1042"}}), QStringLiteral("commande n° 1042"));
        QCOMPARE(GapsL10n::forLang(u"ar").f(u"orderNo", {{"n", "1042"}}), QStringLiteral("الطلب رقم 1042"));
    }
};

QTEST_GUILESS_MAIN(GapsL10nTest)
#include "gaps_l10n_test.moc"
