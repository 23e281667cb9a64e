/*
 * Walks the items below the stage's content item to find them by path, read their texts and print
 * them. Each walk goes down through shownChildren(), so a hidden or fully transparent item drops
 * out with everything below it, in searches, texts and dumps alike. ownText() decides what counts
 * as an item's text, for the ":text" of a path too. The results are plain pointers into the live
 * tree, so they are good only until the screen changes.
 */
#include "support/ui/Items.h"

#include "support/Testing.h"
#include "toolkit/Stage.h"
#include "toolkit/View.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <cmath>

namespace mirvala::test {
namespace {

QList<QQuickItem*> shownChildren(const QQuickItem* item)
{
    QList<QQuickItem*> children = item->childItems();
    children.removeIf([](const QQuickItem* child) { return !child->isVisible() || child->opacity() == 0; });

    // A list reuses its delegates, so their order in the tree says nothing, and it keeps some that it does not show.
    if (item->parentItem() && item->parentItem()->inherits("QQuickItemView")) {
        const QQuickItem* list = item->parentItem();
        // Here `item` is the content item that the view scrolls, so a delegate has to be mapped
        // into the view to tell whether it is in sight. One that the edge cuts still counts.
        children.removeIf([&](const QQuickItem* child) {
            return !child->mapRectToItem(list, child->boundingRect()).intersects(list->boundingRect());
        });
        // By y, then by x: (0, 50), (100, 0), (0, 0) come out as (0, 0), (100, 0), (0, 50).
        std::ranges::stable_sort(children, {},
                                 [](const QQuickItem* child) { return std::pair(child->y(), child->x()); });
    }
    return children;
}

QString ownText(const QQuickItem* item)
{
    // The displayed text is what a person sees: for a password field the mask, not what was typed.
    if (item->inherits("QQuickTextInput"))
        return item->property("displayText").toString();
    const bool drawsText = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") ||
                           item->inherits("mirvala::Skin") || item->inherits("mirvala::RaisedText");
    return drawsText ? item->property("text").toString() : QString();
}

void collect(const QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : shownChildren(item)) {
        // The search goes on below a match, and starting items may lie inside one another, so the
        // same child can be reached twice; it is listed once.
        if (child->objectName() == name && !found.contains(child))
            found.append(child);
        collect(child, name, found);
    }
}

// An item with neither name nor text prints no line and adds no indent, so its children move up to
// its level. Others print like button"OK" 10,20 300x100.
QString describe(QQuickItem* item, QString indent)
{
    QString lines;
    const QString text = ownText(item);
    if (!item->objectName().isEmpty() || !text.isEmpty()) {
        const QRect box = item->mapRectToItem(Stage::current()->screenArea(), item->boundingRect()).toRect();
        lines = indent + item->objectName() + (text.isEmpty() ? "" : '"' + text + '"') +
                QString(" %1,%2 %3x%4\n").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
        indent += "  ";
    }
    for (QQuickItem* child : shownChildren(item))
        lines += describe(child, indent);
    return lines;
}

} // namespace

QList<QQuickItem*> findItems(const QString& path)
{
    // "row:Ann#1" gives the name "row", the text "Ann" and the index 1. The text is matched
    // lazily, so that it leaves the index alone.
    static const QRegularExpression form(R"(^([^:#]*)(?::(.*?))?(?:#(\d+))?$)");
    QList<QQuickItem*> items{Stage::current()->contentItem()};
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch wanted = form.match(step);
        QList<QQuickItem*> found;
        for (const QQuickItem* item : items)
            collect(item, wanted.captured(1), found);
        if (wanted.hasCaptured(2))
            found.removeIf([&](QQuickItem* item) { return shownTexts(item).filter(wanted.captured(2)).isEmpty(); });
        // The index counts from 0 among the items left by the text: "row:Ann#1" is the second row
        // that shows Ann. An index past the end gives an empty list.
        items = wanted.hasCaptured(3) ? found.mid(wanted.captured(3).toInt(), 1) : found;
    }
    return items;
}

QStringList shownTexts(QQuickItem* item)
{
    QStringList texts;
    if (const QString text = ownText(item); !text.isEmpty())
        texts.append(text);
    for (QQuickItem* child : shownChildren(item))
        texts += shownTexts(child);
    return texts;
}

QString describeTree(QQuickItem* item)
{
    return describe(item, {});
}

QString tipMismatch(const QString& written)
{
    const QList<QQuickItem*> labels = findItems("toolTip");
    if (labels.size() != 1)
        return QString("%1 tips shown").arg(labels.size());
    QQuickItem* label = labels.first();
    if (const QString text = label->property("text").toString(); text != written)
        return "it shows " + text;
    // The text property alone proves little: a label that reads the text as markup keeps the
    // property and draws something else, which the width gives away.
    const qreal plain = QFontMetricsF(label->property("font").value<QFont>()).horizontalAdvance(written);
    const qreal laidOut = label->property("contentWidth").toReal();
    if (std::abs(laidOut - plain) > 2)
        return QString("laid out %1 wide, where the plain text is %2").arg(laidOut).arg(plain);
    return {};
}

bool setsFiguresFromTheLeft(QQuickItem* editor)
{
    static const QRegularExpression figure("[0-9]");
    const QString text = editor->property("text").toString();
    const auto left = [&](qsizetype index) {
        QRectF box;
        QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, box), Q_ARG(int, int(index)));
        return box.x();
    };
    // With a single figure, or none, both places are the same and the answer is false.
    return left(text.indexOf(figure)) < left(text.lastIndexOf(figure));
}

QQuickItem* waitForTextEnding(const QString& path, const QString& ending)
{
    QQuickItem* shown = nullptr;
    std::ignore = waitUntil([&] {
        const QList<QQuickItem*> items = findItems(path);
        const auto found = std::ranges::find_if(
            items, [&](const QQuickItem* each) { return each->property("text").toString().endsWith(ending); });
        // Set at each poll, so it is null after a wait that ran out, which is what the caller then
        // gets.
        shown = found == items.end() ? nullptr : *found;
        return shown != nullptr;
    });
    return shown;
}

} // namespace mirvala::test
