// The pictures of the points screen and its action dialog in Arabic and French, light and dark:
// the page with its withdrawals and history (at 1366x768, at 900 wide and tall enough for all of
// it), the failed first load, and the dialog's form, confirmation and refusal.
#include "tests/restaurant/loyalty/screens/points_screen_rig.h"
#include "velmora_restaurant/loyalty/ui/points_action_dialog.h"

#include <QLineEdit>

using namespace velmora;
using namespace velmora::test;

class PointsScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        PointsScreenRig t{code, brightness};
        QVERIFY(t.loaded());
        QVERIFY(saveScreen(t.page.get(), QStringLiteral("points_page_") + tag));
        t.page->resize(900, 700);
        QVERIFY(saveScreen(t.page.get(), QStringLiteral("points_page_900_") + tag));
        // Tall enough for the withdrawal requests and the whole history.
        t.page->resize(1366, 1900);
        QVERIFY(saveScreen(t.page.get(), QStringLiteral("points_page_history_") + tag));
        t.page->resize(1366, 768);

        QTest::mouseClick(find<QAbstractButton>(t.page.get(), "pts-gift"), Qt::LeftButton);
        PointsActionDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<PointsActionDialog>(QString::fromLatin1(PointsActionDialog::key))));
        find<QLineEdit>(dialog, PointsActionDialog::phoneKey)->setText(QStringLiteral("0555 12 34 56"));
        find<QLineEdit>(dialog, PointsActionDialog::amountKey)->setText(QStringLiteral("12,5"));
        QVERIFY(saveScreen(dialog, QStringLiteral("points_dialog_form_") + tag));
        QTest::mouseClick(find<QAbstractButton>(dialog, PointsActionDialog::submitKey), Qt::LeftButton);
        QVERIFY(saveScreen(dialog, QStringLiteral("points_dialog_confirm_") + tag));
        t.server().on("POST", kGiftsRoute, FakeResponse::error(404, "RECIPIENT_NOT_FOUND"));
        QTest::mouseClick(find<QAbstractButton>(dialog, PointsActionDialog::submitKey), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(dialog, PointsActionDialog::errorKey));
        QVERIFY(saveScreen(dialog, QStringLiteral("points_dialog_error_") + tag));
        dialog->reject();

        PointsScreenRig failed{code, brightness};
        failed.server().on("GET", kPointsRoute, FakeResponse::closeMidway());
        QVERIFY(!failed.loaded());
        QVERIFY(saveScreen(failed.page.get(), QStringLiteral("points_page_error_") + tag));
    }
};

QTEST_MAIN(PointsScreensTest)
#include "points_screens_test.moc"
