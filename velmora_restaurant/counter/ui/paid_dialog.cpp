/*
 * Shows that an order is paid, with its number, the change to hand back and a button for the
 * receipt. The constructor takes the title out of the frame that the base class built, puts it in
 * a row behind an icon, and adds its own lines to the content. showPaidDialog() creates the
 * dialog, waits until it ends and then deletes it, while printing goes through the caller's
 * callback.
 */
#include "velmora_restaurant/counter/ui/paid_dialog.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_language.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr int kIconSize = 28;
} // namespace

PaidDialog::PaidDialog(QWidget* context, const PosOrder& order, qint64 changeMinor, std::function<void()> printReceipt,
                       const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"paid_full"), QString(),
                     PosStrings(languageCode)(u"new_order"), QStringLiteral("paid"),
                     {.contentWidth = kWidth, .confirmAccepts = true})
{
    const PosStrings strings(languageCode);
    const VmColors& colors = vm(this);

    // The check mark goes before the title, on its line.
    auto* title = box()->findChild<QLabel*>(QStringLiteral("paid-title"));
    // The title is found by its object name and the layout by its type. If either lookup gives
    // null, the block below is skipped and the title stays as the frame placed it.
    auto* outer = qobject_cast<QVBoxLayout*>(box()->layout());
    if (title && outer) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The row must go in while the title is still in the layout: once it is removed, indexOf()
        // gives -1 and the row would land at the end. With the title at index 0, the row takes 0
        // and the title moves to 1 before it is taken out.
        outer->insertLayout(outer->indexOf(title), row);
        outer->removeWidget(title);
        auto* icon = new QLabel(box());
        icon->setObjectName(QString::fromLatin1(iconKey));
        icon->setPixmap(Icons::pixmap(IconName::checkCircle, colors.success, kIconSize, devicePixelRatioF()));
        row->addWidget(icon);
        row->addWidget(title, 1);
    }

    auto* number = WidgetStyle::label(box(), orderKey);
    number->setText(strings(u"order_n", {{QStringLiteral("n"), QString::number(order.number)}}));
    WidgetStyle::setTextStyle(number, colors.text, languageCode, VmTextRole::titleLarge);
    content()->addWidget(number);
    // With exact payment changeMinor is 0 and the line is left out.
    if (changeMinor > 0) {
        auto* change = WidgetStyle::label(box(), changeKey);
        change->setText(strings(u"change_due", {{QStringLiteral("a"), money(languageCode, changeMinor)}}));
        WidgetStyle::setTextStyle(change, colors.text, languageCode, VmTextRole::titleMedium, true);
        content()->addWidget(change);
    }

    QPushButton* print = frame().addLeadingAction(QString::fromLatin1(printKey), strings(u"print_receipt"));
    // The handler owns the callback, so each click can call it again. Calling an empty
    // std::function throws, hence the check.
    connect(print, &QPushButton::clicked, this, [printReceipt = std::move(printReceipt)] {
        if (printReceipt)
            printReceipt();
    });
}

QCoro::Task<> showPaidDialog(QWidget* context, PosOrder order, qint64 changeMinor, std::function<void()> printReceipt,
                             QString languageCode)
{
    // An empty code means the counter's own interface language.
    if (languageCode.isEmpty())
        languageCode = posInterfaceLanguage();
    // The dialog may be destroyed while it is shown, for instance along with its parent; the
    // QPointer is then null and deleteLater() is skipped.
    QPointer<PaidDialog> dialog = new PaidDialog(context, order, changeMinor, std::move(printReceipt), languageCode);
    auto shown = runDialog(dialog.data());
    co_await std::move(shown);
    if (dialog)
        dialog->deleteLater();
}

} // namespace velmora
