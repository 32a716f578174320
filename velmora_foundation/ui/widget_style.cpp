/*
 * Sets the looks and texts of widgets, and in most setters compares with the current value first,
 * so that repeated calls on a rebuild cause no needless layout or repaint. Looks that must outlast
 * a polish by the style sheet are stored in StyleKeeper, whose event filter applies them again;
 * fills are stored in FillPainter, whose filter paints them ahead of the widget. Both are single
 * objects made on first use as children of the application, so the application object must exist
 * before them. Role fonts come from a table shared by all callers, and button kinds from a table
 * of names.
 */
#include "velmora_foundation/ui/widget_style.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_style_sheet.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace velmora {

namespace {

// Setting a font sends change events and can start a new layout, so an equal font is left alone.
void applyFont(QWidget* widget, const QFont& font)
{
    if (widget->font() != font)
        widget->setFont(font);
}

// The colour of the enabled states, and of the disabled one too when `disabledToo`.
void applyTextColor(QWidget* widget, const QColor& color, bool disabledToo)
{
    static constexpr QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    // Takes the first two or all three groups, so Disabled has to stay last in the array.
    const std::span<const QPalette::ColorGroup> used{groups, disabledToo ? 3u : 2u};
    QPalette palette = widget->palette();
    // A colour merely inherited from a parent may look the same today but would change with the
    // parent. It counts as already applied only when the widget's own palette sets it.
    bool same = palette.isBrushSet(QPalette::Active, QPalette::WindowText);
    for (const QPalette::ColorGroup group : used) {
        same = same && palette.color(group, QPalette::WindowText) == color &&
               palette.color(group, QPalette::Text) == color && palette.color(group, QPalette::ButtonText) == color;
    }
    if (same)
        return;
    for (const QPalette::ColorGroup group : used) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

// The error rule of an input, in its own sheet: the kind of input it is (so that the rule reaches
// neither a combo box's list nor a spin box's line edit) and its padding.
QString errorSheet(const QWidget* input, const QColor& error)
{
    // inherits() also accepts subclasses, so a QSpinBox is found as QAbstractSpinBox. An input of
    // none of these classes gets the rule for QWidget.
    static constexpr const char* kinds[] = {"QLineEdit", "QTextEdit", "QPlainTextEdit", "QAbstractSpinBox",
                                            "QComboBox"};
    const char* kind = "QWidget";
    for (const char* known : kinds) {
        if (input->inherits(known)) {
            kind = known;
            break;
        }
    }
    return VmStyleSheet::inputError(error, QLatin1String(kind), qobject_cast<const VmCompactLineEdit*>(input));
}

// What a widget keeps through the style sheet's polishes.
struct Kept
{
    // An empty optional means that nobody asked to keep that part, and restore() then leaves the
    // widget's own value.
    std::optional<QFont> font;
    std::optional<QColor> color;
    bool inputError = false;
};

// The application's style sheet gives a widget back its default font and palette whenever it
// polishes it; this puts the kept ones back afterwards, and gives an input in error the error
// colour of the theme in force after a theme switch. What it keeps is held here by widget, not in
// dynamic properties: looking one up walks the widget's whole meta-object chain by name.
class StyleKeeper : public QObject
{
public:
    static StyleKeeper& instance()
    {
        static StyleKeeper* keeper = new StyleKeeper(QCoreApplication::instance());
        return *keeper;
    }

    // The widget's entry, watched from the first time on.
    Kept& kept(QWidget* widget)
    {
        // The filter and the clean-up are attached once, with the first entry. Removing the entry
        // on destruction matters because the key is an address: a later widget made at the same
        // address would otherwise take over the old one's look. The reference returned is for
        // immediate use, since a later insertion may move the entries.
        auto found = m_kept.find(widget);
        if (found == m_kept.end()) {
            found = m_kept.insert(widget, Kept{});
            widget->installEventFilter(this);
            connect(widget, &QObject::destroyed, this, [this, widget] { m_kept.remove(widget); });
        }
        return *found;
    }

    // Looks without creating an entry, so telling an input that it has no error does not start
    // watching it.
    bool inputError(const QWidget* widget) const
    {
        const auto found = m_kept.constFind(widget);
        return found != m_kept.constEnd() && found->inputError;
    }

    // Applying a look can itself send a style change, which leads back here through the filter.
    // The round ends because each step does nothing when its value is already in place. The error
    // sheet is built anew rather than stored, so it takes the colour of the present theme.
    static void restore(QWidget* widget, const Kept& kept)
    {
        if (kept.font)
            applyFont(widget, *kept.font);
        if (kept.color)
            applyTextColor(widget, *kept.color, true);
        if (kept.inputError)
            WidgetStyle::setStyleSheet(widget, errorSheet(widget, vm(widget).error));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
            // A copy: restoring sends events whose handlers may keep other widgets' looks.
            const auto found = m_kept.constFind(watched);
            if (found != m_kept.constEnd())
                restore(static_cast<QWidget*>(watched), Kept{*found});
        }
        // The event is only observed; the widget still handles it.
        return false;
    }

private:
    using QObject::QObject;

    QHash<const QObject*, Kept> m_kept;
};

// An invalid `fill` colour leaves the inside unpainted, and a `borderWidth` of 0 draws no line.
// The comparison lets FillPainter::set() skip a repaint when nothing differs.
struct Fill
{
    QColor fill;
    QColor border;
    qreal radius = 0;
    qreal borderWidth = 0;

    bool operator==(const Fill&) const = default;
};

// Paints the fills of WidgetStyle::setFill under the widgets' own painting: a paint event reaches
// the filter first, while the widget may be painted on.
class FillPainter : public QObject
{
public:
    static FillPainter& instance()
    {
        static FillPainter* painter = new FillPainter(QCoreApplication::instance());
        return *painter;
    }

    void set(QWidget* widget, const Fill& fill)
    {
        const auto found = m_fills.find(widget);
        if (found != m_fills.end()) {
            if (*found == fill)
                return;
            *found = fill;
        } else {
            m_fills.insert(widget, fill);
            widget->installEventFilter(this);
            connect(widget, &QObject::destroyed, this, [this, widget] { m_fills.remove(widget); });
        }
        // The fill is held outside the widget, which therefore does not know that its look changed
        // and has to be told to repaint.
        widget->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto found = m_fills.constFind(watched);
        if (found == m_fills.constEnd())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Fill& fill = *found;
        // The painter is local so that it ends on return, before the widget opens its own painter
        // for the same event.
        QPainter painter(widget);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(fill.borderWidth > 0 ? QPen(fill.border, fill.borderWidth) : QPen(Qt::NoPen));
        painter.setBrush(fill.fill.isValid() ? QBrush(fill.fill) : QBrush(Qt::NoBrush));
        // A stroke lies half on each side of its path. With a border 2 wide the path moves in by 1
        // on every side, so a widget of 100 by 40 gets a path of 98 by 38 and the line's outer
        // edge meets the widget's edge.
        const qreal inset = fill.borderWidth / 2;
        painter.drawRoundedRect(QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset), fill.radius,
                                fill.radius);
        return false;
    }

private:
    using QObject::QObject;

    QHash<const QObject*, Fill> m_fills;
};

// Sets `font` on the widget now and again whenever the style sheet polishes the widget, which gives
// it back the default font: a widget first polished when its window is shown keeps its font.
void keepFontOf(QWidget* widget, const QFont& font)
{
    // Stored before it is applied: if applying it leads to a restore, the filter finds the new
    // font and not the previous one.
    StyleKeeper::instance().kept(widget).font = font;
    applyFont(widget, font);
}

} // namespace

QFont WidgetStyle::font(const QString& languageCode, VmTextRole role, int weight)
{
    static QHash<quint32, QFont> fonts;
    // The initialiser of a static runs once, so the connection is made once however often font()
    // is called. The fonts are dropped when the font database changes, because they were chosen
    // from the earlier set.
    static const bool watching = [] {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { fonts.clear(); });
        return true;
    }();
    Q_UNUSED(watching);
    const VmScript script = scriptOf(languageCode);
    // Script, role and weight share one number: the weight in the low 16 bits, the role in the
    // next 8, the script above. Script 1, role 2 and weight 700 give 0x010202BC. A role value of
    // 256 or more would run into the script's bits and mix up entries.
    const quint32 key = quint32(script) << 24 | quint32(role) << 16 | quint32(weight);
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        // A weight of 0 means the role's own weight, and such fonts have entries apart from those
        // asked for with an explicit weight.
        VmTextSpec spec = VmTextSpec::of(script, role);
        if (weight)
            spec.weight = weight;
        found = fonts.insert(key, VmFonts::font(spec, script));
    }
    return *found;
}

void WidgetStyle::setRole(QWidget* widget, const QString& languageCode, VmTextRole role, int weight)
{
    keepFontOf(widget, font(languageCode, role, weight));
}

QFont WidgetStyle::sizedFont(QStringView languageCode, qreal size, int weight)
{
    // Does not go through the table of font(), whose key has no place for a size.
    return VmFonts::font(VmTextSpec{size, 1.3, weight, std::nullopt}, scriptOf(languageCode.toString()));
}

void WidgetStyle::setTextColor(QWidget* widget, const QColor& color)
{
    // Leaves the disabled colour alone and stores nothing, so a polish that resets the palette
    // undoes it; keepTextColor() is the lasting form.
    applyTextColor(widget, color, false);
}

void WidgetStyle::keepFont(QWidget* widget, QStringView languageCode, qreal size, int weight)
{
    keepFontOf(widget, sizedFont(languageCode, size, weight));
}

void WidgetStyle::keepFont(QWidget* widget, const QFont& font)
{
    keepFontOf(widget, font);
}

void WidgetStyle::keepTextColor(QWidget* widget, const QColor& color)
{
    // As with the font, the entry is updated first, so that a restore during the change uses the
    // new colour. The disabled state gets the same colour here.
    StyleKeeper::instance().kept(widget).color = color;
    applyTextColor(widget, color, true);
}

void WidgetStyle::setInputError(QWidget* input, bool error)
{
    StyleKeeper& keeper = StyleKeeper::instance();
    if (keeper.inputError(input) == error)
        return;
    // The flag must change before the sheet does. Setting a sheet sends a style change, on which
    // StyleKeeper restores what it holds: with the old flag still set, clearing an error would
    // bring the error sheet straight back. The input's own sheet is given over to this rule, and
    // clearing the error empties it.
    keeper.kept(input).inputError = error;
    setStyleSheet(input, error ? errorSheet(input, vm(input).error) : QString());
}

void WidgetStyle::setFill(QWidget* widget, const QColor& fill, qreal radius, const QColor& border, qreal borderWidth)
{
    // Without a valid border colour the width becomes 0, which also removes the inset, so the fill
    // reaches the widget's edge.
    FillPainter::instance().set(widget, Fill{fill, border, radius, border.isValid() ? borderWidth : 0});
}

void WidgetStyle::seeThrough(QAbstractScrollArea* area)
{
    // Both the viewport and the content inside it can paint a background. QScrollArea::setWidget()
    // turns the content's on, so call this after the content is set; for an area still without
    // content, only the viewport is changed.
    area->viewport()->setAutoFillBackground(false);
    if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget())
        scroll->widget()->setAutoFillBackground(false);
}

void WidgetStyle::setText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void WidgetStyle::setText(QAbstractButton* button, const QString& text)
{
    // The button holds the text with its ampersands doubled, so the doubled form is what must be
    // compared. Comparing "Fish & chips" itself would find a difference on every call.
    const QString shown = literal(text);
    if (button->text() != shown)
        button->setText(shown);
}

void WidgetStyle::setTextKeepingRoom(QAbstractButton* button, const QString& text, const QString& widest)
{
    // Measured as the button draws it, its style sheet's padding and all.
    button->setMinimumWidth(0);
    setText(button, widest);
    const int room = button->sizeHint().width();
    setText(button, text);
    // If the widest text needs 120 pixels and the present one 80, the minimum is 120, and the
    // button does not shrink. Should the present text need 140 after all, 140 wins and it is not
    // cut.
    button->setMinimumWidth(qMax(room, button->sizeHint().width()));
}

QString WidgetStyle::literal(const QString& text)
{
    // A single "&" in a button's text marks a shortcut letter, so "Fish & chips" becomes "Fish &&
    // chips" to show as written. The work is done on a copy because replace() changes the string
    // in place.
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString WidgetStyle::shownText(const QAbstractButton* button)
{
    // As Qt shows a button's text: "&&" is one "&"; a single "&" marks the next letter and is not shown.
    const QString text = button->text();
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the "&" and falls through to add the character after it, whatever it is: "&&" adds
        // one "&", and "&Save" gives "Save". An "&" at the very end has nothing after it, so "A&"
        // gives "A" and the loop stops before reading past the end.
        if (text[i] == u'&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

void WidgetStyle::setVisible(QWidget* widget, bool visible)
{
    // Equality means a change is needed: hidden and wanted visible, or the reverse. isHidden()
    // tells the widget's own state, whereas isVisible() is also false when only an ancestor is
    // hidden.
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}

void WidgetStyle::keepRoomWhenHidden(QWidget* widget, bool kept)
{
    // sizePolicy() returns a copy, so the change takes effect only when the policy is set back.
    QSizePolicy policy = widget->sizePolicy();
    if (policy.retainSizeWhenHidden() == kept)
        return;
    policy.setRetainSizeWhenHidden(kept);
    widget->setSizePolicy(policy);
}

void WidgetStyle::setEnabled(QWidget* widget, bool enabled)
{
    if (widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

void WidgetStyle::setToolTip(QWidget* widget, const QString& text)
{
    if (widget->toolTip() != text)
        widget->setToolTip(text);
}

void WidgetStyle::setStyleSheet(QWidget* widget, const QString& styleSheet)
{
    // Setting a sheet makes Qt restyle the widget and its children, a cost worth avoiding when the
    // text is equal. This check also stops StyleKeeper::restore() from setting the error sheet
    // again and again.
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

void WidgetStyle::setTextStyle(QWidget* widget, const QColor& color, const QString& languageCode, VmTextRole role,
                               bool bold)
{
    // A copy, so that making it bold leaves the shared font in the table as it was. Neither the
    // font nor the colour is stored for later polishes.
    QFont wanted = font(languageCode, role);
    if (bold)
        wanted.setWeight(QFont::Bold);
    applyFont(widget, wanted);
    setTextColor(widget, color);
}

BidiText* WidgetStyle::bidiText(QWidget* parent, const QString& text, const QColor& color, const QString& languageCode,
                                VmTextRole role, bool bold, const QString& key)
{
    auto* made = new BidiText(text, parent);
    if (!key.isEmpty())
        made->setObjectName(key);
    setTextStyle(made, color, languageCode, role, bold);
    return made;
}

QLabel* WidgetStyle::label(QWidget* parent, const char* key)
{
    // The parent owns the label. A null `key` leaves it without an object name.
    auto* made = new QLabel(parent);
    if (key)
        made->setObjectName(QString::fromLatin1(key));
    made->setWordWrap(true);
    return made;
}

void WidgetStyle::keepAccentsInside(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // Measured on the capitals with the tallest accents rather than on the text, so that the label
    // is as tall in every language and for every word: nothing moves when they change.
    const int above = -metrics.tightBoundingRect(QStringLiteral("ÀÉÊÎÔ") + label->text()).top() - metrics.ascent();
    // The top of the bounding rectangle is negative, counted up from the baseline. A top of -19
    // with an ascent of 16 gives 3 pixels of margin; a top of -14 gives -2, which becomes 0. The
    // margin replaces the earlier top margin instead of adding to it, so the call can be repeated,
    // and it has to be after the label's font changes.
    const QMargins margins = label->contentsMargins();
    label->setContentsMargins(margins.left(), std::max(0, above), margins.right(), margins.bottom());
}

QPushButton* WidgetStyle::button(const char* key, const char* kind, QWidget* parent)
{
    return button(variant(kind, parent), key);
}

namespace {

// Gives each button class a plain function of the same signature, which lets the table in
// variant() hold them side by side.
template <typename Button> QPushButton* makeButton(QWidget* parent)
{
    return new Button(parent);
}

} // namespace

QPushButton* WidgetStyle::variant(const char* kind, QWidget* parent)
{
    using Make = QPushButton* (*)(QWidget*);
    // Names are matched exactly, case included, and each one stands for its own button class.
    static constexpr std::pair<std::string_view, Make> kinds[] = {
        {"outlined", &makeButton<VmOutlinedButton>},
        {"keypad", &makeButton<VmKeypadButton>},
        {"outlinedStrong", &makeButton<VmOutlinedStrongButton>},
        {"text", &makeButton<VmTextButton>},
        {"ink", &makeButton<VmInkTextButton>},
        {"smallText", &makeButton<VmSmallTextButton>},
        {"chip", &makeButton<VmChipButton>},
        {"largeChip", &makeButton<VmLargeChipButton>},
        {"success", &makeButton<VmSuccessButton>},
        {"danger", &makeButton<VmDangerButton>},
        {"dangerText", &makeButton<VmDangerTextButton>},
        {"accent", &makeButton<VmAccentButton>},
        {"accentPill", &makeButton<VmAccentPillButton>},
        {"accentBanner", &makeButton<VmAccentBannerButton>},
        {"strongAccent", &makeButton<VmStrongAccentButton>},
        {"onAccent", &makeButton<VmOnAccentButton>},
        {"onAccentPill", &makeButton<VmOnAccentPillButton>},
        {"strong", &makeButton<VmStrongButton>},
        {"small", &makeButton<VmSmallButton>},
        {"tile", &makeButton<VmTileButton>},
        {"compact", &makeButton<VmCompactButton>},
        {"compactOutlined", &makeButton<VmCompactOutlinedButton>},
        {"compactOutlinedStrong", &makeButton<VmCompactOutlinedStrongButton>},
        {"compactSuccess", &makeButton<VmCompactSuccessButton>},
        {"regular", &makeButton<VmRegularButton>},
        {"regularOutlined", &makeButton<VmRegularOutlinedButton>},
        {"regularOutlinedStrong", &makeButton<VmRegularOutlinedStrongButton>},
        {"regularSuccess", &makeButton<VmRegularSuccessButton>},
    };
    // A null kind is treated as an empty name. That matches no row and ends in a plain
    // QPushButton.
    const std::string_view name = kind ? kind : "";
    for (const auto& [known, make] : kinds) {
        if (known == name)
            return make(parent);
    }
    // Any other name that is not in the table stops a build with assertions on; with them off, it
    // also yields a plain button.
    Q_ASSERT_X(name.empty(), "WidgetStyle::variant", kind);
    return new QPushButton(parent);
}

QPushButton* WidgetStyle::button(QPushButton* made, const char* key)
{
    // Names and returns the same button it was given, so it also serves buttons made elsewhere.
    // `made` must not be null, and its ownership does not change.
    made->setObjectName(QString::fromLatin1(key));
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

} // namespace velmora
