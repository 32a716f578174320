/*
 * Produces the application's style sheet as one string from a colour set and a script, and a small
 * extra rule for inputs in error. build() starts from a template with named placeholders, works
 * out a value for each name once, and replaces the names one after another. Colours pass through
 * css(), while the font helpers turn the families of VmFonts into finished declarations. Nothing
 * is kept between calls and no widget is touched, so a change of theme or script shows only when a
 * newly built sheet is applied.
 */
#include "velmora_foundation/ui/theme/vm_style_sheet.h"

#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QStringList>

namespace velmora {

namespace {

// The placeholders for brand, text on brand and snack bar are filled from these constants and not
// from the set given to build(), so they are the same in light and dark. Editing the brand colours
// of VmColors does not reach the sheet: both places have to change together.
const QColor kBrand = QColor::fromRgba(0xFFFDC218);
const QColor kOnBrand = QColor::fromRgba(0xFF16254F);
const QColor kSnackBar = QColor::fromRgba(0xFF203A7E);

QString css(const QColor& color)
{
    // The short form has no room for alpha, so it serves opaque colours only. Others are written
    // with alpha as an integer from 0 to 255, like the other channels: black at alpha 128 becomes
    // rgba(0, 0, 0, 128).
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// font-family, font-size and font-weight of a role. Style sheets know no letter spacing or line
// height: widgets that need them take VmFonts::font() or VmTextSpec.
QString font(VmScript script, VmTextRole role)
{
    // The families depend on what VmFonts has registered by now. A sheet built before the fonts
    // are loaded lacks the Poppins families named after a weight, and it does not gain them later:
    // it has to be built again.
    const VmTextSpec spec = VmTextSpec::of(script, role);
    QStringList quoted;
    for (const QString& family : VmFonts::families(script, spec.weight))
        quoted << QLatin1Char('"') + family + QLatin1Char('"');
    // The size is rounded as VmFonts::font() rounds it, so a widget styled by the sheet and one
    // given its font directly agree. The text ends in a semicolon, which is why the template
    // writes its font placeholders without one.
    return QStringLiteral("font-family: %1; font-size: %2px; font-weight: %3;")
        .arg(quoted.join(QStringLiteral(", ")))
        .arg(qRound(spec.size))
        .arg(spec.weight);
}

// A heavier weight of a role's font names the families of that weight too: a Poppins family that
// carries its weight in its name ("Poppins SemiBold") asked at 700 is matched as itself and drawn
// faked bold, and loads a font engine of its own beside the true Bold's.
QString bold(VmScript script)
{
    QStringList quoted;
    for (const QString& family : VmFonts::families(script, 700))
        quoted << QLatin1Char('"') + family + QLatin1Char('"');
    // No size is given, so the one set by another matching rule stays in force: a rule can state
    // 16px beside this, or keep the size of the role it builds on. With a Cairo that draws Latin,
    // Arabic gives font-family: "Cairo"; font-weight: 700;
    return QStringLiteral("font-family: %1; font-weight: 700;").arg(quoted.join(QStringLiteral(", ")));
}

// The digits of a keypad: the Latin typeface, bold, at 22 px, whatever the script of the interface.
QString keypadDigits()
{
    QStringList quoted;
    // Latin is asked for by name, not taken from the interface's script: in Arabic the list could
    // otherwise be Cairo alone, and the digits would change typeface with the language.
    for (const QString& family : VmFonts::families(VmScript::latin, 700))
        quoted << QLatin1Char('"') + family + QLatin1Char('"');
    return QStringLiteral("font-family: %1; font-size: 22px; font-weight: 700;").arg(quoted.join(QStringLiteral(", ")));
}

} // namespace

// Makes one rule for the selector `kind`, with the error colour as its border. The padding is
// stated again because it has to match the field's usual box in the main sheet, compact or not, or
// the text would shift when the error appears.
QString VmStyleSheet::inputError(const QColor& error, QLatin1String kind, bool compact)
{
    // Border plus padding stays constant between states. A normal field has 1 + 12 = 13 px above
    // its text and 2 + 11 = 13 px when focused; a compact one has 1 + 6 = 7 px and 2 + 5 = 7 px. A
    // new padding here needs the same change in the template's plain and focus rules.
    return QStringLiteral("%1 { border: 1px solid %2; padding: %3; }")
        .arg(kind, css(error), compact ? QStringLiteral("6px 12px") : QStringLiteral("12px 16px"));
}

// Selectors write velmora::X as velmora--X and match the class name in Qt's meta-object, so
// renaming a widget class without its rules here silently drops its look. Radii go with heights:
// the accent pill is 44 px high with a radius of 22, the busy button 52 with 26, and a chip's 30
// px plus two 1 px borders makes 32 with 16. Change such a pair together to keep the ends round.
QString VmStyleSheet::build(const VmColors& c, VmScript script)
{
    // Placeholders: colours by name, fonts by role; filled in one pass below.
    QString sheet = QStringLiteral(R"(
QToolTip { background-color: %snackBar; color: #ffffff; border: none; padding: 4px 8px; }

velmora--VmAppBar { background-color: %surface; color: %text; border: none; }
velmora--VmAppBarTitle { color: %text; %headlineSmall }

QPushButton {
    background-color: %brand; color: %onBrand; border: none; border-radius: 12px;
    min-height: 52px; padding: 0px 24px; %labelLarge
}
QPushButton:hover { background-color: %brandHover; }
QPushButton:disabled { background-color: %surfaceHigh; color: %textMuted; }

/* The variants name a class only, so QPushButton:hover and :disabled above outweigh them: each
   variant states its own hover and disabled looks after them. */
velmora--VmOutlinedButton {
    background-color: transparent; color: %text; border: 1px solid %outline; border-radius: 12px;
    min-height: 46px; padding: 0px 24px; %labelLarge
}
velmora--VmOutlinedButton:hover { background-color: %surfaceLow; }
velmora--VmOutlinedButton:disabled { background-color: transparent; color: %textMuted; border-color: %outlineVariant; }
velmora--VmSlimOutlinedButton { min-height: 32px; padding: 0px 12px; }
/* A font the sheet sets outweighs the widget's own: the keys' digits are set here. */
velmora--VmKeypadButton { padding: 0px; %keypadDigits }

velmora--VmTextButton, velmora--VmTextToolButton {
    background-color: transparent; color: %link; border: none; border-radius: 12px;
    min-height: 40px; padding: 0px 12px; %labelLarge
}
velmora--VmTextButton:hover, velmora--VmTextToolButton:hover { background-color: %surfaceLow; }
velmora--VmTextButton:disabled, velmora--VmTextToolButton:disabled {
    background-color: transparent; color: %textMuted;
}
/* No colour of the sheet's: the label takes the button's palette, kept through every polish. */
velmora--VmInkTextButton { color: none; }

velmora--VmChipButton {
    background-color: %surfaceLow; color: %text; border: 1px solid %outlineVariant; border-radius: 16px;
    min-height: 30px; max-height: 30px; padding: 0px 12px; %labelMedium
}
velmora--VmChipButton:hover, velmora--VmChipButton:disabled { background-color: %surfaceLow; color: %text; }
velmora--VmChipButton:checked { background-color: %brand; color: %onBrand; border-color: %brand; }

QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {
    background-color: %surfaceLow; color: %text; border: 1px solid %outline; border-radius: 12px;
    padding: 12px 16px; selection-background-color: %brand; selection-color: %onBrand; %bodyMedium
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 2px solid %focus; padding: 11px 15px;
}
/* The arrow sits inside the field's own rounded border, at its end in the reading direction (the sheet
   mirrors the position for right-to-left), instead of the base style's separate box over the border. */
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: center right; width: 28px; border: none;
    background: transparent;
}
QComboBox::down-arrow { width: 10px; height: 10px; }
velmora--VmCompactLineEdit { padding: 6px 12px; }
velmora--VmCompactLineEdit:focus { padding: 5px 11px; }
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {
    background-color: %surfaceHigh; color: %textMuted;
}

velmora--VmCardFrame {
    background-color: %surfaceLow; border: 1px solid %outlineVariant; border-radius: 16px;
}
velmora--VmBoxFrame { border: 1px solid %outlineVariant; border-radius: 12px; }

velmora--VmDivider { background-color: %outlineVariant; border: none; min-height: 1px; max-height: 1px; }

velmora--VmBottomSheet {
    background-color: %surface; border: none; border-top-left-radius: 24px; border-top-right-radius: 24px;
}

velmora--VmSnackBar { background-color: %snackBar; border: none; border-radius: 4px; }
velmora--VmSnackBar QLabel { color: #ffffff; %bodyMedium }
velmora--VmSnackBar velmora--VmTextButton { color: #ffd54f; }
velmora--VmSnackBar velmora--VmSnackBarClose { color: #ffffff; }

velmora--VmSuccessButton { background-color: %success; color: %onSuccess; }
velmora--VmSuccessButton:hover { background-color: %successHover; }
velmora--VmSuccessButton:disabled { background-color: %surfaceHigh; color: %textMuted; }
velmora--VmDangerButton, velmora--VmDangerButton:hover, velmora--VmDangerBusyButton,
velmora--VmDangerBusyButton:hover { background-color: %error; color: %onError; }
velmora--VmDangerButton:disabled, velmora--VmDangerBusyButton:disabled {
    background-color: %surfaceHigh; color: %textMuted;
}
velmora--VmDangerTextButton:enabled { color: %error; }

/* The accent red of offers and of what sends an order or sets the restaurant up, and white with
   the red for a button on an accent fill. The shapes below keep each its colours. */
velmora--VmAccentButton, velmora--VmAccentBusyButton { background-color: %accent; color: %onAccent; }
velmora--VmAccentButton:hover, velmora--VmAccentBusyButton:hover { background-color: %accentHover; }
velmora--VmAccentButton:disabled { background-color: %surfaceHigh; color: %textMuted; }
/* Busy is the only time it is disabled: its ring turns on the red. */
velmora--VmAccentBusyButton:disabled { background-color: %accent; color: %onAccent; }
velmora--VmAccentPillButton { min-height: 44px; max-height: 44px; border-radius: 22px; %bold }
velmora--VmAccentBusyButton { min-height: 52px; max-height: 52px; border-radius: 26px; %bold }
velmora--VmAccentBannerButton { padding: 8px 16px; border-radius: 18px; }
velmora--VmOnAccentButton, velmora--VmOnAccentButton:hover { background-color: %onAccent; color: %accent; }
velmora--VmOnAccentPillButton { min-height: 40px; border-radius: 20px; padding: 0px 16px; %bold }
velmora--VmStrongButton, velmora--VmStrongAccentButton { %bold }

velmora--VmSmallButton { min-height: 40px; padding: 0px 16px; }
velmora--VmSmallTextButton { min-height: 28px; min-width: 28px; padding: 0px 6px; %bold }

velmora--VmLargeChipButton, velmora--VmLargeChipButton:hover, velmora--VmLargeChipButton:disabled {
    background-color: %surface; color: %text; border: 1px solid %outline; border-radius: 16px;
    min-height: 20px; padding: 6px 14px;
}
velmora--VmLargeChipButton:checked { background-color: %brand; color: %onBrand; border-color: %brand; }

velmora--VmTileButton, velmora--VmTileButton:hover {
    background-color: %surfaceLow; border: 1px solid %outlineVariant; border-radius: 12px;
}
velmora--VmPillToolButton {
    background-color: %surfaceLow; color: %text; border: 1px solid %outline; border-radius: 22px; padding: 0px 16px;
}
velmora--VmOutlinedStrongButton {
    background-color: transparent; color: %text; border: 2px solid %outline; border-radius: 12px; %labelLarge
}
velmora--VmOutlinedStrongButton:hover { background-color: transparent; }
velmora--VmOutlinedStrongButton:disabled {
    background-color: transparent; color: %textMuted; border-color: %outlineVariant;
}
/* The sizes come last: of the same weight as the variants' rules, they outweigh them by order. */
velmora--VmCompactButton, velmora--VmCompactOutlinedButton, velmora--VmCompactOutlinedStrongButton,
velmora--VmCompactSuccessButton {
    min-height: 44px; max-height: 44px; border-radius: 12px; padding: 0px 8px; font-size: 16px; %bold
}
velmora--VmRegularButton, velmora--VmRegularOutlinedButton, velmora--VmRegularOutlinedStrongButton,
velmora--VmRegularSuccessButton {
    min-height: 48px; max-height: 48px; border-radius: 16px; padding: 0px 12px; font-size: 16px; %bold
}
)");

    // Every value is worked out once, however often the template uses it. Hover shades come from
    // darker(), which divides the brightness: 106 takes the brand yellow from 253 to about 239.
    // The text on success is computed because the two sets differ: white reads better on the light
    // set's deep green, the dark surface on the dark set's bright one.
    const QList<std::pair<QString, QString>> values{
        // Longer names first: "%surfaceLow" must not be taken for "%surface" followed by "Low".
        {QStringLiteral("%surfaceHigh"), css(c.surfaceHigh)},
        {QStringLiteral("%surfaceLow"), css(c.surfaceLow)},
        {QStringLiteral("%surface"), css(c.surface)},
        {QStringLiteral("%textMuted"), css(c.textMuted)},
        {QStringLiteral("%text"), css(c.text)},
        {QStringLiteral("%outlineVariant"), css(c.outlineVariant)},
        {QStringLiteral("%outline"), css(c.outline)},
        {QStringLiteral("%brandHover"), css(kBrand.darker(106))},
        {QStringLiteral("%brand"), css(kBrand)},
        {QStringLiteral("%onBrand"), css(kOnBrand)},
        {QStringLiteral("%snackBar"), css(kSnackBar)},
        {QStringLiteral("%link"), css(c.link)},
        {QStringLiteral("%focus"), css(c.focus)},
        {QStringLiteral("%onError"), css(c.onError)},
        {QStringLiteral("%onAccent"), css(c.onAccent)},
        {QStringLiteral("%accentHover"), css(c.accent.darker(110))},
        {QStringLiteral("%accent"), css(c.accent)},
        {QStringLiteral("%error"), css(c.error)},
        {QStringLiteral("%onSuccess"), css(VmColors::readableOn(c.success))},
        {QStringLiteral("%successHover"), css(c.success.darker(110))},
        {QStringLiteral("%success"), css(c.success)},
        {QStringLiteral("%headlineSmall"), font(script, VmTextRole::headlineSmall)},
        {QStringLiteral("%labelLarge"), font(script, VmTextRole::labelLarge)},
        {QStringLiteral("%labelMedium"), font(script, VmTextRole::labelMedium)},
        {QStringLiteral("%bodyMedium"), font(script, VmTextRole::bodyMedium)},
        {QStringLiteral("%bold"), bold(script)},
        {QStringLiteral("%keypadDigits"), keypadDigits()},
    };
    // List order is replacement order, so a new name that begins with an existing one must stand
    // before it: "%accentText" placed after "%accent" would come out as "#d93a2bText". The values
    // hold no placeholders themselves, so a later step cannot alter text that an earlier one put
    // in. A name used in the template but matched by no entry stays in the sheet as written.
    for (const auto& [name, value] : values)
        sheet.replace(name, value);
    return sheet;
}

} // namespace velmora
