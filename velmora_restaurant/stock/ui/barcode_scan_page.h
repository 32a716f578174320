#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/stock/state/frame_decoder.h"
#include "velmora_restaurant/stock/ui/frame_source.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace velmora {

// The full-page camera scanner: the camera's picture and a hint under the bar, and the first code
// read from its frames closes the page. Without a camera it says so and waits to be closed.
class BarcodeScanPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(BarcodeScanPage)

public:
    static constexpr const char* closeKey = "barcode-close";

    // Takes `source` over and starts it, and reads its frames with `reader`; `language` picks the texts.
    BarcodeScanPage(std::unique_ptr<FrameSource> source, BarcodeReader reader, const QString& language,
                    QWidget* parent = nullptr);
    // Stops the camera.
    ~BarcodeScanPage() override;

signals:
    // The code read, once, as the page closes itself.
    void scanned(QString code);

protected:
    void goBack() override;

private:
    void onFrame(QImage image);
    void onDetected(QString code);
    void onFailed(ScanFailure failure);

    std::unique_ptr<FrameSource> m_source;
    FrameDecoder m_decoder;
    QString m_language;
    QWidget* m_view{nullptr};
    QLabel* m_hint{nullptr};
    QLabel* m_failure{nullptr};
    bool m_done{false};
};

// Shows the scanner of `source`'s frames, read by `reader`, over `from` and completes with its code,
// or none when the user closed the page.
QCoro::Task<std::optional<QString>> scanBarcode(QWidget* from, QString language, std::unique_ptr<FrameSource> source,
                                                BarcodeReader reader);
// Shows the camera scanner over `from` and completes with its code, or none when the user closed the
// page. The camera is released when the page closes.
QCoro::Task<std::optional<QString>> defaultScanBarcode(QWidget* from, QString language);

} // namespace velmora
