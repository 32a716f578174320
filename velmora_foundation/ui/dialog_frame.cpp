#include "velmora_foundation/ui/dialog_frame.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kContentWidth = 372;

// Asks for the whole height of its wrapping content at the width it gets, so the dialog opens
// without a scroll bar; it still scrolls when the window is too small.
class FitScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int width = qMax(viewport()->width(), kContentWidth);
        return {width, widget()->heightForWidth(width)};
    }
};

struct Actions
{
    QHBoxLayout* row;
    QPushButton* cancel;
    QPushButton* confirm;
};

Actions makeActions(QDialog* dialog, const QString& cancelText, const QString& cancelKey, const QString& okText,
                    const QString& okKey)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(cancelText, dialog);
    cancel->setObjectName(cancelKey);
    cancel->setProperty("vmKind", QStringLiteral("text"));
    auto* confirm = new QPushButton(okText, dialog);
    confirm->setObjectName(okKey);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(confirm);
    return {row, cancel, confirm};
}

} // namespace

DialogFrame DialogFrame::build(QDialog* dialog, const QString& languageCode, const QString& title,
                               const QString& cancelLabel, const QString& confirmLabel, const QString& keyPrefix)
{
    dialog->setLayoutDirection(AppL10n::of(languageCode).layoutDirection());
    dialog->setWindowTitle(title);
    WidgetStyle::keepFont(dialog, languageCode, 14, 400);
    dialog->setMinimumWidth(kContentWidth + 48);

    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(keyPrefix + QStringLiteral("-title"));
    WidgetStyle::keepFont(heading, languageCode, 20, 800);
    WidgetStyle::keepTextColor(heading, vm(dialog).text);
    outer->addWidget(heading);

    // The choices scroll when the window is too small for them.
    auto* scroll = new FitScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    const Actions actions = makeActions(dialog, cancelLabel, keyPrefix + QStringLiteral("-cancel"), confirmLabel,
                                        keyPrefix + QStringLiteral("-confirm"));
    actions.confirm->setDefault(true);
    outer->addLayout(actions.row);
    return DialogFrame{content, actions.cancel, actions.confirm};
}

QLabel* DialogFrame::caption(const QString& languageCode, const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    WidgetStyle::keepFont(label, languageCode, 13, 700);
    return label;
}

QHBoxLayout* DialogFrame::actions(QDialog* dialog, const QString& cancelText, const char* cancelKey,
                                  const QString& okText, const char* okKey)
{
    const Actions made =
        makeActions(dialog, cancelText, QString::fromLatin1(cancelKey), okText, QString::fromLatin1(okKey));
    made.confirm->setProperty("vmKind", QStringLiteral("text"));
    return made.row;
}

} // namespace velmora
