#pragma once

#include <QProxyStyle>

namespace velmora {

// The application's style: the platform's own style with the check box and radio button drawn
// from the colour tokens in force (a style sheet cannot draw a check mark without image files).
// Check box: brand yellow with a navy check mark when checked, else a 1.5 px `outline` border on
// nothing; radio button: filled with `text`. A drop-down opens its list under (or over) the field,
// as tall as its entries up to its most visible, never as a menu laid over the field, which a short
// list in a dialog opened two and a half rows high behind scroll arrows. A button shows its words
// alone: a desktop style's icons on the standard buttons of a question drew over the first letter
// of an Arabic word.
class VmStyle : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY(VmStyle)

public:
    // Over `base` (it takes it), or over the platform's own style.
    explicit VmStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace velmora
