/*
 * Builds the card of one preview row: name and status, then its errors, warnings, changes and unit
 * note, and for a row in error one edit field per fixable value. Typing emits fixed() with the
 * row's index, the field's name and the raw text; the card keeps no copy of the values. showSent()
 * goes the other way and writes values into the fields without emitting. It finds out which field
 * an edit stands for from its object name, so the pattern set in the constructor and the split in
 * showSent() have to change together.
 */
#include "velmora_restaurant/stock/ui/import_row_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

namespace import_row_card {

// The label key of a field a row fixes or the platform says it changes; none for another field.
const char16_t* labelKey(const QString& field)
{
    // The constructor passes the result straight on as a label, without a null test, so every name
    // that fixedFields() can return needs an entry here.
    static const QList<std::pair<QString, const char16_t*>> keys{{"name", u"imp_f_name"},
                                                                 {"unit", u"imp_f_unit"},
                                                                 {"purchaseFactor", u"imp_f_factor"},
                                                                 {"price", u"imp_f_price"},
                                                                 {"barcode", u"imp_f_barcode"},
                                                                 {"minQty", u"imp_f_min"},
                                                                 {"openingQty", u"imp_f_opening"},
                                                                 {"purchaseUnit", u"imp_f_purchase_unit"}};
    for (const auto& [name, key] : keys) {
        if (name == field)
            return key;
    }
    return nullptr;
}

// What an update would overwrite, one field a line: its label, the value before and after.
QString changesText(const InvStrings& strings, const QList<ImportChange>& changes)
{
    // A missing value and an empty one read the same: as a dash.
    const auto value = [](const std::optional<QString>& side) {
        return ltrIsolate(side && !side->isEmpty() ? *side : QStringLiteral("—"));
    };
    QStringList lines{strings(u"imp_changes")};
    for (const ImportChange& change : changes) {
        // A field without a label still gets its line, under its raw name, so no overwritten value
        // goes unmentioned.
        const char16_t* key = labelKey(change.field);
        const QString field = key ? strings(key) : isolate(change.field);
        // With neither side given, the label stands alone. With one side, the other becomes a
        // dash: no old value and a new one of 5 reads as a change from — to 5.
        if (!change.from && !change.to)
            lines << field;
        else
            lines << strings(u"imp_change", {{QStringLiteral("f"), field},
                                             {QStringLiteral("old"), value(change.from)},
                                             {QStringLiteral("new"), value(change.to)}});
    }
    return lines.join(u'\n');
}

QLabel* line(QWidget* parent, const QString& text, const QColor& color, const QString& language, VmTextRole role,
             int weight)
{
    auto* label = WidgetStyle::label(parent);
    // Names and values come from the imported table, so markup in them has to show as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(WidgetStyle::font(language, role, weight));
    WidgetStyle::keepTextColor(label, color);
    return label;
}

QString quantity(const InvStrings& strings, const QString& number, const QString& unit)
{
    // The isolate covers the number alone; the translated unit stays outside and follows the
    // direction of the sentence.
    return ltrIsolate(number) + u' ' + strings.unit(unit);
}

} // namespace import_row_card

// Tells which quantities of a row were affected by a change of its unit, each with its value
// afterwards and the new unit. The result is empty when there was no change or no quantity is
// filled in, and the card then hides the note.
QString ImportRowCard::unitNote(const QString& language, const std::optional<ImportSession::UnitChange>& change)
{
    using import_row_card::quantity;
    if (!change)
        return {};
    const InvStrings strings(language);
    QStringList parts;
    // toString() gives an empty string for a missing key and also for a JSON number, so a quantity
    // is listed only when it is stored as a string.
    const QString minimum = change->after.value(u"minQty").toString();
    if (!minimum.isEmpty())
        parts << strings(u"imp_unit_min", {{QStringLiteral("q"), quantity(strings, minimum, change->to)}});
    const QString opening = change->after.value(u"openingQty").toString();
    if (!opening.isEmpty())
        parts << strings(u"imp_unit_opening", {{QStringLiteral("q"), quantity(strings, opening, change->to)}});
    const QString factor = change->after.value(u"purchaseFactor").toString();
    if (!factor.isEmpty())
        parts << strings(u"imp_unit_factor", {{QStringLiteral("f"), quantity(strings, factor, change->to)}});
    if (parts.isEmpty())
        return {};
    return strings(u"imp_unit_note", {{QStringLiteral("from"), isolate(change->from)},
                                      {QStringLiteral("to"), strings.unit(change->to)},
                                      {QStringLiteral("list"), parts.join(strings(u"imp_sep"))}});
}

// The order here is the order of the fields on the card. A row with MIN_INVALID gets name, unit,
// purchaseFactor, minQty, price and barcode.
QStringList ImportRowCard::fixedFields(const ImportPlanRow& row)
{
    QStringList fields{"name", "unit", "purchaseFactor"};
    // A quantity the platform could not read is fixed here too, beside the factor.
    if (row.errors.contains(u"MIN_INVALID"))
        fields << "minQty";
    if (row.errors.contains(u"QTY_INVALID"))
        fields << "openingQty";
    fields << "price"
           << "barcode";
    return fields;
}

// Two numbers identify a row here. The card and its status are named by position; the note, the
// changes and the edit fields are named by row.index, which is also what fixed() reports. The two
// need not be equal, so neither can stand in for the other.
ImportRowCard::ImportRowCard(const ImportPlanRow& row, const std::optional<QJsonObject>& sent, int position,
                             const QString& language, const QString& note, QWidget* parent)
    : VmCard(nullptr, QMargins(12, 10, 12, 10),
             row.status == u"ERROR" ? std::optional<QColor>(vm(parent).error) : std::nullopt, 1, parent)
{
    using import_row_card::line;
    setObjectName(QStringLiteral("import-row-%1").arg(position));
    const InvStrings strings(language);
    const VmColors& colors = vm(parent);
    auto* content = new QWidget;
    QVBoxLayout* column = flushColumn(content, 4);

    auto* head = new QHBoxLayout;
    QLabel* name = line(content, row.name.isEmpty() ? QStringLiteral("—") : row.name, colors.text, language,
                        VmTextRole::bodyMedium, 700);
    alignToStart(name, language);
    head->addWidget(name, 1);
    // Any status other than ERROR and SAME gets the success colour, including one added later.
    const QColor statusColor = row.status == u"ERROR"  ? colors.error
                               : row.status == u"SAME" ? colors.textMuted
                                                       : colors.success;
    QLabel* status = line(content, strings(QStringLiteral("imp_st_") + row.status), statusColor, language,
                          VmTextRole::bodyMedium, 800);
    status->setWordWrap(false);
    status->setObjectName(QStringLiteral("import-status-%1").arg(position));
    head->addWidget(status, 0, Qt::AlignTop);
    column->addLayout(head);

    for (const QString& code : row.errors) {
        QLabel* error = line(content, strings(QStringLiteral("imp_err_") + code), colors.error, language,
                             VmTextRole::bodyMedium, 400);
        alignToStart(error, language);
        column->addWidget(error);
    }
    // Warnings take their texts from the same imp_err_ keys as errors; the muted colour and
    // smaller type set them apart.
    for (const QString& code : row.warnings) {
        QLabel* warning = line(content, strings(QStringLiteral("imp_err_") + code), colors.textMuted, language,
                               VmTextRole::bodySmall, 400);
        alignToStart(warning, language);
        column->addWidget(warning);
    }

    if (!row.changes.isEmpty()) {
        QLabel* changes = line(content, import_row_card::changesText(strings, row.changes), colors.textMuted, language,
                               VmTextRole::bodySmall, 400);
        changes->setObjectName(QStringLiteral("import-changes-%1").arg(row.index));
        alignToStart(changes, language);
        column->addWidget(changes);
    }

    // The label is made even when there is no note, because showSent() may have one to show later
    // and sets it without a null test.
    m_note = line(content, note, colors.textMuted, language, VmTextRole::bodySmall, 400);
    m_note->setObjectName(QStringLiteral("import-unit-note-%1").arg(row.index));
    alignToStart(m_note, language);
    m_note->setVisible(!note.isEmpty());
    column->addWidget(m_note);

    // The fields are filled from the values sent for the row, so without those even a row in error
    // shows its messages only.
    if (row.status == u"ERROR" && sent) {
        const qsizetype index = qsizetype(row.index);
        for (const QString& field : fixedFields(row)) {
            column->addWidget(DialogFrame::caption(language, strings(import_row_card::labelKey(field))));
            // The value goes in before the signal is connected, so filling a new card does not
            // count as a fix.
            auto* edit = new QLineEdit(sent->value(field).toString(), content);
            edit->setObjectName(QStringLiteral("import-fix-%1-%2").arg(row.index).arg(field));
            // Units, numbers and codes read left to right in every language; a name as it is written.
            if (field != u"name") {
                edit->setLayoutDirection(Qt::LeftToRight);
                edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                // These hints choose an on-screen keyboard and check nothing: letters from a
                // hardware keyboard still reach fixed().
                if (field == u"purchaseFactor")
                    edit->setInputMethodHints(Qt::ImhDigitsOnly);
                else if (InventoryImport::numberFields().contains(field))
                    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            }
            // Index and field are captured by value, since the lambda outlives both the loop and
            // the row reference.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, index, field](const QString& text) { emit fixed(index, field, text); });
            column->addWidget(edit);
        }
    }
    setChild(content);
}

// Brings an existing card up to date without rebuilding it, so the focus stays in the field being
// typed in.
void ImportRowCard::showSent(const QJsonObject& sent, const QString& note)
{
    for (auto* edit : findChildren<QLineEdit*>()) {
        // Takes everything from the fourth part on: import-fix-3-price gives price.
        const QString field = edit->objectName().section(u'-', 3);
        const QString value = sent.value(field).toString();
        // Comparing the trimmed text leaves "2 " alone when the value is "2"; rewriting it would
        // drop the space and move the cursor while the user types. A field missing from sent
        // counts as empty and clears its edit.
        if (edit->text().trimmed() != value) {
            // Without the blocker, setText() would emit textChanged and the value would go out
            // again through fixed() as if the user had typed it.
            const QSignalBlocker quiet(edit);
            edit->setText(value);
        }
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

} // namespace velmora
