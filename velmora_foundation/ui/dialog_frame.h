#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

// The frame of the program's small dialogs: the title, a scrolling column for the content, and the
// row of actions at the foot, the cancelling one rejecting the dialog and the confirming one
// accepting it.
struct DialogFrame
{
    QVBoxLayout* content{nullptr};
    QPushButton* cancel{nullptr};
    QPushButton* confirm{nullptr};

    // Builds the whole frame into `dialog`, laid out in the direction of `languageCode`; the title is
    // keyed `keyPrefix` + "-title" and the buttons `keyPrefix` + "-cancel" and "-confirm". The
    // confirming button is the filled default one.
    static DialogFrame build(QDialog* dialog, const QString& languageCode, const QString& title,
                             const QString& cancelLabel, const QString& confirmLabel, const QString& keyPrefix);

    // A caption above a group of choices in the content.
    static QLabel* caption(const QString& languageCode, const QString& text);

    // Only the row of actions, for a dialog that lays out its own content: Cancel and OK as text
    // buttons at the end of the line, keyed `cancelKey` and `okKey`.
    static QHBoxLayout* actions(QDialog* dialog, const QString& cancelText, const char* cancelKey,
                                const QString& okText, const char* okKey);
};

} // namespace velmora
