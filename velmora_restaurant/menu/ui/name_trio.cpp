/*
 * Stacks three text fields and handles them as one value: an edit in one of them emits edited()
 * with the current texts of all three, so a listener can store the trio without asking which one
 * changed. The array index stands for the language throughout: 0 Arabic, 1 French, 2 English.
 */
#include "velmora_restaurant/menu/ui/name_trio.h"

#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/ui/draft_text_field.h"

#include <QVBoxLayout>

namespace velmora {

namespace {
// In the order of m_fields: the prefix "size-name-0" gives "size-name-0-ar", "size-name-0-fr" and
// "size-name-0-en".
const char* const kSuffixes[3] = {"-ar", "-fr", "-en"};
}

NameTrio::NameTrio(const QString& keyPrefix, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The loop variable refers to the array slot itself, so the assignment fills m_fields. Keys
    // follow after the loop, as setKeyPrefix() needs all three fields.
    for (DraftTextField*& field : m_fields) {
        field = new DraftTextField({}, DraftTextField::Mode::text, ItemDraft::maxNameLength, 1, this);
        column->addWidget(field);
        connect(field, &DraftTextField::edited, this,
                [this] { emit edited(m_fields[0]->value(), m_fields[1]->value(), m_fields[2]->value()); });
    }
    setKeyPrefix(keyPrefix);
}

void NameTrio::setKeyPrefix(const QString& keyPrefix)
{
    for (int i = 0; i < 3; ++i)
        m_fields[i]->setKey(keyPrefix + QLatin1String(kSuffixes[i]));
}

void NameTrio::setKeys(const QString& ar, const QString& fr, const QString& en)
{
    m_fields[0]->setKey(ar);
    m_fields[1]->setKey(fr);
    m_fields[2]->setKey(en);
}

void NameTrio::setLabels(const QString& ar, const QString& fr, const QString& en, const QString& languageCode)
{
    m_fields[0]->setLabel(ar, languageCode);
    m_fields[1]->setLabel(fr, languageCode);
    m_fields[2]->setLabel(en, languageCode);
}

void NameTrio::setValues(const QString& ar, const QString& fr, const QString& en)
{
    m_fields[0]->setValue(ar);
    m_fields[1]->setValue(fr);
    m_fields[2]->setValue(en);
}

} // namespace velmora
