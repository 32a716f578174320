#include "tests/support/screen_kit.h"
#include "velmora_restaurant/counter/ui/pos_scroll_bar.h"

#include <QProxyStyle>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The application's style, counting the scroll bars it draws.
class CountingStyle : public QProxyStyle
{
public:
    int drawn{0};

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override
    {
        if (control == CC_ScrollBar)
            ++const_cast<CountingStyle*>(this)->drawn;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

void setUp(QScrollBar& bar, int maximum = 500)
{
    bar.setRange(0, maximum);
    bar.setPageStep(100);
    bar.setValue(120);
    bar.resize(bar.orientation() == Qt::Vertical ? QSize(14, 300) : QSize(300, 14));
}

} // namespace

class PosScrollBarTest : public QObject
{
    Q_OBJECT

private slots:
    // The bar shows what the style draws for a scroll bar, pixel for pixel, from its first picture
    // and from the one it keeps, in both directions and both themes.
    void drawsWhatTheStyleDraws_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<VmBrightness>("brightness");
        QTest::addColumn<Qt::Orientation>("orientation");
        for (const char* code : {"ar", "fr"}) {
            for (const VmBrightness brightness : {VmBrightness::light, VmBrightness::dark}) {
                for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
                    QTest::addRow("%s-%s-%s", code, brightness == VmBrightness::light ? "light" : "dark",
                                  orientation == Qt::Vertical ? "vertical" : "horizontal")
                        << QString::fromLatin1(code) << brightness << orientation;
                }
            }
        }
    }
    void drawsWhatTheStyleDraws()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        QFETCH(Qt::Orientation, orientation);
        ThemedScreen screen(code, brightness);
        PosScrollBar ours(orientation);
        QScrollBar plain(orientation);
        setUp(ours);
        setUp(plain);
        const QImage expected = plain.grab().toImage();
        QCOMPARE(ours.grab().toImage(), expected);
        QCOMPARE(ours.grab().toImage(), expected);
        ours.setValue(300);
        plain.setValue(300);
        QCOMPARE(ours.grab().toImage(), plain.grab().toImage());
    }

    // Each look of the bar is drawn by the style once and then copied: repainting an unchanged bar,
    // or one come back to an earlier position, draws nothing anew; a new position or size does.
    void theStyleDrawsEachLookOnce()
    {
        ThemedScreen screen;
        CountingStyle style;
        PosScrollBar bar(Qt::Vertical);
        bar.setStyle(&style);
        setUp(bar);
        bar.grab();
        bar.grab();
        QCOMPARE(style.drawn, 1);
        bar.setValue(200);
        bar.grab();
        QCOMPARE(style.drawn, 2);
        bar.setValue(120);
        bar.grab();
        QCOMPARE(style.drawn, 2);
        bar.resize(14, 280);
        bar.grab();
        QCOMPARE(style.drawn, 3);
        // With nothing to scroll the bar is an empty gutter.
        bar.setRange(0, 0);
        bar.grab();
        QCOMPARE(style.drawn, 3);
    }
};

QTEST_MAIN(PosScrollBarTest)
#include "pos_scroll_bar_test.moc"
