#include "velmora_foundation/ui/icons/icons.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

using namespace velmora;

namespace {

// How many pixels of two pictures of one size differ clearly in their ink.
int differingPixels(const QImage& one, const QImage& other)
{
    int differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            differing += qAbs(qAlpha(one.pixel(x, y)) - qAlpha(other.pixel(x, y))) > 96 ? 1 : 0;
    }
    return differing;
}

// Whether a pixel of the picture carries the colour.
bool holds(const QImage& picture, QColor color)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() > 200 && pixel.red() == color.red() && pixel.green() == color.green() &&
                pixel.blue() == color.blue())
                return true;
        }
    }
    return false;
}

} // namespace

class IconsTest : public QObject
{
    Q_OBJECT

private slots:
    // An arrow along the line turns with it right to left; a mark without a direction stays.
    void directionalIconsTurnRightToLeft_data()
    {
        QTest::addColumn<IconName>("name");
        QTest::addColumn<bool>("turns");
        QTest::newRow("reply") << IconName::reply << true;
        QTest::newRow("back") << IconName::back << true;
        QTest::newRow("backspace") << IconName::backspace << false;
        QTest::newRow("hidden code") << IconName::eyeOff << false;
    }
    void directionalIconsTurnRightToLeft()
    {
        QFETCH(IconName, name);
        QFETCH(bool, turns);
        const QImage leftToRight = Icons::pixmap(name, Qt::black, 48, 1.0, Qt::LeftToRight).toImage();
        const QImage rightToLeft = Icons::pixmap(name, Qt::black, 48, 1.0, Qt::RightToLeft).toImage();
        const QImage mirrored = leftToRight.mirrored(true, false);
        QVERIFY(differingPixels(leftToRight, mirrored) > 20);
        QCOMPARE(differingPixels(rightToLeft, mirrored) < 10, turns);
        QCOMPARE(differingPixels(rightToLeft, leftToRight) < 10, !turns);
    }

    // A glyph on a button is drawn at the size shown, in its colour, on a disabled button too.
    void aGlyphIconKeepsItsColour()
    {
        const QIcon icon = Icons::glyphIcon(u"content_copy", true, QColor(200, 0, 0));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QPixmap shown = icon.pixmap(QSize(20, 20), mode);
            QCOMPARE(shown.size(), QSize(20, 20));
            QVERIFY(holds(shown.toImage(), QColor(200, 0, 0)));
        }
    }
};

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
