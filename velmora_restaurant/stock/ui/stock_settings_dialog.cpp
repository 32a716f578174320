/*
 * Edits the stock settings in a form: a check box, a choice between two cost methods and two
 * fields of days. The constructor fills the inputs from the controller's settings and disables
 * them unless the loaded list grants managing; save() reads them back, checks the days and sends
 * everything in one call. The cost method is held in m_method, apart from its radio buttons, so
 * that a code matching neither survives a save.
 */
#include "velmora_restaurant/stock/ui/stock_settings_dialog.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/wrapping_check_box.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// These codes are compared with the one in the settings and sent back as they are, so their
// spelling is part of the exchange with the platform.
const QString kAverage = QStringLiteral("AVG");
const QString kLast = QStringLiteral("LAST");

QLabel* heading(const QString& text, const QString& language, QWidget* parent)
{
    auto* label = WidgetStyle::label(parent);
    label->setText(text);
    WidgetStyle::setTextStyle(label, vm(parent).text, language, VmTextRole::titleSmall, true);
    return label;
}

QLabel* hint(const QString& text, const QString& language, QWidget* parent)
{
    auto* label = WidgetStyle::label(parent);
    label->setText(text);
    label->setWordWrap(true);
    WidgetStyle::setTextStyle(label, vm(parent).textMuted, language, VmTextRole::bodySmall);
    return label;
}

// A whole number of days, or none for anything else (empty, decimals, letters).
std::optional<qint64> days(const QLineEdit* field)
{
    // Spaces around the digits are dropped, so " 7 " gives 7. A minus sign is read too, "-3"
    // giving -3, so the range is left to save(). A number too large for 64 bits gives none.
    bool ok = false;
    const qint64 value = field->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

StockSettingsDialog::StockSettingsDialog(StockController& controller, QString language, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"settings"), QStringLiteral("settings"),
                      QStringLiteral("settings-save"), std::nullopt, parent)
{
    setObjectName(QString::fromLatin1(testKey));
    setLayoutDirection(AppL10n::of(language).layoutDirection());
    const InvStrings strings(language);
    const StockSettings& settings = controller.settings();
    // While no list is loaded the right is unknown, and the inputs stay disabled.
    const bool allowed = controller.list() && controller.list()->canManage;
    m_method = settings.costMethod;

    auto* fields = new QWidget(this);
    QVBoxLayout* column = flushColumn(fields, 6);

    // A long sentence: it wraps in the dialog's column.
    auto* autoRow = new WrappingCheckBox(strings(u"s_auto"), QStringLiteral("settings-auto"), fields);
    autoRow->setEnabled(allowed);
    m_auto = autoRow->box();
    m_auto->setChecked(settings.autoDisable);
    column->addWidget(autoRow);
    column->addWidget(hint(strings(u"s_auto_hint"), language, fields));
    column->addSpacing(8);

    column->addWidget(heading(strings(u"s_cost_method"), language, fields));
    m_methods = new QButtonGroup(this);
    m_average = new QRadioButton(WidgetStyle::literal(strings(u"s_avg")), fields);
    m_average->setObjectName(QStringLiteral("settings-avg"));
    m_last = new QRadioButton(WidgetStyle::literal(strings(u"s_last")), fields);
    m_last->setObjectName(QStringLiteral("settings-last"));
    for (QRadioButton* choice : {m_average, m_last}) {
        m_methods->addButton(choice);
        choice->setEnabled(allowed);
        column->addWidget(choice, 0, Qt::AlignLeading);
    }
    // A code the platform sent that is neither shows no choice, and is sent back as it came.
    m_methods->setExclusive(false);
    m_average->setChecked(m_method == kAverage);
    m_last->setChecked(m_method == kLast);
    m_methods->setExclusive(true);
    // Choosing the second method after the first fires toggled on both buttons: the first reports
    // false, which is ignored, and the second reports true, which stores its code.
    connect(m_average, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_method = kAverage;
    });
    connect(m_last, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_method = kLast;
    });
    column->addSpacing(8);

    column->addWidget(heading(strings(u"ro_settings"), language, fields));
    auto* horizons = new QGridLayout;
    horizons->setHorizontalSpacing(12);
    horizons->setVerticalSpacing(4);
    // Fills one grid column from the top: label in row 0, field in row 1, help in row 2. Sharing
    // the rows keeps the two fields level even when one label wraps and the other does not.
    const auto dayField = [&](const char* key, qint64 value, const char16_t* label, const char16_t* help, int at) {
        horizons->addWidget(hint(strings(label), language, fields), 0, at);
        auto* field = new QLineEdit(QString::number(value), fields);
        field->setObjectName(QString::fromLatin1(key));
        // Numbers read left to right even when the language lays the dialog out from right to
        // left.
        field->setLayoutDirection(Qt::LeftToRight);
        // This only advises on-screen keyboards; letters can still be typed or pasted, so save()
        // has to parse the text.
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        field->setEnabled(allowed);
        horizons->addWidget(field, 1, at);
        QLabel* help_ = hint(strings(help), language, fields);
        horizons->addWidget(help_, 2, at, Qt::AlignTop);
        return field;
    };
    m_cover = dayField("settings-cover", settings.coverDays, u"ro_cover", u"ro_cover_hint", 0);
    m_lead = dayField("settings-lead", settings.leadDays, u"ro_lead", u"ro_lead_hint", 1);
    horizons->setColumnStretch(0, 1);
    horizons->setColumnStretch(1, 1);
    column->addLayout(horizons);
    body()->addWidget(fields);
}

void StockSettingsDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    const std::optional<qint64> cover = days(m_cover);
    const std::optional<qint64> lead = days(m_lead);
    // Kept apart from the lead's test so that the error can point at the right field. With cover 0
    // and lead blank the cover field is named first; with a valid cover and lead -1 it is the lead
    // field. A lead of 0 is accepted, a cover of 0 is not.
    const bool coverRead = cover && *cover >= 1 && *cover <= maxCoverDays;
    if (!coverRead || !lead || *lead < 0 || *lead > maxLeadDays) {
        setOwnError(InvStrings(language())(u"invalid_input"), coverRead ? m_lead : m_cover);
        return;
    }
    // Both optionals hold a value here, since the test above returned otherwise. The method goes
    // out as last chosen, or as it came if no choice was made.
    send(stock->saveSettings(m_auto->isChecked(), m_method, *cover, *lead));
}

QCoro::Task<> showStockSettings(QWidget* parent, StockController* controller, QString language)
{
    return showOwned<StockSettingsDialog>(parent, controller, std::move(language));
}

} // namespace velmora
