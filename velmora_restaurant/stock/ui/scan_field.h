#pragma once

#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLineEdit;
class QToolButton;

namespace velmora {

class LocaleController;

// The one barcode field of the stock screens. A handheld reader types the code and ends it with Enter,
// as a person typing does; the camera button opens the scanner (none without one). Every code reaches the owner without
// any white space and never empty, the field is cleared, and the keyboard focus stays in it so the
// next code can be read at once.
class ScanField : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ScanField)

public:
    using OnScan = std::function<void(const QString& code)>;

    static constexpr const char* cameraKey = "scan-camera";

    // `fieldKey` names the text field ("stock-scan", "purchase-scan", "count-scan"); `locale` outlives
    // the field.
    ScanField(OnScan onScan, ScanBarcode scan, const QString& fieldKey, LocaleController& locale,
              QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    // What Enter does with the field's text.
    void submit(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void restyle();
    void openCamera();
    QCoro::Task<> runCamera();

    OnScan m_onScan;
    ScanBarcode m_scan;
    LocaleController& m_locale;
    QLineEdit* m_field{nullptr};
    QToolButton* m_camera{nullptr};
    bool m_scanning{false};
};

} // namespace velmora
