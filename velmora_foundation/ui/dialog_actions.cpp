/*
 * Builds a row of two buttons that close the dialog through its own slots. The buttons are
 * children of the dialog from the start, but the returned layout has no parent, so the caller must
 * add it to a layout.
 */
#include "velmora_foundation/ui/dialog_actions.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

QHBoxLayout* dialogActions(QDialog* dialog, const QString& cancelText, const char* cancelKey, const QString& okText,
                           const char* okKey)
{
    auto* actions = new QHBoxLayout;
    // Added first, the stretch takes the spare width and pushes both buttons to the row's end.
    actions->addStretch();
    auto* cancel = new QPushButton(cancelText, dialog);
    cancel->setObjectName(QString::fromLatin1(cancelKey));
    cancel->setProperty("vmKind", QStringLiteral("text"));
    auto* ok = new QPushButton(okText, dialog);
    ok->setObjectName(QString::fromLatin1(okKey));
    ok->setProperty("vmKind", QStringLiteral("text"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    actions->addWidget(cancel);
    actions->addWidget(ok);
    return actions;
}

} // namespace velmora
