#pragma once

#include "velmora_foundation/core/images/qr_matrix.h"
#include "velmora_foundation/ui/qr_painter.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class QrView;

// The PNG bytes of what the shown QrView with this key draws, rendered at 4 device pixels per
// logical pixel (a 180-pixel view gives 720 × 720). None when no shown view has the key, when the
// view's text could not be encoded, or when PNG encoding yields nothing. The PNG is encoded on a
// worker thread; the view itself is read on the calling (UI) thread before the first suspension.
QCoro::Task<std::optional<QByteArray>> captureQrPng(QString key);

// How saving a QR view as a PNG file ended: not captured (see captureQrPng), or as the save did.
enum class QrPngSaved { notCaptured, saved, cancelled, failed };

// Captures the shown QrView with this key and saves it as `fileName` where the user picks, in a
// window titled in `languageCode` (see saveBytes). The caller tells the user what became of it.
QCoro::Task<QrPngSaved> saveQrPng(QString key, QString fileName, QString languageCode);

// A size × size square showing the QR code of a text: navy modules (unless set) on white with a
// quiet zone of four modules, whatever the theme. The key names the view for captureQrPng (and is
// its objectName). Screen readers announce it as an image labelled with its text.
class QrView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QrView)

public:
    QrView(const QString& text, const QString& key, int size, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // A different text is encoded again at the next paint; the same text keeps its matrix.
    void setText(const QString& text);
    QString key() const { return m_key; }
    // The colour of the modules (navy unless set; black on a receipt, as on paper).
    void setModuleColor(const QColor& color);
    // Whether the text fits in a QR code; the square stays blank when it does not.
    bool hasCode();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend QCoro::Task<std::optional<QByteArray>> captureQrPng(QString key);

    // Encodes the text when it changed since the last encoding.
    void ensureMatrix();
    // The view as an image at the given device pixel ratio, or none when the text has no code.
    std::optional<QImage> renderImage(qreal devicePixelRatio);

    QString m_text;
    QString m_key;
    QColor m_dark;
    bool m_stale{true};
    std::shared_ptr<const QrMatrix> m_matrix;
    QrPainter m_painter;
};

} // namespace velmora
