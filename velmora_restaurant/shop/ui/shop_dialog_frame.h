#pragma once

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

// The common frame of the shop's small dialogs: the title, a scrolling column for the content,
// and "Cancel" (rejects) and the confirming button (accepts) at the bottom.
struct ShopDialogFrame
{
    QVBoxLayout* content{nullptr};
    QPushButton* cancel{nullptr};
    QPushButton* confirm{nullptr};

    // Builds the frame into `dialog`; the buttons are keyed `keyPrefix` + "-cancel" and "-confirm".
    static ShopDialogFrame build(QDialog* dialog, const QString& languageCode, const QString& title,
                                 const QString& confirmLabel, const QString& keyPrefix);

    // A caption above a group of choices.
    static QLabel* caption(const QString& languageCode, const QString& text);
};

} // namespace velmora
