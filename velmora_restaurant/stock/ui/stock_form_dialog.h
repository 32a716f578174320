#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/sending_dialog.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velmora {

class StockController;

// The frame of every stock form: the title, the fields (`body()`) scrolling when the window is too
// short, one error line keyed "stock-form-error" under them and outside their scrolling, then
// Cancel and Save. Save runs the form's save() and waits while any stock
// write runs. The error line shows the form's own error once it set one (it stays for the dialog's
// life), else the controller's error, else nothing. The dialog closes only when a write it sent
// was taken; a refused one leaves it open with everything typed. A reader's burst typed anywhere in
// the form goes to onScan() and is never typed into a field; Enter in a field never saves.
class StockFormDialog : public SendingDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(StockFormDialog)

public:
    static constexpr int contentWidth = 440;
    static constexpr const char* errorKey = "stock-form-error";

    const QString& language() const { return m_language; }
    // A code a barcode reader sent while the focus was anywhere in the form, taken back from the
    // field it fell into: the form's scan action (none by default: the code is only kept out).
    virtual void onScan(const QString& code);
    // Null once the controller is gone; the form then sends nothing.
    StockController* controller() const;

protected:
    // `saveKey` names the Save button, `keyPrefix` the title and Cancel (`keyPrefix` + "-title",
    // "-cancel"); `saveLabel` replaces "Save".
    StockFormDialog(StockController& controller, QString language, const QString& title, const QString& keyPrefix,
                    const QString& saveKey, const std::optional<QString>& saveLabel = std::nullopt,
                    QWidget* parent = nullptr);

    // Where the form puts its fields, above the error line.
    QVBoxLayout* body() const { return m_body; }
    // A line field under its caption at the end of the body, keyed `key`, holding `text`;
    // `leftToRight` for what is typed the same in every language (an amount, a date, a phone).
    QLineEdit* addField(const QString& caption, const char* key, bool leftToRight = false, const QString& text = {});
    const DialogFrame& frame() const { return m_frame; }
    // Check what was typed and send it with send(); called by Save.
    virtual void save() = 0;
    // The form's own error ("Invalid value"): shown from now on instead of the controller's. The
    // field that caused it, when given, is scrolled into view and takes the keyboard.
    void setOwnError(const QString& text, QWidget* faulty = nullptr);
    // Scrolls the fields until `field` shows, and gives it the keyboard.
    void bringIntoView(QWidget* field);
    // Follows the controller: Save and the error line.
    virtual void follow();
    // Lets what was added to the body (a line, a row) reach the fields' scrolling at once.
    void settleBody();
    // Makes `box` (a part of the body holding the form's rows) again in its place: a column spaced
    // by `spacing` that `fill` fills, then the body settles. The old box goes at once and is
    // deleted later, since a control inside it (a row's remove button) may have led here.
    void rebuildInBody(QWidget*& box, int spacing, const std::function<void(QVBoxLayout* column)>& fill);

    // A refused write leaves the form as it was, with the controller's error.
    void answered(bool taken) override;

private:
    QPointer<StockController> m_controller;
    QString m_language;
    DialogFrame m_frame;
    QVBoxLayout* m_body{nullptr};
    QLabel* m_error{nullptr};
    std::optional<QString> m_ownError;
};

} // namespace velmora
