// A cut text measures what it shows now: what it keeps of its measures (its advance, its lines at
// the width it was given) goes with the text, the font or the direction they were taken of.
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/widget_style.h"

#include "tests/support/screens.h"

#include <QTest>
#include <QVBoxLayout>

using namespace velmora;

class ElidedTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void measuresFollowTheText_data()
    {
        QTest::addColumn<int>("maxLines");
        QTest::addRow("one line") << 1;
        QTest::addRow("three lines") << 3;
    }

    void measuresFollowTheText()
    {
        QFETCH(int, maxLines);
        ElidedText text(maxLines);
        text.setText(QStringLiteral("2 × Pizza"));
        text.resize(160, 200);
        const int shortWidth = text.sizeHint().width();
        const int shortMinimum = text.minimumSizeHint().width();
        QVERIFY(!text.isElided());

        // A longer text at the same width: it is cut, and asks for more room.
        const QString longer =
            QStringLiteral("2 × Pizza margherita, 1 × Salade niçoise, 3 × Limonade maison, 1 × Tiramisu, 2 × Café");
        text.setText(longer);
        QVERIFY(text.isElided());
        QVERIFY(text.sizeHint().width() > shortWidth);
        QVERIFY(text.minimumSizeHint().width() >= shortMinimum);
        if (maxLines > 1)
            QVERIFY(text.heightForWidth(160) > text.heightForWidth(2000));

        // The same text in a larger font asks for more room again.
        const int regular = text.sizeHint().width();
        const int regularHeight = text.heightForWidth(160);
        QFont larger = text.font();
        larger.setPixelSize(28);
        text.setFont(larger);
        if (maxLines == 1)
            QVERIFY(text.sizeHint().width() > regular);
        else
            QVERIFY(text.heightForWidth(160) > regularHeight);

        // Back to the short text: nothing of the long one is kept.
        text.setText(QStringLiteral("2 × Pizza"));
        QVERIFY(!text.isElided());
        ElidedText fresh(maxLines);
        fresh.setFont(text.font());
        fresh.setText(text.text());
        fresh.resize(text.size());
        QCOMPARE(text.sizeHint(), fresh.sizeHint());
        QCOMPARE(text.minimumSizeHint(), fresh.minimumSizeHint());
    }

    void anotherScriptKeepsItsLettersWhole_data()
    {
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("width");
        QTest::addRow("one line") << 1 << 400;
        QTest::addRow("two lines, one used") << 2 << 400;
        QTest::addRow("two lines, both used") << 2 << 150;
    }

    // An Arabic item name in a French summary is drawn by a fallback font that reaches further
    // below the line than the French one: its letters stay inside the text's room.
    void anotherScriptKeepsItsLettersWhole()
    {
        QFETCH(int, maxLines);
        QFETCH(int, width);
        QWidget card;
        auto* column = new QVBoxLayout(&card);
        column->setContentsMargins(0, 0, 0, 0);
        auto* text = new ElidedText(maxLines);
        text->setObjectName(QStringLiteral("summary"));
        WidgetStyle::setRole(text, QStringLiteral("fr"), VmTextRole::bodySmall);
        text->setText(QStringLiteral("2\u00D7 Tea  \u00B7  1\u00D7 \u2068\u0628\u064A\u062A\u0632\u0627\u2069  \u00B7  "
                                     "3\u00D7 \u2068\u0634\u0627\u064A\u2069"));
        column->addWidget(text);
        column->addStretch(1);
        card.resize(width, 200);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(cutTexts(&card), QStringList{});
    }
};

QTEST_MAIN(ElidedTextTest)
#include "elided_text_test.moc"
