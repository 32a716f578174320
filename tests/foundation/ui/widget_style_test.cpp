#include "tests/support/drain_events.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace velmora;

namespace {
const QColor kWidgetStyleBlue{0x10, 0x20, 0xd0};
const QColor kWidgetStyleRed{0xd0, 0x20, 0x20};
} // namespace

class WidgetStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void cleanup() { qApp->setStyleSheet({}); }

    // The application's style sheet gives every widget its own font and colour back whenever it
    // polishes it again; a kept font and colour come back after it, plain ones do not.
    void keptFontAndColourOutliveTheStyleSheet()
    {
        QWidget window;
        auto* kept = new QLabel("kept", &window);
        auto* plain = new QLabel("plain", &window);
        WidgetStyle::keepFont(kept, u"fr", 22, 800);
        WidgetStyle::keepTextColor(kept, kWidgetStyleBlue);
        WidgetStyle::setTextColor(plain, kWidgetStyleBlue);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        qApp->setStyleSheet(QStringLiteral("QLabel { color: #d02020; font-size: 9px; }"));
        QTRY_COMPARE(plain->palette().color(QPalette::WindowText), kWidgetStyleRed);
        QCOMPARE(kept->palette().color(QPalette::WindowText), kWidgetStyleBlue);
        QCOMPARE(kept->palette().color(QPalette::Disabled, QPalette::WindowText), kWidgetStyleBlue);
        QCOMPARE(kept->font(), WidgetStyle::sizedFont(u"fr", 22, 800));
    }

    // The same style sheet given again leaves the widget alone: set on every rebuild of a screen,
    // it would otherwise repaint the widget each time. A different one applies at once.
    void sameStyleSheetDoesNotRepaint()
    {
        QLabel label("l");
        WidgetStyle::setStyleSheet(&label, QStringLiteral("color: #1020d0;"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        int paints = 0;
        struct PaintCounter : QObject
        {
            int& paints;
            explicit PaintCounter(int& count) : paints(count) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter(paints);
        label.installEventFilter(&counter);
        WidgetStyle::setStyleSheet(&label, QStringLiteral("color: #1020d0;"));
        // A repaint asked for would run with the events it posted.
        drainPostedEvents();
        QCOMPARE(paints, 0);
        WidgetStyle::setStyleSheet(&label, QStringLiteral("color: #d02020;"));
        QCOMPARE(label.palette().color(QPalette::WindowText), kWidgetStyleRed);
        QTRY_VERIFY(paints > 0);
    }

    // A change of variant applies the style sheet's rule of that variant at once; the empty
    // variant is the default.
    void kindRepolishesAtOnce()
    {
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: #1020d0; } QPushButton[vmKind=\"text\"] { color: "
                                           "#d02020; }"));
        QPushButton button("b");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.palette().color(QPalette::ButtonText), kWidgetStyleBlue);
        WidgetStyle::setKind(&button, QStringLiteral("text"));
        QCOMPARE(button.palette().color(QPalette::ButtonText), kWidgetStyleRed);
        WidgetStyle::setKind(&button, {});
        QVERIFY(!button.property("vmKind").isValid());
        QCOMPARE(button.palette().color(QPalette::ButtonText), kWidgetStyleBlue);
    }

    // A button whose icon size is zero asks the icon for a picture of no size: it is empty, and
    // nothing tries to paint on it (Qt would warn of a painter on a null device for each shape).
    void anIconOfNoSizeIsEmptyAndQuiet()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter")));
        QVERIFY(Icons::pixmap(IconName::qrCode, Qt::black, 0, 1.0).isNull());
        QPushButton button;
        button.setIcon(Icons::icon(IconName::qrCode, Qt::black));
        button.setIconSize(QSize(0, 0));
        button.resize(80, 40);
        QVERIFY(!button.grab().isNull());
        QVERIFY(!Icons::pixmap(IconName::qrCode, Qt::black, 16, 1.0).isNull());
    }

    void roleFontTakesTheScriptAndWeight()
    {
        const QFont regular = WidgetStyle::font("en", VmTextRole::bodyMedium);
        const QFont bold = WidgetStyle::font("en", VmTextRole::bodyMedium, 700);
        QCOMPARE(bold.weight(), QFont::Bold);
        QCOMPARE(bold.pixelSize(), regular.pixelSize());
        QVERIFY(WidgetStyle::font("ar", VmTextRole::bodyMedium).families() != regular.families());
        QLabel label;
        WidgetStyle::setRole(&label, "en", VmTextRole::bodyMedium, 700);
        QCOMPARE(label.font(), bold);
    }
};

QTEST_MAIN(WidgetStyleTest)
#include "widget_style_test.moc"
