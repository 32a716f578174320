#pragma once

#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;

namespace velmora {

class QuickPayPrefs;

// Edits the quick tender amounts of a counter as whole dinars separated by commas. Save keeps
// them only when the text reads (one to six amounts); "Default" puts the default amounts in the
// field without saving.
class QuickAmountsEditor : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(QuickAmountsEditor)

public:
    // The widest the content gets.
    static constexpr int kWidth = 380;
    // Test keys; the frame's are "quick-dialog", "quick-title", "quick-cancel" (Close) and
    // "quick-confirm" (Save).
    static constexpr const char* fieldKey = "quick-amounts";
    static constexpr const char* hintKey = "quick-hint";
    static constexpr const char* errorKey = "quick-error";
    static constexpr const char* resetKey = "quick-reset";

    // `prefs` must outlive the dialog.
    QuickAmountsEditor(QWidget* context, QuickPayPrefs& prefs, const QString& languageCode);

private:
    void save();

    QuickPayPrefs& m_prefs;
    QLineEdit* m_field{nullptr};
    QLabel* m_error{nullptr};
};

// Opens the editor over the window of `context`; finishes when it closes.
QCoro::Task<> showQuickAmountsEditor(QWidget* context, QuickPayPrefs& prefs, QString languageCode);

} // namespace velmora
