/*
 * Keeps the discount being typed in m_input and redraws the dialog from it. The chips and the
 * fields write into m_input, and showInput() sets the checked chip, the limit text, the warning
 * and the error from it and from m_limits. Confirming asks m_input for a draft, and the dialog
 * closes only when there is one. The result travels through m_answer, which has to be set before
 * accept() because askDiscount() reads it once the dialog has run.
 */
#include "velmora_restaurant/counter/ui/discount_dialog.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A chip that were auto-default could take the Enter pressed in one of the fields.
QPushButton* kindButton(const QString& key, const QString& text, QWidget* parent)
{
    auto* button = new VmChipButton(WidgetStyle::literal(text), parent);
    button->setObjectName(key);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* smallText(QWidget* parent, const char* key, const QString& language, const QColor& color, bool bold = false)
{
    QLabel* label = WidgetStyle::label(parent, key);
    WidgetStyle::setTextStyle(label, color, language, VmTextRole::bodySmall, bold);
    return label;
}

} // namespace

// The base is built before m_strings, so its texts need PosStrings objects of their own.
// `confirmAccepts` is off because a refused input must keep the dialog open: submit() decides when
// to accept.
DiscountDialog::DiscountDialog(QWidget* context, const QString& languageCode, std::optional<DiscountDraft> current,
                               qint64 linesTotalMinor, Limits limits)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"discount_title"),
                     PosStrings(languageCode)(u"cancel"), PosStrings(languageCode)(u"confirm"),
                     QStringLiteral("discount"), {.contentWidth = kWidth, .confirmAccepts = false}),
      m_strings{languageCode}, m_input{DiscountInput::from(current)}, m_linesTotalMinor{linesTotalMinor}, m_limits{
                                                                                                              limits}
{
    const VmColors& colors = vm(this);
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(8);
    m_percent = kindButton(QStringLiteral("discount-kind-percent"), m_strings(u"discount_percent"), this);
    m_amount = kindButton(QStringLiteral("discount-kind-amount"), m_strings(u"discount_amount"), this);
    // Listens to clicked, not toggled: showInput() calls setChecked(), which emits toggled and
    // would lead back here.
    connect(m_percent, &QPushButton::clicked, this, [this] { chooseKind(DiscountInput::Kind::percent); });
    connect(m_amount, &QPushButton::clicked, this, [this] { chooseKind(DiscountInput::Kind::amount); });
    kinds->addWidget(m_percent);
    kinds->addWidget(m_amount);
    kinds->addStretch(1);
    content()->addLayout(kinds);

    // The first text is given before the signal is connected, so edited() cannot run while the
    // labels that showInput() writes to are still missing.
    m_value = new QLineEdit(m_input.value, this);
    m_value->setObjectName(QStringLiteral("discount-value"));
    m_value->setLayoutDirection(Qt::LeftToRight);
    m_value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Lets through digits, points and commas in any order, the empty text and "1.,2" included.
    // Whether they make a number is settled in confirm(). The input hint above only suggests a
    // keyboard and blocks nothing.
    m_value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), m_value));
    connect(m_value, &QLineEdit::textChanged, this, &DiscountDialog::edited);
    content()->addWidget(m_value);

    m_reason = new QLineEdit(m_input.reason, this);
    m_reason->setObjectName(QStringLiteral("discount-reason"));
    m_reason->setPlaceholderText(m_strings(u"reason_hint"));
    m_reason->setMaxLength(DiscountInput::kMaxReasonLength);
    connect(m_reason, &QLineEdit::textChanged, this, [this](const QString& text) { m_input.reason = text; });
    content()->addWidget(m_reason);
    m_error = smallText(this, "discount-error", languageCode, colors.error);
    content()->addWidget(m_error);
    m_limit = smallText(this, "discount-limit", languageCode, colors.textMuted);
    content()->addWidget(m_limit);
    m_overLimit = smallText(this, "discount-over-limit", languageCode, colors.warning, true);
    m_overLimit->setText(m_strings(u"discount_over_limit"));
    content()->addWidget(m_overLimit);

    // Removal is offered only where there is a discount to remove. It answers with the marker,
    // since an empty answer already stands for going back, and it accepts without confirming what
    // the fields hold.
    if (current) {
        QPushButton* remove =
            frame().addLeadingAction(QStringLiteral("discount-remove"), m_strings(u"discount_remove"));
        connect(remove, &QPushButton::clicked, this, [this] {
            m_answer = discountRemovalMarker();
            accept();
        });
    }
    connect(confirmButton(), &QPushButton::clicked, this, &DiscountDialog::submit);
    m_value->setFocus();
    showInput();
}

void DiscountDialog::chooseKind(DiscountInput::Kind kind)
{
    if (kind != m_input.kind) {
        // The kind changes before the field is cleared: clear() emits textChanged, and edited()
        // then redraws with the new kind.
        m_input.kind = kind;
        // A percent read as an amount (or the reverse) would be a different discount.
        m_value->clear();
    }
    // Needed even when the kind stays the same, because clicking the checked chip unchecks it and
    // this checks it again. It also covers a field that was already empty, where clear() emits
    // nothing.
    showInput();
}

void DiscountDialog::edited()
{
    m_input.value = m_value->text();
    showInput();
}

// The outcome carries either a draft or the key of an error text. The lines' total goes in as the
// sum the discount is judged against. Being over the cashier's limit is not looked at here: the
// warning alone does not stop the confirmation.
void DiscountDialog::submit()
{
    const DiscountInput::Outcome outcome = m_input.confirm(m_linesTotalMinor);
    if (!outcome.draft) {
        m_errorKey = outcome.errorKey;
        showInput();
        return;
    }
    m_answer = outcome.draft;
    accept();
}

// Needs each label and both chips to exist, so the constructor calls it last.
void DiscountDialog::showInput()
{
    const bool percent = m_input.kind == DiscountInput::Kind::percent;
    m_percent->setChecked(percent);
    m_amount->setChecked(!percent);
    QString limit;
    // With the default limits, 10 and 0, the percent kind names 10 as the limit, while the amount
    // kind says that amounts are off, since 0 is below 1. An amount limit of 1 minor unit or more
    // is written out as money.
    if (percent)
        limit = m_strings(u"discount_needs_manager", {{QStringLiteral("p"), QString::number(m_limits.maxPercent)}});
    else if (m_limits.maxAmountMinor < 1)
        limit = m_strings(u"discount_amount_off");
    else
        limit = m_strings(u"discount_amount_limit",
                          {{QStringLiteral("a"), money(languageCode(), m_limits.maxAmountMinor)}});
    m_limit->setText(limit);
    // Everyone sees the limit text, but this warning needs both a cashier and an input over the
    // limit of its kind.
    m_overLimit->setVisible(m_limits.cashier && m_input.overCashierLimit(m_limits.maxPercent, m_limits.maxAmountMinor));
    m_error->setText(m_errorKey.isEmpty() ? QString() : m_strings(m_errorKey));
    m_error->setVisible(!m_errorKey.isEmpty());
}

QCoro::Task<std::optional<DiscountDraft>> askDiscount(QWidget* context, QString languageCode, bool cashier,
                                                      std::optional<DiscountDraft> current, qint64 linesTotalMinor,
                                                      qint64 maxCashierDiscountAmountMinor,
                                                      qint64 maxCashierDiscountPercent)
{
    // The order differs here: the parameters bring the amount before the percent, and Limits takes
    // the percent first. Both are qint64, so swapping them would still compile.
    const DiscountDialog::Limits limits{cashier, maxCashierDiscountPercent, maxCashierDiscountAmountMinor};
    co_return co_await runPosDialog(new DiscountDialog(context, languageCode, current, linesTotalMinor, limits),
                                    &DiscountDialog::answer);
}

} // namespace velmora
