#pragma once

#include <QProxyStyle>

namespace velmora {

// The application's style: the platform's own style with the check box and radio button drawn
// from the colour tokens in force (a style sheet cannot draw a check mark without image files).
// Check box: brand yellow with a navy check mark when checked, else a 1.5 px `outline` border on
// nothing; radio button: filled with `text`.
class VmStyle : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY(VmStyle)

public:
    VmStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace velmora
