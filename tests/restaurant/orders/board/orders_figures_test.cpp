// The wide board's figures: the low-stock tile names whole items, those that do not fit counted.
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/orders/ui/orders_figures.h"

#include <QRegularExpression>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class OrdersFiguresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // At the board's narrowest and at a laptop's width, in Arabic and French: the tile shows the
    // first items whole, then "+N" for the rest, never a name cut in the middle; its tip names all.
    void lowStockNamesWholeItems_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("width");
        for (const char* code : {"ar", "fr"}) {
            QTest::addRow("%s-1000", code) << QString::fromLatin1(code) << 1000;
            QTest::addRow("%s-1366", code) << QString::fromLatin1(code) << 1366;
        }
    }
    void lowStockNamesWholeItems()
    {
        QFETCH(QString, code);
        QFETCH(int, width);
        const ThemedScreen themed(code);
        const QStringList names{QString::fromUtf8("بوراك"),      QString::fromUtf8("بقلاوة"),
                                QStringLiteral("Riz"),           QStringLiteral("Chorba"),
                                QStringLiteral("Makroud"),       QStringLiteral("Serviettes"),
                                QString::fromUtf8("زيت الزيتون")};
        QList<LowStockItem> items;
        for (const QString& name : names)
            items.append({name, QStringLiteral("2 kg")});
        OrdersFigures figures;
        figures.resize(width, 100);
        figures.show();
        figures.set(code, std::nullopt, items);
        settleLayouts(&figures);

        const auto* value = figures.findChild<BidiText*>("ind-low-stock");
        QVERIFY(value);
        const QString shown = value->text();
        QVERIFY2(!shown.contains(QChar(0x2026)), qPrintable(shown));
        // Whole names from the first, then the count of the others.
        QString listed = shown;
        int left = 0;
        const QRegularExpression more(QStringLiteral(" \u2066\u200E?\\+(\\d+)\u2069$"));
        if (const QRegularExpressionMatch match = more.match(shown); match.hasMatch()) {
            left = match.captured(1).toInt();
            listed = shown.left(match.capturedStart());
        }
        const QStringList whole = listed.split(listSep(code));
        QVERIFY2(left > 0, qPrintable(shown));
        QCOMPARE(whole.size() + left, names.size());
        QCOMPARE(whole, names.first(whole.size()));
        QVERIFY(QFontMetrics(value->font()).horizontalAdvance(shown) <= value->width());
        QCOMPARE(value->toolTip(), names.join(listSep(code)));
        QVERIFY(saveScreen(&figures, QStringLiteral("orders-figures-%1").arg(QTest::currentDataTag())));
    }
};

QTEST_MAIN(OrdersFiguresTest)
#include "orders_figures_test.moc"
