/*
 * Shows a dialog with one label per shortcut text and waits until it closes. The lines are only
 * described here, not bound to keys, so changing a shortcut elsewhere does not change what this
 * list says.
 */
#include "velmora_restaurant/counter/ui/shortcuts_help.h"

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

QCoro::Task<> showShortcutsHelp(QWidget* context, QString language)
{
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("pos-shortcuts"));
    // The dialog deletes itself when it closes, so nothing is freed after the await and the
    // pointer must not be used there unchecked.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const PosStrings strings(language);
    const DialogFrame frame = DialogFrame::build(dialog, strings.languageCode(), strings(u"sc_title"), QString(),
                                                 strings(u"sc_close"), QStringLiteral("pos-shortcuts"));
    // The order here is the order on screen. A further line needs only its string key added.
    for (const char16_t* key : {u"sc_search", u"sc_send", u"sc_pay", u"sc_hold", u"sc_discount", u"sc_clear"}) {
        QLabel* line = WidgetStyle::label(dialog, "pos-shortcut-line");
        line->setText(strings(key));
        WidgetStyle::setTextStyle(line, vm(dialog).text, strings.languageCode(), VmTextRole::bodyLarge);
        frame.content->addWidget(line);
    }
    auto running = runDialog(dialog);
    co_await std::move(running);
}

} // namespace velmora
