// Paints every skin in each of its states, and every picture, onto one sheet. It fails if one does not resolve.
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/Warnings.h"
#include "toolkit/Theme.h"
#include "toolkit/skins/Pictures.h"
#include "toolkit/skins/SkinPainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <iostream>

using namespace mirvala;

namespace {

// A skin takes one row with a column for each state, while pictures fill rows of this many cells.
constexpr int COLUMNS = 8;
constexpr QSize CELL(150, 110);
constexpr int CAPTION_HEIGHT = 20;
constexpr int MARGIN = 6;

/// Writes the caption of a cell and returns the room below it.
QRectF beginCell(QPainter& painter, int row, int column, const QString& caption)
{
    const QRect cell(QPoint(column * CELL.width(), row * CELL.height()), CELL);
    painter.setOpacity(1);
    painter.drawText(cell.topLeft() + QPoint(MARGIN, CAPTION_HEIGHT - 4), caption);
    return cell.adjusted(MARGIN, CAPTION_HEIGHT, -MARGIN, -MARGIN);
}

void paintSkin(QPainter& painter, int row, const QString& name)
{
    const SkinTable& table = SkinTable::instance();
    const QStringList states = table.states(name);
    for (int column = 0; column < states.size(); ++column) {
        // The first caption is the skin's name, which is not clipped and may run on into the
        // second cell, so that cell's caption stays blank. Later cells name their state.
        const QRectF room = beginCell(painter, row, column, column == 0 ? name : column == 1 ? "" : states[column]);
        const SkinPainter skin(table.look(name, states[column]), {"Label 标签", 20, Theme::text()});
        const QSizeF size = skin.implicitSize().isEmpty() ? room.size() : skin.implicitSize();
        // Shrinks to fit but never enlarges. The room is 138 by 84, so a skin of 276 by 84 is
        // drawn at half size.
        const qreal scale = std::min({1.0, room.width() / size.width(), room.height() / size.height()});
        painter.save();
        painter.translate(room.topLeft());
        painter.scale(scale, scale);
        painter.setOpacity(skin.alpha());
        skin.paint(painter, {{}, size});
        painter.restore();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: mirvala-skin-sheet FILE.png [SET|SET/PREFIX] [zh_CN|en_US]\n";
        return 2;
    }
    test::prepareHeadlessEnvironment();
    const QGuiApplication application(argc, argv);
    // Static, so the lambda needs no capture and the flag stays valid for as long as the message
    // handler is installed.
    static bool failed = false;
    test::watchWarnings([](const QString&) { failed = true; });
    setTextLocale(argc == 4 ? argv[3] : "en_US");

    const QString set = argc >= 3 ? argv[2] : "";
    // "shared/Record" paints the rows of the set whose names begin so.
    const QString prefix = set.contains('/') ? set : set + '/';
    QStringList skins;
    for (const QString& name : SkinTable::instance().names()) {
        if (name.startsWith(prefix) || (!set.contains('/') && name.contains(prefix)))
            skins << name;
    }
    // A misspelt set would paint an empty sheet, which looks like a set that paints nothing.
    if (!set.isEmpty() && skins.isEmpty()) {
        std::cerr << "mirvala-skin-sheet: no skin belongs to " << qPrintable(set) << '\n';
        return 2;
    }
    // Pictures appear only on the full sheet, sorted so that their places are stable between runs.
    QStringList pictures = set.isEmpty() ? SkinTable::instance().pictureNames() : QStringList();
    pictures.sort();

    // Rounds the picture rows up: 17 pictures need (17 + 7) / 8 = 3. With no rows at all, the
    // sheet still gets the height of one.
    const int rows = int(skins.size() + (pictures.size() + COLUMNS - 1) / COLUMNS);
    QImage sheet(COLUMNS * CELL.width(), std::max(rows, 1) * CELL.height(), QImage::Format_RGB32);
    sheet.fill(QColor(0xB8C2CC));
    QPainter painter(&sheet);
    QFont font = Theme::font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (int row = 0; row < skins.size(); ++row)
        paintSkin(painter, row, skins[row]);
    for (int index = 0; index < pictures.size(); ++index) {
        const QString& name = pictures[index];
        // Pictures continue below the skins: after 5 skins, picture 10 lands in row 6, column 2.
        // The caption keeps the last 22 characters, the end that tells long names apart.
        Pictures::paint(painter, name,
                        beginCell(painter, int(skins.size()) + index / COLUMNS, index % COLUMNS, name.right(22)));
    }

    QDir().mkpath(QFileInfo(argv[1]).path());
    // The sheet is saved even after a warning, so it can be looked at, but the exit code is then
    // 1. Wrong usage gives 2.
    return sheet.save(argv[1]) && !failed ? 0 : 1;
}
