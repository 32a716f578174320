#include "tests/support/figure_sign_side.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace velmora;

namespace {
const QString kPhone = QStringLiteral("0555 12 34 56");
const QString kCode = QStringLiteral("A7-42");
constexpr qint64 kAmount = 1500050; // 15 000,50

// A sentence with an amount, a phone number and a code, in that reading order.
QString sentence(const QString& language)
{
    if (language == u"ar")
        return "دفعت " + money(language, kAmount) + " من الهاتف " + ltrPart(kPhone) + " بالرمز " + ltrPart(kCode) + ".";
    return "You paid " + money(language, kAmount) + " from " + ltrPart(kPhone) + " with code " + ltrPart(kCode) + ".";
}

QPalette plainPalette(bool dark)
{
    QPalette palette;
    const QColor background = dark ? QColor(0x12, 0x16, 0x1c) : QColor(Qt::white);
    const QColor text = dark ? QColor(0xe8, 0xea, 0xee) : QColor(0x1a, 0x1a, 0x1a);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// A window holding one BidiText, the way a screen would place it.
struct Screen
{
    QWidget window;
    BidiText* view{nullptr};

    Screen(const QString& text, Qt::LayoutDirection direction, bool dark = false, int width = 760)
    {
        window.setLayoutDirection(direction);
        window.setPalette(plainPalette(dark));
        window.setAutoFillBackground(true);
        QFont font = window.font();
        font.setPixelSize(20);
        window.setFont(font);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        view = new BidiText(text, &window);
        view->setObjectName(QStringLiteral("bidi-text"));
        layout->addWidget(view);
        layout->addStretch();
        window.resize(width, 120);
    }

    QImage render()
    {
        window.show();
        window.layout()->activate();
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QRectF inWindow(const QRectF& rect) const { return rect.translated(view->pos()); }
};

// The ink of `text` drawn left to right at the fractional position `at` inside an image of `size`.
QImage reference(const QString& text, const QFont& font, const QPalette& palette, QSize size, QPointF at)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.setPen(palette.color(QPalette::WindowText));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    layout.draw(&painter, at);
    return image;
}

qint64 difference(const QImage& a, const QImage& b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

} // namespace

class BidiTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // signedFigure() is how a signed figure goes into a sentence: in a wrapping label of an Arabic
    // line as of a French one, the sign is drawn left of the digits and the digits in their order,
    // with the words before or after it, a loss or a gain, grouped or with cents.
    void aSignedFigureReadsAsANumberInASentence_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("rightToLeft");
        const QString unit = QString(kUnitJoin) + QString::fromUtf8("دج");
        const QString prefix = QString::fromUtf8("السابقة ") + money(u"ar", 2035000) + QString::fromUtf8(" · الفرق ");
        QTest::newRow("ar loss grouped") << prefix << qint64(-2555000) << formatDinarAmount(-2555000) << unit << true;
        QTest::newRow("ar gain cents") << prefix << qint64(13709) << formatDinarAmount(13709) << unit << true;
        QTest::newRow("ar count") << QString::fromUtf8("السابقة 182 · الفرق ") << qint64(-14) << QString("-14")
                                  << QString() << true;
        QTest::newRow("ar count first") << QString() << qint64(3) << QString("3") << QString::fromUtf8(" تذاكر أخرى")
                                        << true;
        QTest::newRow("fr loss") << QString("Précédente 20 350 DA · écart ") << qint64(-1686300)
                                 << formatDinarAmount(-1686300) << QString(kUnitJoin) + "DA" << false;
        QTest::newRow("fr count first") << QString() << qint64(3) << QString("3") << QString(" autres tickets")
                                        << false;
    }
    void aSignedFigureReadsAsANumberInASentence()
    {
        QFETCH(QString, before);
        QFETCH(qint64, value);
        QFETCH(QString, figures);
        QFETCH(QString, after);
        QFETCH(bool, rightToLeft);
        QLabel label(before + signedFigure(value, figures) + after);
        label.setWordWrap(true);
        label.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        label.resize(420, 40);
        const qsizetype sign = label.text().indexOf(QRegularExpression(QStringLiteral("[-+]")));
        QVERIFY(sign >= 0);
        QVERIFY2(test::signDrawnBeforeDigits(&label, sign), qPrintable(withoutMarks(label.text())));
    }

    void piecesSitInReadingOrderOnOneLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("ar light") << "ar" << false;
        QTest::newRow("ar dark") << "ar" << true;
        QTest::newRow("en light") << "en" << false;
        QTest::newRow("en dark") << "en" << true;
    }
    void piecesSitInReadingOrderOnOneLine()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        const bool rtl = language == u"ar";
        Screen screen(sentence(language), rtl ? Qt::RightToLeft : Qt::LeftToRight, dark);
        const QImage image = screen.render();
        QVERIFY(
            velmora::test::saveScreen(image, QStringLiteral("bidi_text_%1_%2").arg(language, dark ? "dark" : "light")));

        const QList<QRectF> pieces = screen.view->ltrRunRects();
        QCOMPARE(pieces.size(), 3); // amount, phone, code
        const QRectF amount = pieces[0], phone = pieces[1], code = pieces[2];
        // One line, every piece on it (the amount holds its unit, whose script may stand taller).
        QVERIFY(screen.view->height() < QFontMetrics(screen.view->font()).height() * 2);
        QVERIFY(amount.center().y() > phone.top() && amount.center().y() < phone.bottom());
        QCOMPARE(phone.top(), code.top());
        // The reading order runs right to left in Arabic, left to right in English.
        if (rtl) {
            QVERIFY(amount.left() >= phone.right());
            QVERIFY(phone.left() >= code.right());
            // The sentence starts at the right edge.
            QVERIFY(amount.right() < screen.view->width() && amount.right() > screen.view->width() / 2);
        } else {
            QVERIFY(amount.right() <= phone.left());
            QVERIFY(phone.right() <= code.left());
            QVERIFY(amount.left() < screen.view->width() / 2);
        }
    }

    // Inside a piece the characters run left to right, as written: "0555 12 34 56", not the
    // "56 34 12 0555" that an Arabic paragraph makes of numbers separated by spaces; "+213555123456"
    // at the end of a sentence (where the code was sent), not "213555123456+".
    void phoneNumberKeepsItsOrderInsideArabic_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("piece");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("misread");
        QTest::newRow("local, mid-sentence") << sentence(QStringLiteral("ar")) << 1 << kPhone << "56 34 12 0555";
        QTest::newRow("international, at the end")
            << QStringLiteral("أُرسل الرمز إلى ") + ltrPart(u"+213555123456") << 0 << "+213555123456"
            << "213555123456+";
    }
    void phoneNumberKeepsItsOrderInsideArabic()
    {
        QFETCH(QString, text);
        QFETCH(int, piece);
        QFETCH(QString, written);
        QFETCH(QString, misread);
        Screen screen(text, Qt::RightToLeft);
        const QImage image = screen.render();
        const QRectF phone = screen.inWindow(screen.view->ltrRunRects().at(piece));
        const QRect crop = phone.toAlignedRect();
        const QImage drawn = image.copy(crop);
        const QPointF at = phone.topLeft() - QPointF(crop.topLeft());
        const QFont font = screen.view->font();
        const QPalette palette = screen.window.palette();
        const qint64 asWritten = difference(drawn, reference(written, font, palette, crop.size(), at));
        const qint64 reversed = difference(drawn, reference(misread, font, palette, crop.size(), at));
        QVERIFY2(asWritten * 20 < reversed, qPrintable(QString("%1 vs %2").arg(asWritten).arg(reversed)));
    }

    // In Arabic an amount reads figures first, its sign before them, then the unit, as a label would
    // show it: the unit to the left of "-90", never "90-" nor the unit read first.
    void anAmountReadsFiguresThenUnitInArabic_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::newRow("20 000") << qint64(2000000);
        QTest::newRow("-90") << qint64(-9000);
    }
    void anAmountReadsFiguresThenUnitInArabic()
    {
        QFETCH(qint64, amount);
        Screen screen(money(u"ar", amount), Qt::RightToLeft);
        const QImage image = screen.render();
        const QList<QRectF> pieces = screen.view->ltrRunRects();
        QCOMPARE(pieces.size(), 1);
        const QRectF piece = screen.inWindow(pieces.first());
        const QRect crop = piece.toAlignedRect();
        const QImage drawn = image.copy(crop);
        const QPointF at = piece.topLeft() - QPointF(crop.topLeft());
        const QFont font = screen.view->font();
        const QPalette palette = screen.window.palette();
        const QString figures = formatDinarAmount(amount);
        const QString unit = currencyUnit(u"ar");
        // Drawn left to right: the unit, the space, then the figures kept in their order.
        const qint64 figuresFirst =
            difference(drawn, reference(unit + kUnitJoin + ltrIsolate(figures), font, palette, crop.size(), at));
        // What an Arabic run makes of them: the figures to the unit's left, a minus after them.
        const qint64 unitFirst =
            difference(drawn, reference(unit + kUnitJoin + figures, font, palette, crop.size(), at));
        QVERIFY2(figuresFirst * 20 < unitFirst, qPrintable(QString("%1 vs %2").arg(figuresFirst).arg(unitFirst)));
    }

    // A plain label lays the isolate out with the toolkit's own text layout, which placed a leading
    // sign by the paragraph's direction: "-90" read "90-" in Arabic, "#12" read "12#".
    void aLeadingSignStaysBeforeItsFiguresInAnArabicLabel_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("after");
        QTest::newRow("negative amount") << formatDinarAmount(-9000) << QStringLiteral(" دج");
        QTest::newRow("plus") << QStringLiteral("+3") << QStringLiteral(" دج");
        QTest::newRow("order number") << QStringLiteral("#12") << QStringLiteral(" دج");
        QTest::newRow("bracket") << QStringLiteral("(5)") << QStringLiteral(" دج");
        QTest::newRow("negative at the end") << QStringLiteral("-27") << QString();
        QTest::newRow("after a dot") << QStringLiteral("-27") << QStringLiteral(" · ب");
    }
    void aLeadingSignStaysBeforeItsFiguresInAnArabicLabel()
    {
        QFETCH(QString, piece);
        QFETCH(QString, after);
        const QString text =
            QStringLiteral("السابقة ") + ltrIsolate(u"152") + QStringLiteral(" · الفرق ") + ltrIsolate(piece) + after;
        QTextLayout layout(text, QFont());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(600);
        layout.endLayout();
        const int sign = text.indexOf(piece.front());
        const int figure = sign + 1;
        // Left to right inside the piece: the sign's leading edge lies left of the first figure's.
        QVERIFY2(line.cursorToX(sign) < line.cursorToX(figure),
                 qPrintable(QString("%1 vs %2").arg(line.cursorToX(sign)).arg(line.cursorToX(figure))));
    }

    // A piece shares the baseline of the text around it, also when that text is drawn in a fallback
    // font (Arabic) with other metrics, and a line holding pieces is one line of the font tall.
    void piecesSitOnTheBaseline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rtl");
        // The plain text holds only glyphs that rest on the baseline: digits, Latin letters, alef.
        QTest::newRow("en") << "Mo 3 " + ltrPart(u"0555 12") + " 3 two" << false;
        QTest::newRow("ar") << "ا 3 " + ltrPart(u"0555 12") + " 3 ا" << true;
        QTest::newRow("ar piece alone") << ltrPart(u"0555 12") << true;
    }
    void piecesSitOnTheBaseline()
    {
        QFETCH(QString, text);
        QFETCH(bool, rtl);
        Screen screen(text, rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const QImage image = screen.render();
        const QRectF piece = screen.inWindow(screen.view->ltrRunRects().value(0));
        QVERIFY(!piece.isEmpty());
        const QRect area = screen.view->geometry();
        const QColor background = screen.window.palette().color(QPalette::Window);
        int pieceInk = -1, plainInk = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (QColor(image.pixel(x, y)) == background)
                    continue;
                (piece.contains(QPointF(x + 0.5, piece.center().y())) ? pieceInk : plainInk) = y;
            }
        }
        QVERIFY(pieceInk > 0);
        if (plainInk > 0)
            QVERIFY2(qAbs(pieceInk - plainInk) <= 1, qPrintable(QString("%1 vs %2").arg(pieceInk).arg(plainInk)));
        // One line of the font at most: a piece never makes its line taller than the font needs.
        QVERIFY(screen.view->height() <= std::ceil(QFontMetricsF(screen.view->font()).height()));
        // The piece's box lies inside the widget, descent included, also when it is alone on its line
        // (the fallback Arabic font's shorter descent may leave less than a pixel outside).
        QVERIFY2(
            piece.bottom() <= area.y() + area.height() + 1 && piece.top() >= area.top(),
            qPrintable(
                QString("%1..%2 in %3..%4").arg(piece.top()).arg(piece.bottom()).arg(area.top()).arg(area.bottom())));
    }

    void narrowWidthWrapsBetweenPiecesNeverInside()
    {
        Screen screen(sentence(QStringLiteral("ar")), Qt::RightToLeft, false, 240);
        QVERIFY(velmora::test::saveScreen(screen.render(), QStringLiteral("bidi_text_ar_wrapped")));
        const QList<QRectF> pieces = screen.view->ltrRunRects();
        QCOMPARE(pieces.size(), 3);
        QVERIFY(screen.view->height() > QFontMetrics(screen.view->font()).height() * 2);
        // The phone number stays one piece of its full width.
        const QFontMetricsF metrics(screen.view->font());
        QVERIFY(qAbs(pieces[1].width() - metrics.horizontalAdvance(kPhone)) < 1.0);
        QVERIFY(pieces[2].top() > pieces[0].top());
    }

    // However narrow the line, an amount keeps its unit beside its figures ("40 000" alone at the
    // end of one line and "دج" on the next misreads the amount): in a plain word-wrapped label's
    // layout and in a marked sentence alike. Widths run from the width of the amount and its unit
    // to that of the whole sentence.
    void amountKeepsItsUnitOnItsLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void amountKeepsItsUnitOnItsLine()
    {
        QFETCH(QString, language);
        const bool rtl = language == u"ar";
        const QString amount = money(language, 4000000);
        const QString text =
            (rtl ? QStringLiteral("المبلغ المتبقي للدفع نقداً ") : QStringLiteral("Reste à payer en espèces ")) + amount;
        const qsizetype unitAt = text.size() - currencyUnit(language).size();
        QFont font;
        font.setPixelSize(20);
        const QFontMetricsF metrics(font);
        const int least = qCeil(metrics.horizontalAdvance(amount)) + 8;
        const int whole = qCeil(metrics.horizontalAdvance(text)) + 8;

        for (int width = least; width < whole; width += 2) {
            QTextLayout layout(text, font);
            QTextOption option;
            option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            for (int i = 1; i < layout.lineCount(); ++i)
                QVERIFY2(layout.lineAt(i).textStart() != unitAt, qPrintable(QString::number(width)));
        }

        Screen screen(text, rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const qreal lineHeight = QFontMetricsF(screen.view->font()).height();
        bool wrapped = false;
        for (int width = least + 32; width < whole + 32; width += 6) {
            screen.window.resize(width, 120);
            screen.render();
            const QList<QRectF> pieces = screen.view->ltrRunRects();
            QCOMPARE(pieces.size(), 1);
            wrapped = wrapped || screen.view->height() > lineHeight * 1.5;
            // The unit comes last: the figures sit on the last line with it.
            QVERIFY2(screen.view->height() - pieces[0].bottom() < lineHeight / 2, qPrintable(QString::number(width)));
        }
        QVERIFY(wrapped);
    }

    void textWithoutPiecesIsShownUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("only empty pairs") << QString("a\u2066\u2069b");
        QTest::newRow("first strong isolate") << QString("\u2068Pizza\u2069 × 2");
    }
    void textWithoutPiecesIsShownUnchanged()
    {
        QFETCH(QString, text);
        Screen screen(text, Qt::RightToLeft);
        screen.render();
        QVERIFY(screen.view->ltrRunRects().isEmpty());
        QCOMPARE(screen.view->accessibleName(), text);
        QCOMPARE(screen.view->text(), text);
    }

    void screenReadersGetTheTextWithoutMarks()
    {
        BidiText view(sentence(QStringLiteral("en")));
        QCOMPARE(view.accessibleName(), QString("You paid 15\u202F000,50\u00A0DA from 0555 12 34 56 with code A7-42."));
    }

    // A layout pass asks the same widths again and again: each is laid out once, until the text or
    // the font changes; painting lays the text out at the widget's width again.
    void heightsAreLaidOutOncePerWidth()
    {
        Screen screen(sentence(QStringLiteral("ar")), Qt::RightToLeft, false, 240);
        BidiText& view = *screen.view;
        auto* document = view.findChild<QTextDocument*>();
        QVERIFY(document);
        const int narrow = view.heightForWidth(240);
        const int wide = view.heightForWidth(2000);
        QVERIFY(narrow > wide);
        QCOMPARE(document->textWidth(), 2000.0);
        QCOMPARE(view.heightForWidth(240), narrow);
        QCOMPARE(document->textWidth(), 2000.0);
        QCOMPARE(view.sizeHint(), view.sizeHint());

        // Painting lays the text out at the widget's own width again.
        screen.render();
        QCOMPARE(document->textWidth(), qreal(view.width()));
        QCOMPARE(view.ltrRunRects().size(), 3);

        view.setText(sentence(QStringLiteral("ar")) + QStringLiteral(" ") + sentence(QStringLiteral("ar")));
        QVERIFY(view.heightForWidth(240) > narrow);
        const int longer = view.heightForWidth(240);
        QFont bigger = view.font();
        bigger.setPixelSize(bigger.pixelSize() * 2);
        view.setFont(bigger);
        QVERIFY(view.heightForWidth(240) > longer);
    }

    // A view whose text, font and direction arrive one after the other while it is set up makes its
    // document once, when it is first measured, and with the last of each.
    void setUpInStepsIsMadeOnceWithTheLastOfEach()
    {
        BidiText view(QStringLiteral("first"));
        auto* document = view.findChild<QTextDocument*>();
        QVERIFY(document);
        QSignalSpy made(document, &QTextDocument::contentsChanged);
        view.setText(sentence(QStringLiteral("ar")));
        QFont bigger = view.font();
        bigger.setPixelSize(31);
        view.setFont(bigger);
        view.setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(made.count(), 0);
        QCOMPARE(view.accessibleName(), BidiText(view.text()).accessibleName());

        QVERIFY(view.sizeHint().height() >= 31);
        const int builds = made.count();
        QVERIFY(builds > 0);
        QCOMPARE(document->defaultFont().pixelSize(), 31);
        QCOMPARE(document->defaultTextOption().textDirection(), Qt::RightToLeft);
        QVERIFY(document->toPlainText().startsWith(QStringLiteral("دفعت ")));
        view.heightForWidth(200);
        QCOMPARE(made.count(), builds);
    }

    void followsTextAndDirectionChanges()
    {
        Screen screen(sentence(QStringLiteral("en")), Qt::LeftToRight);
        screen.render();
        const QList<QRectF> ltr = screen.view->ltrRunRects();
        screen.window.setLayoutDirection(Qt::RightToLeft);
        screen.render();
        const QList<QRectF> rtl = screen.view->ltrRunRects();
        QCOMPARE(rtl.size(), 3);
        // In a right-to-left paragraph the first piece moves to the right of the last one.
        QVERIFY(ltr[0].left() < ltr[2].left());
        QVERIFY(rtl[0].left() > rtl[2].left());

        screen.view->setText(QStringLiteral("Code ") + ltrPart(kCode));
        screen.render();
        QCOMPARE(screen.view->ltrRunRects().size(), 1);
        QCOMPARE(screen.view->accessibleName(), QStringLiteral("Code A7-42"));
    }
};

QTEST_MAIN(BidiTextTest)
#include "bidi_text_test.moc"
