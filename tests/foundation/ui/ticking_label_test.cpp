// A countdown's label keeps its size while only its digits change, so a tick does not lay the window
// out again; a new shape of text (another length) sizes it anew.
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/ticking_label.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

using namespace velmora;

class TickingLabelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's typefaces, whose digits are not all of one width.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void digitsLeaveTheSizeAlone()
    {
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* label = new TickingLabel(&row);
        layout->addWidget(label);
        layout->addStretch();
        // As a preparation timer shows its time.
        WidgetStyle::setRole(label, QStringLiteral("en"), VmTextRole::titleLarge, 800);
        row.resize(400, 60);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));

        const auto show = [label](const QString& text) {
            label->setText(text);
            QApplication::processEvents();
            return label->geometry();
        };
        // From its first text on, every time of that shape takes the room of the first: a pixel
        // that one text rounds to more than another would move the card at some later tick.
        const QRect placed = show(QStringLiteral("11:11"));
        for (int seconds = 0; seconds < 60 * 60; seconds += 7) {
            const QString text = QStringLiteral("%1:%2")
                                     .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                                     .arg(seconds % 60, 2, 10, QLatin1Char('0'));
            QCOMPARE(show(text), placed);
        }

        // The same text in a larger font is measured anew, as is a longer text.
        const QRect before = show(QStringLiteral("11:11"));
        WidgetStyle::setRole(label, QStringLiteral("en"), VmTextRole::displayMedium, 800);
        QTRY_VERIFY(label->geometry().width() > before.width());
        const int larger = label->geometry().width();
        QVERIFY(show(QStringLiteral("1:11:11")).width() > larger);
    }
};

QTEST_MAIN(TickingLabelTest)
#include "ticking_label_test.moc"
