#pragma once

#include "plugins/file_selector_service.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QFileDialog;
class QWidget;

namespace velmora {

// The system's open and save dialogs, opened without a nested event loop (QDialog::open) on top of
// the engine's view; `done` runs once, when the user chose or cancelled.
class FileSelectorPlugin : public QObject, public FileSelectorService
{
    Q_OBJECT
    Q_DISABLE_COPY(FileSelectorPlugin)

public:
    explicit FileSelectorPlugin(QWidget* dialogParent);
    ~FileSelectorPlugin() override;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    void openFile(const QString& title, const QList<Filter>& filters, Done done) override;
    void saveFile(const QString& title, const QString& suggestedName, const QList<Filter>& filters, Done done) override;

    // "Images (*.png *.jpg)" for each filter that names at least one extension.
    static QStringList nameFilters(const QList<Filter>& filters);

private:
    QFileDialog* makeDialog(const QString& title, const QList<Filter>& filters);
    void show(QFileDialog* dialog, Done done);

    QPointer<QWidget> m_dialogParent;
    QList<QPointer<QFileDialog>> m_dialogs;
};

} // namespace velmora
