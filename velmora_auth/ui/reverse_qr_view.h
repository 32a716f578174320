#pragma once

#include "velmora_foundation/core/images/qr_matrix.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

// The QR code of a text drawn in the theme's colours, for a phone camera to read off the screen:
// the whole box in the surface colour and the dark modules in the text colour, with a quiet zone
// of two modules measured from the top-left corner (module side: the box's shorter side divided by
// the module count plus 4). The drawing is kept and redone only when the code or a colour changed.
// A text that cannot be encoded leaves the box empty. Screen readers announce it as an image.
class ReverseQrView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReverseQrView)

public:
    explicit ReverseQrView(const QString& text, QWidget* parent = nullptr);
    ~ReverseQrView() override;

    QString text() const { return m_text; }
    // Another text is encoded again; the same text keeps its code.
    void setText(const QString& text);

    // The module count of the code, or none when the text could not be encoded.
    std::optional<int> moduleCount() const;
    // How many times the drawing was made (tests check that it is kept).
    int renderCount() const { return m_renders; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void encode();

    QString m_text;
    std::optional<QrMatrix> m_matrix;
    QImage m_drawing;
    QColor m_drawnBackground;
    QColor m_drawnForeground;
    QSize m_drawnSize;
    bool m_stale{true};
    int m_renders{0};
};

} // namespace velmora
