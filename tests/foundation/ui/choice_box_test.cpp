// The drop-down's arrow, under the application's style sheet: inside the field's rounded border at
// the end of the line in either direction, drawn in the field's text colour.
#include "velmora_foundation/ui/choice_box.h"

#include "tests/support/screen_kit.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class ChoiceBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void theArrowSitsInsideTheFieldAtTheEndOfTheLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<VmBrightness>("brightness");
        QTest::newRow("ar light") << "ar" << VmBrightness::light;
        QTest::newRow("ar dark") << "ar" << VmBrightness::dark;
        QTest::newRow("fr light") << "fr" << VmBrightness::light;
        QTest::newRow("fr dark") << "fr" << VmBrightness::dark;
    }
    void theArrowSitsInsideTheFieldAtTheEndOfTheLine()
    {
        QFETCH(QString, language);
        QFETCH(VmBrightness, brightness);
        ThemedScreen screen(language, brightness);
        ChoiceBox box;
        box.addItems({QStringLiteral("Rent"), QStringLiteral("Salaries")});
        box.resize(400, box.sizeHint().height());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.editable = false;
        const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
        QVERIFY(!arrow.isEmpty());
        // Within the border on every side: no box of its own drawn over the field's edge.
        QVERIFY2(box.rect().adjusted(1, 1, -1, -1).contains(arrow),
                 qPrintable(QStringLiteral("%1 in %2x%3").arg(arrow.x()).arg(box.width()).arg(box.height())));
        const bool atLeft = arrow.center().x() < box.width() / 2;
        QCOMPARE(atLeft, language == QLatin1String("ar"));

        // The chevron is drawn there, in the text's colour.
        const QImage shot = box.grab().toImage();
        const QColor ink = box.palette().color(QPalette::Text);
        int inked = 0;
        for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
            for (int x = arrow.left(); x <= arrow.right(); ++x) {
                const QColor pixel = shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio());
                if (qAbs(pixel.red() - ink.red()) + qAbs(pixel.green() - ink.green()) +
                        qAbs(pixel.blue() - ink.blue()) <
                    60)
                    ++inked;
            }
        }
        QVERIFY2(inked >= 6, qPrintable(QString::number(inked)));
    }
};

QTEST_MAIN(ChoiceBoxTest)
#include "choice_box_test.moc"
