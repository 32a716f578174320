#pragma once

#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QPushButton;

namespace velmora {

class LocaleController;

// The "PDF" and "CSV" buttons of a finance tab. The document is built at each press from what the
// tab shows then. PDF opens the printable page in the browser, which prints it; CSV asks where to
// save `fileBase` + ".csv". A cancelled save says nothing; a file that could not be written or a
// page that could not be opened says so.
class ExportButtons : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ExportButtons)

public:
    // The transient message's key, for tests.
    static constexpr const char* noticeKey = "fin-export-notice";

    // The buttons are keyed `keyPrefix` + "-export-pdf" and "-export-csv". `locale` chooses the
    // language (null: Arabic).
    ExportButtons(std::function<ReportDoc()> doc, std::function<QString()> fileBase, const QString& keyPrefix,
                  LocaleController* locale, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString language() const;
    void rebuild();
    static QCoro::Task<> exportCsv(QPointer<ExportButtons> self, QString fileName, QByteArray bytes,
                                   QString languageCode);
    static QCoro::Task<> exportPdf(QPointer<ExportButtons> self, QString html, QString fileName, QString languageCode);

    std::function<ReportDoc()> m_doc;
    std::function<QString()> m_fileBase;
    QPointer<LocaleController> m_locale;
    QPushButton* m_pdf{nullptr};
    QPushButton* m_csv{nullptr};
};

} // namespace velmora
