#include "toolkit/popups/FileChooser.h"

#include "runtime/Texts.h"
#include "toolkit/Stage.h"
#include "toolkit/Theme.h"
#include "toolkit/popups/Alert.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRegularExpression>

namespace mirvala {
namespace {

constexpr const char* CLAIMED = "claimedByChooser";
// The folder that a dialog has last opened, what it held as chosen on opening it, and the last folder whose rows it has
// shown.
constexpr const char* ENTERED_FOLDER = "folderEnteredByChooser";
constexpr const char* CHOSEN_ON_ENTRY = "chosenOnEntryByChooser";
constexpr const char* LISTED_FOLDER = "folderListedByChooser";
constexpr const char* WATCHED_ROW = "rowWatchedByChooser";

// The buttons in the dialog's footer, under its name filter.
QList<QQuickItem*> footerButtons(const QObject* dialog)
{
    QList<QQuickItem*> buttons;
    QList<QQuickItem*> below{dialog->property("footer").value<QQuickItem*>()};
    while (!below.isEmpty()) {
        QQuickItem* item = below.takeLast();
        if (!item)
            continue;
        if (item->inherits("QQuickAbstractButton"))
            buttons.append(item);
        below += item->childItems();
    }
    return buttons;
}

// A save writes one kind of file: a name typed without the extension of its filter gets the filter's first.
QString withExtension(const QString& path, const QStringList& filters)
{
    static const QRegularExpression pattern(R"(\*\.(\w+))");
    QStringList extensions;
    for (const QString& filter : filters) {
        for (const QRegularExpressionMatch& match : pattern.globalMatch(filter))
            extensions.append(match.captured(1));
    }
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || extensions.isEmpty() || std::ranges::any_of(extensions, [&](const QString& extension) {
            return name.endsWith('.' + extension, Qt::CaseInsensitive);
        }))
        return path;
    return path + '.' + extensions.first();
}

QQuickItem* itemAt(QQuickItem* list, int row)
{
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item;
}

// Qt's folder list fills itself anew from the first row that a change in the folder touches, and its view loses its
// place: in a folder that another program writes into all the while, a download or a busy temporary folder, the list
// sprang back to its top under a user who scrolled, the file she had picked became another, and a save wrote that
// file's name over the one she was typing. The view is put back on the file that stood at its top, the picked file
// stays picked where it is still there, and a typed name stays, with the caret and the selection in it.
void keepPlaceOnChange(QObject* dialog, QQuickItem* list, QObject* context)
{
    auto* model = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
    if (!model)
        return;
    struct Place {
        bool held = false;
        QUrl top;
        qreal topOffset = 0;
        int topRow = -1;
        QUrl picked;
        QString name;
        int caret = 0;
        int anchor = 0;
        QUrl folder;
    };
    auto place = std::make_shared<Place>();
    const QPointer<QQuickItem> view = list;
    const QPointer<QObject> box = dialog;
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context, [place, view, box, model] {
        if (!view || !box)
            return;
        place->held = true;
        place->folder = model->property("folder").toUrl();
        const qreal contentY = view->property("contentY").toReal();
        place->topRow = -1;
        QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, place->topRow), Q_ARG(qreal, 0),
                                  Q_ARG(qreal, contentY));
        QQuickItem* top = place->topRow >= 0 ? itemAt(view, place->topRow) : nullptr;
        place->top = top ? top->property("file").toUrl() : QUrl();
        place->topOffset = top ? top->y() - contentY : 0;
        const auto* picked = view->property("currentItem").value<QQuickItem*>();
        place->picked = picked ? picked->property("file").toUrl() : QUrl();
        const QObject* name = box->findChild<QObject*>("fileNameTextField");
        place->name = name ? name->property("text").toString() : QString();
        place->caret = name ? name->property("cursorPosition").toInt() : 0;
        const int selectionStart = name ? name->property("selectionStart").toInt() : 0;
        const int selectionEnd = name ? name->property("selectionEnd").toInt() : 0;
        place->anchor = place->caret == selectionStart ? selectionEnd : selectionStart;
    });
    // A folder emptied is filled again later without a removal before: what was kept from before it emptied, a name
    // typed long ago among it, is not put back over what the user has done since. A change's rows come back at once.
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, [place, context] {
        QMetaObject::invokeMethod(
            context, [place] { place->held = false; }, Qt::QueuedConnection);
    });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, [place, view, box, model] {
        // Another folder opened starts at its top.
        if (!view || !box || !std::exchange(place->held, false) || model->property("folder").toUrl() != place->folder)
            return;
        const auto rowOf = [&](const QUrl& file) {
            int row = -1;
            if (!file.isEmpty())
                QMetaObject::invokeMethod(model, "indexOf", Q_RETURN_ARG(int, row), Q_ARG(QUrl, file));
            return row;
        };
        const int count = model->rowCount();
        if (count == 0)
            return;
        // The view takes the change in first, which would move what is put back.
        QMetaObject::invokeMethod(view, "forceLayout");
        // A picked file that has gone leaves nothing picked, rather than whichever file came into its row.
        view->setProperty("currentIndex", rowOf(place->picked));
        int top = rowOf(place->top);
        if (top < 0)
            top = std::clamp(place->topRow, 0, count - 1);
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, top), Q_ARG(int, 0));
        QMetaObject::invokeMethod(view, "forceLayout");
        if (const QQuickItem* item = itemAt(view, top)) {
            // The view lays its rows out from where they stood, not from naught.
            const qreal lowest = view->property("originY").toReal();
            const qreal highest = lowest + std::max(0.0, view->property("contentHeight").toReal() - view->height());
            view->setProperty("contentY", std::clamp(item->y() - place->topOffset, lowest, highest));
        }
        // Putting the name back puts the caret at its end, and what she types next would go there.
        if (QObject* name = box->findChild<QObject*>("fileNameTextField");
            name && name->property("text").toString() != place->name) {
            name->setProperty("text", place->name);
            QMetaObject::invokeMethod(name, "select", Q_ARG(int, place->anchor), Q_ARG(int, place->caret));
        }
    });
}

// Qt's list keeps the row that was current in the folder left when another is listed, and when the new folder's rows
// come in as an insertion rather than a reset, it makes its first row current and the dialog takes that row's file as
// chosen: the file in that row of the new folder stood picked though nobody had picked it, and Enter shared it with
// the class. Once a folder entered is listed, the dialog holds as chosen what it held on entering it, the folder just
// left when going up or none, and the current row, and the one that has the keys, is that one's.
void pickOnlyWhatWasChosen(QObject* dialog, QQuickItem* list, QObject* context)
{
    auto* model = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
    if (!model)
        return;
    const QPointer<QQuickItem> view = list;
    const QPointer<QObject> box = dialog;
    const auto settle = [view, box, model](bool reset) {
        if (!view || !box)
            return;
        const auto rowOf = [model](const QUrl& file) {
            int row = -1;
            if (!file.isEmpty())
                QMetaObject::invokeMethod(model, "indexOf", Q_RETURN_ARG(int, row), Q_ARG(QUrl, file));
            return row;
        };
        const QVariant entered = box->property(ENTERED_FOLDER);
        // An empty folder is listed once its first row comes: the first file written into it is not picked either.
        const bool firstListing = entered.isValid() && box->property(LISTED_FOLDER) != entered && model->rowCount() > 0;
        if (!reset && !firstListing)
            return;
        // The view takes the rows in first, and with them makes its first row current.
        QMetaObject::invokeMethod(view, "forceLayout");
        if (firstListing) {
            box->setProperty(LISTED_FOLDER, entered);
            // Only a row's file is put back: a name typed for a save is no row.
            const QUrl held = box->property(CHOSEN_ON_ENTRY).toUrl();
            if (const QUrl now = box->property("selectedFile").toUrl(); now != held && rowOf(now) >= 0)
                box->setProperty("selectedFile", held);
        }
        const int row = rowOf(box->property("selectedFile").toUrl());
        if (view->property("currentIndex").toInt() != row)
            view->setProperty("currentIndex", row);
        // A row that has the keys answers Enter with its own file, current or not.
        QQuickItem* focused = view->window() ? view->window()->activeFocusItem() : nullptr;
        const auto* current = view->property("currentItem").value<QQuickItem*>();
        if (!focused || !view->isAncestorOf(focused) ||
            (current && (current == focused || current->isAncestorOf(focused))))
            return;
        // The list is a focus scope, which would hand the keys back to the row that had them.
        for (QQuickItem* item = focused; item && item != view; item = item->parentItem())
            item->setFocus(false);
        view->forceActiveFocus();
    };
    // After the list and Qt's dialog have taken the new rows in.
    QObject::connect(
        model, &QAbstractItemModel::modelReset, context, [settle] { settle(true); }, Qt::QueuedConnection);
    QObject::connect(
        model, &QAbstractItemModel::rowsInserted, context, [settle] { settle(false); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        context, [settle] { settle(false); }, Qt::QueuedConnection);
}

// Qt's folder list reads the path of the folder it is given as if it were an address: a "#" or a "?" in a folder's
// name began a fragment or a query, and a "%41" became an "A", so that such a folder showed empty, or showed another.
// The list is given the dialog's folder with every mark escaped, which that reading turns back into the folder's path.
QUrl folderForList(const QUrl& folder)
{
    const QString path = folder.toLocalFile();
    if (!folder.isLocalFile() || QUrl(path).path(QUrl::FullyDecoded) == path)
        return folder;
    return QUrl::fromLocalFile(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")));
}

const char* const WRITTEN_NAME = "nameAsWritten";

// Qt's dialog shows the names of files and folders as Qt's labels show any text: a name that looks like markup, such
// as "<b>Draft", was drawn as markup, and the buttons of the folder's path above the list took an "&" for the mark
// of a shortcut and left it out. A name is the user's own text, and is shown as it is written.
void showNamesAsWritten(QQuickItem* item, bool onButtons)
{
    if (item->inherits("QQuickText"))
        item->setProperty("textFormat", 0); // Text.PlainText
    if (onButtons && item->inherits("QQuickAbstractButton") && !item->property(WRITTEN_NAME).isValid()) {
        const QString name = item->property("text").toString();
        item->setProperty(WRITTEN_NAME, name);
        if (name.contains('&'))
            item->setProperty("text", QString(name).replace('&', "&&"));
    }
    for (QQuickItem* child : item->childItems())
        showNamesAsWritten(child, onButtons);
}

// Keeps the names that the dialog's lists show as written: those of the folder's files, and on buttons, those of the
// folders of its path.
void keepNamesAsWritten(QObject* dialog, QObject* context)
{
    QList<std::pair<QQuickItem*, bool>> lists;
    if (auto* files = dialog->findChild<QQuickItem*>("fileDialogListView"))
        lists.append({files, false});
    for (QQuickItem* each : dialog->findChildren<QQuickItem*>()) {
        if (auto* path = each->inherits("QQuickFolderBreadcrumbBar")
                             ? each->property("contentItem").value<QQuickItem*>()
                             : nullptr)
            lists.append({path, true});
    }
    for (const auto& [list, onButtons] : lists) {
        if (auto* rows = list->property("contentItem").value<QQuickItem*>()) {
            // A row gets its labels only once it is complete, after it has joined the list.
            QObject::connect(
                rows, &QQuickItem::childrenChanged, context,
                [rows = QPointer(rows), onButtons = onButtons] {
                    if (rows)
                        showNamesAsWritten(rows, onButtons);
                },
                Qt::QueuedConnection);
            showNamesAsWritten(rows, onButtons);
        }
    }
}

} // namespace

void FileChooser::ask(QObject* owner, const FileRequest& request, Chosen chosen)
{
    auto* chooser = makeView<FileChooser>(owner, request, std::move(chosen));
    chooser->deleteOnClose();
    chooser->open();
}

// Qt's dialog stays in the window after the item that opened it, and with it the thread and the folder watch of its
// list: one more of each for every document or video chosen in a class. A chooser takes its own dialog with it.
FileChooser::~FileChooser()
{
    for (const QPointer<QObject>& dialog : std::as_const(m_dialogs)) {
        if (dialog)
            dialog->deleteLater();
    }
}

// The keys are in Qt's dialog, in the window's overlay, while it is open, and on nothing once it has closed: they go
// back where they were when the answer closes the chooser, and are never taken for a field written in beside it.
bool FileChooser::holds(const QQuickItem* item) const
{
    if (Popup::holds(item) || (item && window() && item == window()->contentItem()))
        return true;
    for (const QPointer<QObject>& dialog : m_dialogs) {
        const auto* content = dialog ? dialog->property("contentItem").value<QQuickItem*>() : nullptr;
        const QQuickItem* shown = content ? content->parentItem() : nullptr;
        if (shown && shown->isAncestorOf(item))
            return true;
    }
    return false;
}

QUrl FileChooser::folder() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

// Qt's dialog opens in the window's own overlay, outside the screen that a phone or a pad scales down to fit its
// window. With the screen's text size unscaled, its text was far larger than all else and its parts too wide for the
// window, which cut them off. It takes the size of text that the screen shows.
// Its buttons kept the height that they were given before their text took that size, and on a pad their Chinese labels
// made them taller than the dialog's foot, below whose edge they stood: they follow their text again.
// Its list matches the filters' patterns case by case, and so hid the "IMG_0001.JPG" of a camera or the "SCAN.PDF" of
// a scanner from every filter; it matches them whatever their case.
void FileChooser::fitDialog()
{
    Stage* stage = Stage::current();
    if (!stage)
        return;
    QFont font = Theme::font();
    font.setPixelSize(std::max(1, qRound(font.pixelSize() * stage->screenArea()->scale())));
    for (QObject* each : stage->findChildren<QObject*>()) {
        if (!each->inherits("QQuickFileDialogImpl"))
            continue;
        // The dialog that has just opened is the one that no chooser has claimed yet.
        if (!each->property(CLAIMED).toBool()) {
            each->setProperty(CLAIMED, true);
            m_dialogs.append(each);
            if (QObject* name = each->findChild<QObject*>("fileNameTextField"))
                connect(name, SIGNAL(textEdited()), this, SLOT(keepTypedName()));
            keepNamesAsWritten(each, this);
            if (auto* list = each->findChild<QQuickItem*>("fileDialogListView")) {
                keepPlaceOnChange(each, list, this);
                pickOnlyWhatWasChosen(each, list, this);
                if (!m_request.saveAs.isEmpty())
                    watchPicks(list);
                // The list takes its folder from the chooser alone: while the dialog's own binding gave it the
                // folder first, it listed the folder misread for a moment, the parent of a "#2" or the "Term A" of
                // a "Term %41", whose files could be picked in place of the ones sought.
                if (QObject* model = list->property("model").value<QObject*>())
                    QQmlProperty(model, "folder").write(folderForList(each->property("currentFolder").toUrl()));
                connect(each, SIGNAL(currentFolderChanged(QUrl)), this, SLOT(keepFoldersWhole()));
                keepFoldersWhole();
            }
        }
        each->setProperty("font", font);
        for (QObject* list : each->findChildren<QObject*>()) {
            if (list->inherits("QQuickFolderListModel"))
                list->setProperty("caseSensitive", false);
        }
        for (QQuickItem* button : footerButtons(each))
            button->resetHeight();
    }
}

void FileChooser::keepFoldersWhole()
{
    for (const QPointer<QObject>& dialog : std::as_const(m_dialogs)) {
        const auto* list = dialog ? dialog->findChild<QQuickItem*>("fileDialogListView") : nullptr;
        QObject* model = list ? list->property("model").value<QObject*>() : nullptr;
        if (!model)
            continue;
        const QUrl folder = dialog->property("currentFolder").toUrl();
        if (const QVariant entered = dialog->property(ENTERED_FOLDER); entered.toUrl() != folder) {
            // The dialog may have listed its first folder before it opened, and taken a row as chosen then: what it
            // holds on opening is the name that a save proposes, or none.
            // Qt's dialog empties the name of a save when another folder is opened, or puts the folder just left in
            // its place, and Save did nothing: the name proposed, or the one typed, stays.
            QUrl chosen = dialog->property("selectedFile").toUrl();
            if (!m_request.saveAs.isEmpty()) {
                const QString name =
                    !entered.isValid() || m_keptName.trimmed().isEmpty() ? m_request.saveAs : m_keptName;
                chosen = QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(name));
                if (entered.isValid())
                    dialog->setProperty("selectedFile", chosen);
            } else if (!entered.isValid()) {
                chosen = QUrl();
            }
            dialog->setProperty(ENTERED_FOLDER, folder);
            dialog->setProperty(CHOSEN_ON_ENTRY, chosen);
        }
        const QUrl wanted = folderForList(folder);
        if (model->property("folder").toUrl() != wanted)
            model->setProperty("folder", wanted);
    }
}

// The dialog writes the name of the file that it answers with into its field, over what was typed.
void FileChooser::keepTypedName()
{
    m_typedName = sender()->property("text").toString();
    m_keptName = m_typedName;
    // Qt's dialog lets a save go only once it has taken a name from its field, which it does when the field is left
    // or Enter is pressed, and it forgets the name when another folder is opened: in a folder that she had opened, a
    // user who typed a name and pressed Save saw nothing happen. A name typed is enough, and a field emptied is none.
    if (m_request.saveAs.isEmpty())
        return;
    for (const QPointer<QObject>& dialog : std::as_const(m_dialogs)) {
        if (!dialog || dialog->findChild<QObject*>("fileNameTextField") != sender())
            continue;
        for (QQuickItem* button : footerButtons(dialog)) {
            if (button->property("text").toString() == localized("Save"))
                button->setEnabled(!m_typedName.trimmed().isEmpty());
        }
    }
}

// A file picked among the rows of a save, by the pointer or by the keys, puts its name in the field, and the user
// takes it for the name to save under, as one typed: it stays when another folder is opened. Only her own picks count:
// Qt's list also makes rows current by itself as a folder's rows come in.
void FileChooser::watchPicks(QQuickItem* list)
{
    list->installEventFilter(this);
    auto* rows = list->property("contentItem").value<QQuickItem*>();
    if (!rows)
        return;
    const auto watch = [this, rows = QPointer(rows)] {
        if (!rows)
            return;
        for (QQuickItem* row : rows->childItems()) {
            if (row->property(WATCHED_ROW).toBool() || !row->inherits("QQuickAbstractButton"))
                continue;
            row->setProperty(WATCHED_ROW, true);
            connect(row, SIGNAL(clicked()), this, SLOT(keepPickedName()));
        }
    };
    connect(rows, &QQuickItem::childrenChanged, this, watch, Qt::QueuedConnection);
    watch();
}

void FileChooser::keepPickedName()
{
    keepNameOf(qobject_cast<QQuickItem*>(sender()));
}

void FileChooser::keepNameOf(const QQuickItem* row)
{
    if (!row || row->property("fileIsDir").toBool())
        return;
    if (const QString name = row->property("fileName").toString(); !name.isEmpty())
        m_keptName = name;
}

bool FileChooser::eventFilter(QObject* watched, QEvent* event)
{
    static const QSet<int> moves{Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    if (event->type() == QEvent::KeyPress && moves.contains(static_cast<QKeyEvent*>(event)->key())) {
        // The list moves its current row once the key has reached it.
        QMetaObject::invokeMethod(
            this,
            [this, list = QPointer(qobject_cast<QQuickItem*>(watched))] {
                if (list)
                    keepNameOf(list->property("currentItem").value<QQuickItem*>());
            },
            Qt::QueuedConnection);
    }
    return Popup::eventFilter(watched, event);
}

void FileChooser::finish(const QUrl& file, const QUrl& inFolder)
{
    const Chosen chosen = std::exchange(m_chosen, {});
    const QPointer<QObject> owner = parent();
    // The answer may end the chooser's owner, and with it the chooser, while its dialog's handler still runs: a
    // chooser that goes when it closes leaves its owner first and goes later.
    if (deletesOnClose())
        setParent(nullptr);
    close();
    // A name typed into the dialog comes back as a bare path, without the file scheme of a picked one. Qt read it as
    // an address, so that a "#" or a "?" in the name began a fragment or a query, which the path left out.
    QString path;
    if (file.isLocalFile()) {
        path = file.toLocalFile();
    } else if (const QString typed = inFolder.toLocalFile() + "/" + m_typedName;
               file.isRelative() && !m_typedName.isEmpty() && QUrl(typed) == file) {
        // An address has already lost a "%41" of the name, which it holds as an "A": the name is kept as it was typed.
        path = typed;
    } else if (file.isRelative()) {
        path = file.path(QUrl::FullyDecoded);
        if (file.hasQuery())
            path += '?' + file.query(QUrl::FullyDecoded);
        if (file.hasFragment())
            path += '#' + file.fragment(QUrl::FullyDecoded);
    }
    // Qt puts the folder before whatever was typed, even before a whole path, which then names a file in a folder
    // that does not exist: the save went nowhere.
    if (const QString folderPrefix = inFolder.toLocalFile() + "/";
        !inFolder.isEmpty() && path.startsWith(folderPrefix + "/"))
        path = path.mid(folderPrefix.size());
    if (!chosen)
        return;
    if (!m_request.saveAs.isEmpty() && !path.isEmpty())
        path = withExtension(path, m_request.filters);
    // Qt's dialog replaces a file of the same name without a word, and a save proposes the same name each time.
    if (!m_request.saveAs.isEmpty() && owner && QFileInfo(path).isFile()) {
        Alert::ask(owner, localized("FileReplaceQuestion").arg(QFileInfo(path).fileName()), {},
                   [chosen, path](bool replace) { chosen(replace ? path : QString()); });
        return;
    }
    chosen(path);
}

} // namespace mirvala
