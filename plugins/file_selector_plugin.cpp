/*
 * Opens file dialogs without blocking and reports the choice through a callback. Opening and
 * saving both configure a dialog from makeDialog() and pass it to show(), which tracks it in
 * m_dialogs until it finishes. The callback receives the chosen path, or an empty optional on
 * cancel.
 */
#include "plugins/file_selector_plugin.h"

#include <QFileDialog>

#include <memory>
#include <utility>

namespace velmora {

namespace {

// "png", ".png" and "*.png" all name the same extension.
QString bareExtension(QString extension)
{
    // Trimming comes first so that the prefix tests see the real start; " *.tar.gz " gives
    // "tar.gz".
    extension = extension.trimmed();
    if (extension.startsWith(QLatin1String("*.")))
        extension.remove(0, 2);
    else if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return extension;
}

} // namespace

FileSelectorPlugin::FileSelectorPlugin(QWidget* dialogParent) : m_dialogParent{dialogParent} {}

FileSelectorPlugin::~FileSelectorPlugin()
{
    // Dialogs still open die with the plug-in; their callbacks are not run.
    for (const QPointer<QFileDialog>& dialog : std::as_const(m_dialogs)) {
        if (dialog) {
            // Disconnecting before the delete keeps the finished handler from running here, where
            // it would alter m_dialogs during the loop and call back.
            dialog->disconnect(this);
            delete dialog.data();
        }
    }
}

void FileSelectorPlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<FileSelectorPlugin>(registrar->view()));
}

void FileSelectorPlugin::openFile(const QString& title, const QList<Filter>& filters, Done done)
{
    QFileDialog* dialog = makeDialog(title, filters);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    show(dialog, std::move(done));
}

void FileSelectorPlugin::saveFile(const QString& title, const QString& suggestedName, const QList<Filter>& filters,
                                  Done done)
{
    QFileDialog* dialog = makeDialog(title, filters);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The first filter that lists extensions supplies the suffix: with "*.csv", a typed "report"
    // is saved as "report.csv".
    for (const Filter& filter : filters) {
        if (!filter.extensions.isEmpty()) {
            dialog->setDefaultSuffix(bareExtension(filter.extensions.first()));
            break;
        }
    }
    if (!suggestedName.isEmpty())
        dialog->selectFile(suggestedName);
    show(dialog, std::move(done));
}

QStringList FileSelectorPlugin::nameFilters(const QList<Filter>& filters)
{
    QStringList result;
    for (const Filter& filter : filters) {
        QStringList patterns;
        for (const QString& extension : filter.extensions) {
            const QString bare = bareExtension(extension);
            if (!bare.isEmpty())
                patterns.append(QStringLiteral("*.") + bare);
        }
        if (patterns.isEmpty())
            continue;
        // A blank label falls back to the patterns, giving "*.csv (*.csv)".
        const QString label = filter.label.trimmed().isEmpty() ? patterns.join(QLatin1Char(' ')) : filter.label;
        // Passing both texts to one arg() call keeps a "%2" inside a label from being replaced.
        result.append(QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' '))));
    }
    return result;
}

QFileDialog* FileSelectorPlugin::makeDialog(const QString& title, const QList<Filter>& filters)
{
    auto* dialog = new QFileDialog(m_dialogParent.data(), title);
    dialog->setObjectName(QStringLiteral("velmora_file_dialog"));
    const QStringList names = nameFilters(filters);
    if (!names.isEmpty())
        dialog->setNameFilters(names);
    return dialog;
}

void FileSelectorPlugin::show(QFileDialog* dialog, Done done)
{
    // Drops entries whose dialog was destroyed elsewhere, such as along with its parent widget;
    // their QPointer has become null.
    m_dialogs.removeAll(nullptr);
    m_dialogs.append(dialog);
    connect(dialog, &QDialog::finished, this, [this, dialog, done = std::move(done)](int result) {
        m_dialogs.removeAll(dialog);
        std::optional<QString> chosen;
        if (result == QDialog::Accepted) {
            const QStringList files = dialog->selectedFiles();
            if (!files.isEmpty() && !files.first().isEmpty())
                chosen = files.first();
        }
        // The dialog is still emitting finished, so it is deleted later, not here. The callback
        // comes last, once the list no longer holds this dialog.
        dialog->deleteLater();
        if (done)
            done(std::move(chosen));
    });
    dialog->open();
}

} // namespace velmora
