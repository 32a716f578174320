/*
 * Builds the card that tells a restaurant where its offer request stands. The request's status
 * drives everything: it selects the colour shared by the chip and the accessor, the keys of the
 * status and help texts, and which sections appear. The card is filled once in the constructor and
 * keeps only that colour, so a new status needs a new card. Progress is drawn by a helper that
 * compares the request's step index with a fixed list of statuses.
 */
#include "velmora_plans/ui/offer_request_card.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/ui/offer_step_dot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The order matters: positions here are compared with the request's step index, so both must count
// the same steps in the same order. The entries also form text keys and object names, such as
// "st_NEW" and "offer-step-NEW".
const QStringList kSteps{QStringLiteral("NEW"), QStringLiteral("CONTACTED"), QStringLiteral("CHARGED")};

} // namespace

OfferRequestCard::OfferRequestCard(const OfferRequest& request, const OfferStrings& strings, const PlanPalette& palette,
                                   const QColor& errorColor, std::function<void()> onChange, QWidget* parent)
    : PlanFrame(parent)
{
    const QString lang = strings.languageCode();
    const QString& status = request.status;
    const bool charged = status == OfferRequest::statusCharged;
    const bool rejected = status == OfferRequest::statusRejected;
    // A status that is neither charged, rejected nor contacted, such as "NEW", falls through to
    // the muted colour.
    m_color = charged                                   ? palette.success
              : rejected                                ? errorColor
              : status == OfferRequest::statusContacted ? palette.accent
                                                        : palette.muted;
    setObjectName(cardKey);
    setFill(palette.surface);
    setBorder(palette.border, 1);
    setRadius(18);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    // A rejected request still shows this header; only a charged one drops it.
    if (!charged) {
        auto* header = new QHBoxLayout;
        header->setSpacing(10);
        auto* icon = new QLabel(this);
        icon->setPixmap(Icons::icon(IconName::markRead, palette.accent).pixmap(26, 26));
        header->addWidget(icon);
        header->addWidget(
            WidgetStyle::bidiText(this, strings.t(u"sentTitle"), palette.text, lang, VmTextRole::titleLarge, true), 1);
        column->addLayout(header);
        column->addWidget(WidgetStyle::bidiText(this, strings.t(u"sentBody"), palette.text, lang,
                                                VmTextRole::bodyMedium, false, QString::fromLatin1(sentBodyKey)));
    }

    auto* offerRow = new QHBoxLayout;
    offerRow->setSpacing(10);
    offerRow->addWidget(WidgetStyle::bidiText(this,
                                              strings.t(u"yourOffer") + QStringLiteral(": ") +
                                                  strings.offerName(request.offer, request.amountMinor),
                                              palette.text, lang, VmTextRole::titleSmall, true,
                                              QStringLiteral("offer-status-offer")),
                        1);
    auto* chip = new PlanFrame(this);
    // The status is part of the name, for example "offer-status-NEW", so the name tells which
    // state the chip shows.
    chip->setObjectName(QString::fromLatin1(chipPrefix) + status);
    // The transparency is set on a copy, because the chip's text and the accessor need the opaque
    // colour.
    QColor tint = m_color;
    tint.setAlphaF(0.14f);
    chip->setFill(tint);
    chip->setRadius(12);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 4, 10, 4);
    auto* chipText = new QLabel(strings.t(QStringLiteral("st_") + status), chip);
    chipText->setObjectName(QStringLiteral("offer-status-chip-text"));
    WidgetStyle::setTextStyle(chipText, m_color, lang, VmTextRole::labelMedium, true);
    chipRow->addWidget(chipText);
    offerRow->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(offerRow);

    // A rejected request has left the sequence and a free offer has no top-up to wait for, so
    // neither gets the steps.
    if (!rejected && request.offer != OfferTerm::free)
        column->addWidget(progressRow(request, strings, palette));

    // The reason is supplied for every status and is empty when the request has none; whether it
    // shows depends on the text having that placeholder.
    column->addWidget(WidgetStyle::bidiText(
        this,
        strings.t(QStringLiteral("help_") + status,
                  {{QStringLiteral("reason"), request.rejectReason.value_or(QString())}}),
        rejected ? errorColor : palette.muted, lang, VmTextRole::bodyMedium, false, QString::fromLatin1(helpKey)));

    if (!charged) {
        // An open request can be changed, while one that is closed without a charge, such as a
        // rejected one, offers a fresh start.
        auto* change = new VmOutlinedButton(
            WidgetStyle::literal(request.open() ? strings.t(u"changeOffer") : strings.t(u"newRequest")), this);
        change->setObjectName(changeKey);
        change->setCursor(Qt::PointingHandCursor);
        change->setIcon(Icons::icon(IconName::swap, palette.text));
        // The callback is moved into the connection, so the parameter must not be used after this
        // point. The check inside matters because calling an empty std::function throws.
        connect(change, &QPushButton::clicked, this, [onChange = std::move(onChange)] {
            if (onChange)
                onChange();
        });
        column->addWidget(change, 0, Qt::AlignLeading);
    }
}

// Lays out dots and joining lines alternately; the returned widget is a child of the card, which
// owns it.
QWidget* OfferRequestCard::progressRow(const OfferRequest& request, const OfferStrings& strings,
                                       const PlanPalette& palette)
{
    auto* progress = new QWidget(this);
    progress->setObjectName(progressKey);
    auto* row = new QHBoxLayout(progress);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(6);
    // With an index of 1, the first two dots and the line between them are marked as reached,
    // while the second line and the last dot are not.
    const int reached = request.stepIndex();
    for (int i = 0; i < kSteps.size(); ++i) {
        // Line i joins dot i - 1 to dot i, so nothing precedes the first dot and three steps get
        // two lines.
        if (i > 0) {
            // The line runs at the height of the circles' centres.
            auto* holder = new QWidget(progress);
            holder->setFixedHeight(OfferStepDot::diameter);
            auto* holderLayout = new QVBoxLayout(holder);
            // Half the diameter less half of the line's height of 2. If the diameter were 24, the
            // margin would be 11 and the line would cover 11 to 13, centred on 12.
            holderLayout->setContentsMargins(0, OfferStepDot::diameter / 2 - 1, 0, 0);
            auto* line = new QWidget(holder);
            line->setObjectName(QStringLiteral("offer-progress-line-%1").arg(i));
            line->setFixedHeight(2);
            // A plain widget doesn't paint its palette's window colour unless this is on; without
            // it the line would stay invisible.
            line->setAutoFillBackground(true);
            QPalette linePalette = line->palette();
            linePalette.setColor(QPalette::Window, reached >= i ? palette.accent : palette.border);
            line->setPalette(linePalette);
            holderLayout->addWidget(line, 0, Qt::AlignTop);
            // Equal stretch gives both lines the same width. Top alignment keeps them level with
            // the circles even when a step's label makes the row taller.
            row->addWidget(holder, 1, Qt::AlignTop);
        }
        auto* dot = new OfferStepDot(reached >= i, palette, strings.t(QStringLiteral("st_") + kSteps.at(i)), progress);
        dot->setObjectName(QStringLiteral("offer-step-") + kSteps.at(i));
        row->addWidget(dot);
    }
    return progress;
}

} // namespace velmora
