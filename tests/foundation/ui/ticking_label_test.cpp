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

        const QStringList ticks{QStringLiteral("11:11"), QStringLiteral("00:00"), QStringLiteral("08:48"),
                                QStringLiteral("19:17"), QStringLiteral("47:44")};
        const auto show = [label](const QString& text) {
            label->setText(text);
            QApplication::processEvents();
            return label->geometry();
        };
        // The first ticks may widen it by the pixel one text rounds to more than another.
        for (const QString& text : ticks)
            show(text);
        const QRect placed = label->geometry();
        for (const QString& text : ticks)
            QCOMPARE(show(text), placed);

        label->setText(QStringLiteral("1:11:11"));
        QApplication::processEvents();
        QVERIFY(label->geometry().width() > placed.width());
    }
};

QTEST_MAIN(TickingLabelTest)
#include "ticking_label_test.moc"
