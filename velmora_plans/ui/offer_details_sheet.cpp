/*
 * Shows the terms of one offer in a bottom sheet and reports whether the user chose it. The text
 * list is computed by a static function that needs no widget, and the constructor turns each entry
 * into a row with a check mark inside the shared dialog frame. The coroutine at the end creates
 * the sheet, waits for it to finish and reduces its result to a bool.
 */
#include "velmora_plans/ui/offer_details_sheet.h"

#include "velmora_foundation/core/text/bidi_isolates.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/l10n/plan_counts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

QStringList OfferDetailsSheet::lines(const OfferCatalog& catalog, const OfferTerm& offer, const OfferStrings& strings)
{
    // A free offer has its own three lines and returns early, so no amount, gift or validity
    // period is mentioned for it.
    if (offer.isFree())
        return {strings.t(u"d_free_pay"), strings.k(QStringLiteral("d_free")), strings.t(u"d_free_locked")};
    // A paid offer yields four lines, or five with a gift, which is inserted between the balance
    // and the validity line.
    QStringList texts{strings.t(u"d_pay", {{QStringLiteral("amount"), strings.money(offer.amountMinor)}}),
                      strings.t(u"d_balance")};
    if (offer.giftMinor > 0) {
        // The gift's months and the payment's months are separate catalog fields, so the two
        // periods can differ; the count goes through the language's own month wording.
        texts << strings.t(u"d_gift", {{QStringLiteral("gift"), strings.money(offer.giftMinor)},
                                       {QStringLiteral("giftMonths"),
                                        plan_counts::months.fill(strings.languageCode(), catalog.giftValidityMonths)},
                                       {QStringLiteral("total"), strings.money(offer.amountMinor + offer.giftMinor)}});
    }
    texts << strings.t(u"d_open", {{QStringLiteral("months"),
                                    plan_counts::months.fill(strings.languageCode(), catalog.paymentValidityMonths)}})
          << strings.t(u"d_noOnline");
    return texts;
}

OfferDetailsSheet::OfferDetailsSheet(const OfferCatalog& catalog, const OfferTerm& offer, const OfferStrings& strings,
                                     const PlanPalette& palette, QWidget* parent)
    : VmBottomSheet(parent)
{
    const QString lang = strings.languageCode();
    setObjectName(sheetKey);
    DialogFrameOptions options;
    // 520 less 48 leaves 472 for the content; change the sheet's width and this follows.
    options.contentWidth = sheetWidth - 48;
    options.confirmKey = QString::fromLatin1(chooseKey);
    // The offer's own colour on the button that chooses it.
    options.confirmKind = "accentPill";
    // No cancelling button: the sheet is dismissed by closing it.
    const DialogFrame frame = DialogFrame::build(this, lang, strings.offerName(offer.code, offer.amountMinor), {},
                                                 strings.t(u"choose"), QStringLiteral("offer-details"), options);
    // The title bar gets the name with its direction marks removed, since it is plain window text
    // and not a label.
    setWindowTitle(withoutMarks(strings.offerName(offer.code, offer.amountMinor)));
    QVBoxLayout* column = frame.content;
    column->setSpacing(12);

    // Only the top plan gets this banner. A gift on another paid offer still appears among the
    // lines below.
    if (offer.code == OfferTerm::plan20000 && offer.giftMinor > 0) {
        column->addWidget(WidgetStyle::bidiText(
            this,
            strings.t(u"giftEquals", {{QStringLiteral("gift"), strings.money(offer.giftMinor)},
                                      {QStringLiteral("total"), strings.money(offer.amountMinor + offer.giftMinor)}}),
            palette.accent, lang, VmTextRole::bodyLarge, true, QString::fromLatin1(giftKey)));
    }
    const QColor checkColor = offer.isFree() ? palette.muted : palette.accent;
    for (const QString& line : lines(catalog, offer, strings)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* check = new QLabel(this);
        check->setPixmap(Icons::icon(IconName::check, checkColor).pixmap(20, 20));
        check->setFixedSize(20, 20);
        // Top alignment keeps the check beside the first line when the text wraps.
        row->addWidget(check, 0, Qt::AlignTop);
        row->addWidget(WidgetStyle::bidiText(this, line, palette.text, lang, VmTextRole::bodyMedium, false,
                                             QString::fromLatin1(lineKey)),
                       1);
        column->addLayout(row);
    }
    column->addStretch(1);

    frame.confirm->setCursor(Qt::PointingHandCursor);
    setFixedWidth(sheetWidth);
}

// The offer, catalog, palette and strings are taken by value because the coroutine is suspended
// while the sheet is open, when a caller's references could already be gone. The widget pointer is
// used only before the wait.
QCoro::Task<bool> showOfferDetails(QWidget* from, OfferCatalog catalog, PlanPalette palette, OfferTerm offer,
                                   OfferStrings strings)
{
    QPointer<OfferDetailsSheet> sheet = new OfferDetailsSheet(catalog, offer, strings, palette, from->window());
    // Closing deletes the sheet, so the outcome is taken from the awaited result and the sheet
    // isn't touched afterwards.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto running = runDialog(sheet);
    const int result = co_await std::move(running);
    co_return result == QDialog::Accepted;
}

} // namespace velmora
