#include "classroom/sharing/PresentersFileDialog.h"

#include "foundation/Config.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace mirvala {
namespace {

// The dialog's owner: with it, the dialog goes and can no longer answer.
class OpenDialog : public QObject {
public:
    OpenDialog(QObject* owner, std::function<void(const QString&)> chosen) : QObject(owner), m_chosen(std::move(chosen))
    {
    }

    void answer(const QString& path)
    {
        auto chosen = std::exchange(m_chosen, {});
        deleteLater();
        if (chosen)
            chosen(path);
    }

    void close()
    {
        auto chosen = std::exchange(m_chosen, {});
        delete this;
        if (chosen)
            chosen({});
    }

private:
    std::function<void(const QString&)> m_chosen;
};

QList<QPointer<OpenDialog>>& openDialogs()
{
    static QList<QPointer<OpenDialog>> dialogs;
    return dialogs;
}

} // namespace

void choosePresentersFile(QObject* owner, const FileRequest& request, std::function<void(const QString& path)> chosen)
{
    auto* dialog = new OpenDialog(owner, std::move(chosen));
    openDialogs().removeAll(nullptr);
    openDialogs().append(dialog);
    platform().chooseFile(dialog, request, [dialog = QPointer(dialog)](const QString& path) {
        if (dialog)
            dialog->answer(path);
    });
}

void closeFileDialogsOfLostRole()
{
    if (config().isHost() || config().isPresenter())
        return;
    for (const QPointer<OpenDialog>& dialog : std::exchange(openDialogs(), {})) {
        if (dialog)
            dialog->close();
    }
}

} // namespace mirvala
