#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>

class QAbstractButton;
class QAbstractScrollArea;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

class BidiText;

// The small styling steps every screen uses: fonts of the text roles, text colours, the style
// sheet's variants and the usual setters. Each changes the widget only when the value differs, so
// a screen can apply them on every rebuild (the 200 cards of a board included) without relayout or
// repolish.
class WidgetStyle
{
public:
    WidgetStyle() = delete;

    // The font of a text role in the script of `languageCode`; `weight` other than 0 replaces the
    // role's weight. Fonts already made are kept until the installed fonts change: looking a
    // typeface up asks the system's font configuration each time.
    static QFont font(const QString& languageCode, VmTextRole role, int weight = 0);
    // The role's font, kept through later polishes by the style sheet as keepFont does: a widget
    // styled before its window is first shown shows that font from the first frame on.
    static void setRole(QWidget* widget, const QString& languageCode, VmTextRole role, int weight = 0);
    // The interface font of a language at a pixel size and weight.
    static QFont sizedFont(QStringView languageCode, qreal size, int weight);
    // The colour the widget writes its text in.
    static void setTextColor(QWidget* widget, const QColor& color);

    // A font and a text colour that stay through every later polish of the widget by the style
    // sheet (first show, theme change), for widgets that are not styled again on each rebuild. The
    // colour holds for the disabled state too.
    static void keepFont(QWidget* widget, QStringView languageCode, qreal size, int weight);
    static void keepFont(QWidget* widget, const QFont& font);
    static void keepTextColor(QWidget* widget, const QColor& color);

    // A rounded background `radius` pixels round painted under the widget's own painting, with an
    // outline `borderWidth` wide when `border` is valid: the pill, banner or framed tile a widget
    // style sheet of its own used to give, without one (each such sheet makes Qt style the widget
    // apart and polish it slower). A screen sets it again where it applies its theme, so it
    // follows a theme switch; polishing leaves it alone. Padding is the widget's contents margins.
    static void setFill(QWidget* widget, const QColor& fill, qreal radius, const QColor& border = {},
                        qreal borderWidth = 1);
    // A scroll area that shows what is behind it: neither its viewport nor its content paints a
    // background.
    static void seeThrough(QAbstractScrollArea* area);

    // The error outline of an input (line or text edit, spin box, combo box) in the theme's error
    // colour, while `error`: a rule of the input's own only then, so inputs not in error and every
    // other widget cost the style sheet nothing for it. For inputs without a style sheet of their own.
    static void setInputError(QWidget* input, bool error);

    static void setText(QLabel* label, const QString& text);
    // The text of a button, check box, radio or tool button, shown as written (see literal()).
    static void setText(QAbstractButton* button, const QString& text);
    // The button's text, the button as wide as `widest` (its text in another state, "Discount ✓")
    // would make it: what follows it in the row keeps its place as the state changes.
    static void setTextKeepingRoom(QAbstractButton* button, const QString& text, const QString& widest);
    // `text` for a control that reads "&" as the mark of a keyboard mnemonic (buttons of every
    // kind, tabs, group box titles, menu actions, a label with a buddy), which would drop the "&"
    // and underline the letter after it ("Send & pay", a station "Cold & salads"): each "&"
    // doubled, which the control shows as one "&" and takes no shortcut from.
    static QString literal(const QString& text);
    // What a button shows of its text, as Qt's buttons show it (for setText() above: the text as
    // written), for a button that paints or measures its text itself.
    static QString shownText(const QAbstractButton* button);
    static void setVisible(QWidget* widget, bool visible);
    // The widget's room in its layout is kept while it is hidden: a line that comes and goes (an
    // error, the change due) never moves the controls below it, which a finger may be about to tap.
    // `kept` false gives the room up again while hidden.
    static void keepRoomWhenHidden(QWidget* widget, bool kept = true);
    static void setEnabled(QWidget* widget, bool enabled);
    static void setToolTip(QWidget* widget, const QString& text);
    // The widget's own style sheet. Qt repolishes and repaints a widget given its style sheet again
    // even when it is the same one; this does not.
    static void setStyleSheet(QWidget* widget, const QString& styleSheet);

    // The role's font of the language's script, bold when asked, and the text colour at once.
    static void setTextStyle(QWidget* widget, const QColor& color, const QString& languageCode, VmTextRole role,
                             bool bold = false);
    // A wrapping text that keeps numbers and amounts in order inside Arabic, styled as
    // setTextStyle() does, named `key` when given.
    static BidiText* bidiText(QWidget* parent, const QString& text, const QColor& color, const QString& languageCode,
                              VmTextRole role, bool bold = false, const QString& key = {});

    // A word-wrapping label, named `key` when given.
    static QLabel* label(QWidget* parent, const char* key = nullptr);
    // Keeps room above a label's first line for ink that rises above the font's ascent (a capital's
    // accent: "À emporter", "Épuisé"), which the label's own edge would cut; the same room whatever
    // the words, so the label does not grow or shrink with them. Called once its font is set.
    static void keepAccentsInside(QLabel* label);
    // A push button named `key` of the style sheet variant `kind` ("outlined", "keypad", "outlinedStrong",
    // "text", "ink", "smallText", "chip", "largeChip", "success", "danger", "dangerText", "accent",
    // "accentPill", "accentBanner", "strongAccent", "onAccent", "onAccentPill", "strong", "small",
    // "tile"; the sizes "compact", "regular" and "compact"/"regular" + "Outlined", "OutlinedStrong",
    // "Success"; null: filled), made of that variant's class (style_kinds.h), with the hand cursor.
    static QPushButton* button(const char* key, const char* kind, QWidget* parent);
    // A push button of the variant `kind`, as above, unnamed and with the default cursor.
    static QPushButton* variant(const char* kind, QWidget* parent);
    // The same for a button made by the caller, of its own class (whose base gives the variant);
    // returns it.
    static QPushButton* button(QPushButton* made, const char* key);
};

} // namespace velmora
