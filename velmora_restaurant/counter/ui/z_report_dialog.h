#pragma once

#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/z_report_controller.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QPointer>

#include <memory>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace velmora {

class PosController;
class PrintService;

// "Z report — end of day": the report of a chosen day (the current business day at first), with
// a day picker and printing on the receipt printer. A report that cannot be loaded shows why: not
// allowed (managers and owners only), no connection, or a fault of the server.
class ZReportDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(ZReportDialog)

public:
    static constexpr int kWidth = 440;

    ZReportDialog(QWidget* context, std::unique_ptr<ZReportController> report, PrintService& printService,
                  const QString& languageCode);

    ZReportController& report() { return *m_report; }

private:
    void rebuild();
    void pickDay();
    void print();
    QCoro::Task<> doPickDay();
    QCoro::Task<> doPrint(std::optional<QString> day);

    std::unique_ptr<ZReportController> m_report;
    QPointer<PrintService> m_printService;
    PosStrings m_strings;
    QWidget* m_body{nullptr};
};

// Shows the Z report dialog over `context`; completes when it closes.
QCoro::Task<> showZReport(QWidget* context, PosController& controller, PrintService& printService,
                          QString languageCode);

} // namespace velmora
