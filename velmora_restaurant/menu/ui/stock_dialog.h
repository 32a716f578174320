#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/sending_dialog.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;

namespace velmora {

// What the two stock dialogs share: the item as it was when the dialog opened, the controller, the
// language, the frame, a line for typed values that are refused (nothing is sent then) and a line
// for a change the platform refused or could not take. A change that fails leaves the dialog open
// with what was typed; one that succeeds closes it. The confirming button waits while a change runs.
class StockDialog : public SendingDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StockDialog)

public:
    const StockItem& item() const { return m_item; }

protected:
    // `controller` may go before the dialog: the dialog then sends nothing.
    StockDialog(StockItem item, InventoryController& controller, QString language, QWidget* parent);

    // Builds the frame with its title, Cancel and Save (keyed `saveKey`), and the two lines; the
    // subclass adds its fields to `frame().content` before them, then calls finishLayout().
    void buildFrame(const QString& title, const QString& keyPrefix, const QString& saveKey);
    void finishLayout(const QString& invalidText, const QString& invalidKey);
    // A text field for a number, written left to right in every language.
    QLineEdit* numberField(const QString& caption, const QString& text, const QString& key);

    // Shows the refused-input line (it stays for the dialog's life).
    void markInvalid();
    // Enables what waits for a running change; subclasses add their own buttons.
    virtual void follow();

    const DialogFrame& frame() const { return m_frame; }
    const QString& language() const { return m_language; }
    InventoryController* controller() const { return m_controller.data(); }
    bool changing() const;

    // A refused change shows the controller's error under the fields.
    void answered(bool taken) override;

private:
    StockItem m_item;
    QPointer<InventoryController> m_controller;
    QString m_language;
    DialogFrame m_frame;
    QLabel* m_invalid{nullptr};
    QLabel* m_failure{nullptr};
    // This dialog asked for a change that failed: the controller's error is about it.
    bool m_failed{false};
};

} // namespace velmora
