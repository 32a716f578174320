#include "velmora_restaurant/counter/domain/pos_failure.h"
#include "velmora_restaurant/counter/l10n/pos_fail_text.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QtTest>

Q_DECLARE_METATYPE(velmora::PosFailKind)

using namespace velmora;

class PosDialogRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void failureTexts_data()
    {
        QTest::addColumn<PosFailKind>("kind");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("en");
        QTest::newRow("network") << PosFailKind::network << "لا اتصال بالخادم"
                                 << "Pas de connexion au serveur"
                                 << "No connection to the server";
        QTest::newRow("forbidden") << PosFailKind::forbidden << "ليست لديك صلاحية لهذا العمل"
                                   << "Vous n’avez pas ce droit"
                                   << "You do not have permission";
        QTest::newRow("needsApproval") << PosFailKind::needsApproval << "يلزم رمز مدير"
                                       << "Code responsable requis"
                                       << "Manager PIN required";
        QTest::newRow("wrongPin") << PosFailKind::wrongPin << "رمز المدير غير صحيح"
                                  << "Code incorrect"
                                  << "Wrong manager PIN";
        QTest::newRow("locked") << PosFailKind::locked << "محاولات كثيرة، حاول بعد قليل"
                                << "Trop d’essais, réessayez plus tard"
                                << "Too many attempts, try again later";
        QTest::newRow("noShift") << PosFailKind::noShift << "افتح وردية أولاً"
                                 << "Ouvrez d’abord une caisse"
                                 << "Open a shift first";
        QTest::newRow("tableBusy") << PosFailKind::tableBusy << "على هذه الطاولة حساب مفتوح — افتحه وأضف عليه"
                                   << "Cette table a une addition ouverte — ajoutez dessus"
                                   << "This table has an open tab — add to it";
        QTest::newRow("closed") << PosFailKind::closed << "الطلب مغلق"
                                << "Commande clôturée"
                                << "The order is closed";
        QTest::newRow("unavailable") << PosFailKind::unavailable << "صنف غير متوفر أو اختيار غير صالح"
                                     << "Plat indisponible ou choix invalide"
                                     << "Item unavailable or invalid selection";
        QTest::newRow("refundNeeded") << PosFailKind::refundNeeded << "المدفوع أكبر من الحساب الجديد: ألغِ الطلب بإرجاع"
                                      << "Le payé dépasse la nouvelle addition : annulez avec remboursement"
                                      << "Paid exceeds the new total: cancel with refund";
        QTest::newRow("invalid") << PosFailKind::invalid << "بيانات غير صالحة"
                                 << "Données invalides"
                                 << "Invalid data";
        QTest::newRow("generic") << PosFailKind::generic << "حدث خطأ، حاول مجدداً"
                                 << "Une erreur est survenue"
                                 << "Something went wrong";
    }

    // Each kind of failure reads as its own sentence in each language, whatever code came with it.
    void failureTexts()
    {
        QFETCH(PosFailKind, kind);
        QFETCH(QString, ar);
        QFETCH(QString, fr);
        QFETCH(QString, en);
        const PosFailure failure(kind, QStringLiteral("SOME_CODE"));
        QCOMPARE(posFailText(PosStrings(QStringLiteral("ar")), failure), ar);
        QCOMPARE(posFailText(PosStrings(QStringLiteral("fr")), failure), fr);
        QCOMPARE(posFailText(PosStrings(QStringLiteral("en")), failure), en);
    }
};

QTEST_GUILESS_MAIN(PosDialogRulesTest)
#include "pos_dialog_rules_test.moc"
