#pragma once

#include "velmora_foundation/ui/notice.h"

#include <QString>

#include <optional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velmora {

// Where a dialog departs from the common frame.
struct DialogFrameOptions
{
    // The width of the content column; the dialog is as wide plus its margins.
    int contentWidth{372};
    // Off for a dialog that checks its content before it accepts: it connects the confirming
    // button itself.
    bool confirmAccepts{true};
    // The confirming button's key when it is not `keyPrefix` + "-confirm".
    QString confirmKey{};
    // The narrowest the content column gets in a window too narrow for `contentWidth`, which is
    // then the widest; none: the column keeps `contentWidth` at least.
    std::optional<int> narrowestContentWidth{};
    // The least size of the confirming button, for a dialog used with a finger; 0: its own.
    int confirmMinWidth{0};
    int confirmMinHeight{0};
    // Opens as tall as its screen allows rather than at its content's height: for a dialog whose
    // content grows once shown (a preview's rows arriving), which then has the room from the start.
    bool screenTall{false};
    // The style variant of the confirming button (WidgetStyle::variant; null: filled): "danger"
    // for a dialog that confirms what cannot be undone.
    const char* confirmKind{nullptr};
};

// The frame of the program's small dialogs: the title, a scrolling column for the content, and the
// row of actions at the foot, the cancelling one rejecting the dialog and the confirming one
// accepting it.
// The dialog opens at the height of its content, as far as the screen allows. Once shown, it keeps
// its height and place, so its actions stay under the hand that pressed them: what is shown or
// added later (a refusal's message, a part the content reveals, rows that arrive) scrolls within
// the content, and a foot shown takes its room from the content, never from where the actions are.
struct DialogFrame
{
    QLabel* title{nullptr};
    QVBoxLayout* content{nullptr};
    // The row of actions, for a dialog that shows another button in some state.
    QHBoxLayout* actionRow{nullptr};
    // Null when the dialog has no cancelling button (its label is empty).
    QPushButton* cancel{nullptr};
    QPushButton* confirm{nullptr};
    // The keys' start given to build().
    QString keyPrefix;

    // Builds the whole frame into `dialog`, laid out in the direction of `languageCode`; the title
    // (which may hold a second line, shown after " — " in the window's frame) is
    // keyed `keyPrefix` + "-title" and the buttons `keyPrefix` + "-cancel" and "-confirm". The
    // confirming button is the filled one; Enter in a field presses no button.
    static DialogFrame build(QDialog* dialog, const QString& languageCode, const QString& title,
                             const QString& cancelLabel, const QString& confirmLabel, const QString& keyPrefix,
                             const DialogFrameOptions& options = {});

    // Places `foot` under the content, outside its scrolling, just above the actions: a line that
    // must be read wherever the content is scrolled to (why Save was refused). The content scrolls
    // in less room while the foot shows, so the dialog keeps its height.
    void addFoot(QWidget* foot) const;
    // Lets what was just added to or shown in the content reach `dialog`'s own layout at once, so
    // that the content's scrolling knows its new height (e.g. before scrolling to a new line).
    void settleContent(QDialog* dialog) const;
    // Lets the content settle, then scrolls it until `widget` (a line shown in it, a field at
    // fault) is in view, a little room around it.
    void scrollTo(QDialog* dialog, QWidget* widget) const;
    // Where a notice shown in the dialog itself goes: just above the row of actions, which a bar at
    // the window's foot would cover while it shows.
    Notice::Placement noticePlacement() const;
    // A further text button at the start of the row of actions, before the others: e.g. one that
    // removes what the dialog sets. Keyed `key`.
    QPushButton* addLeadingAction(const QString& key, const QString& text) const;
    // The confirming button's text; a busy button shows it again when the request ends.
    void setConfirmLabel(const QString& text) const;
    // Both actions' texts, for a dialog shown again in another language (the cancelling one's when
    // the dialog has it).
    void relabel(const QString& cancelLabel, const QString& confirmLabel) const;
    // While a request runs: the confirming button is disabled and turns a small ring (keyed
    // `keyPrefix` + "-busy") in place of its text, and the cancelling one is disabled, so a second
    // click never sends twice. The dialog decides whether it can be left meanwhile.
    void setBusy(bool busy) const;
    bool isBusy() const;

    // Shows the dialog in another language: its direction, the title and the title's font.
    void retitle(QDialog* dialog, const QString& languageCode, const QString& text) const;

    // A caption above a group of choices in the content.
    static QLabel* caption(const QString& languageCode, const QString& text);

    // Only the row of actions, for a dialog that lays out its own content: Cancel and OK as text
    // buttons at the end of the line, keyed `cancelKey` and `okKey`.
    static QHBoxLayout* actions(QDialog* dialog, const QString& cancelText, const char* cancelKey,
                                const QString& okText, const char* okKey);
};

} // namespace velmora
