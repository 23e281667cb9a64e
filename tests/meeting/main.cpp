// meeting-node PORT NODE NAME ROLE: one more participant for the tests, since Config and the facade are per process.
// It obeys the lines of its input, ends with it, and reports what it sees as lines of the form "subject value".
#include "HeadlessNode.h"
#include "meeting/values/RCShareDataPack.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <iostream>

using namespace mirvala;

namespace {

// endl flushes, which matters because output to a pipe is otherwise held back until a buffer is
// full, and the reading test would wait for a line already written.
void report(const char* subject, const QString& value)
{
    std::cout << subject << ' ' << value.toStdString() << std::endl;
}

// Writes a little of everything. The open row of document 5000 carries only its id, and the update
// brings name and status, so a reader has to take the later row. Tab 5002 is drawn on and then
// closed, which deletes its rows again.
void teach(ClassRequests& requests)
{
    const RCDocData_T document{.id = 5000, .name = "Triangles", .status = "page 3"};
    requests.SendNewTabBarRequest(5000, "document tab");
    requests.SendDocSharingRequest(5000, RCDocSharingApe::NT_DOC_OPEN, RCShareDataPack::packDocData({.id = 5000}));
    requests.SendDocSharingRequest(5000, RCDocSharingApe::NT_DOC_UPDATE, RCShareDataPack::packDocData(document));
    requests.SendNewTabBarRequest(5001, "whiteboard tab");
    requests.SendWhiteBoardRequest("5001", RCWhiteBoardApe::CHANGE, "<Surface>三角形</Surface>");
    requests.SendNewTabBarRequest(5002, "closed tab");
    requests.SendWhiteBoardRequest("5002", RCWhiteBoardApe::CHANGE, "<Surface/>");
    requests.SendDeleteTabBarRequest(5002);
    requests.SendBrowseRequest("5003", "https://example.org/");
    requests.SendChatRequest(0, RCChatApe::NT_CHAT_UPDATE, "free");
    requests.votePublishRequest({.questionType = 1, .optionNumber = 4});
}

// "hand", "claim" and "teach" must be the whole line, the others are known by how the line starts,
// and an unknown line does nothing. The text is everything from the third word on, spaces
// included: "draw 42 a b" draws "a b" on board 42. A film line that ends with "damaged" sends two
// bytes, too few even for the 32-bit id that media data begins with.
void obey(test::HeadlessNode& node, const QString& line)
{
    // Becomes 0 when there is no second word or it isn't a number.
    const int target = line.section(' ', 1, 1).toInt();
    if (line == "hand")
        node.ape().hand_up(true);
    else if (line == "claim")
        report("claimed", QString::number(int(node.meeting->video_ape()->grab_channel())));
    else if (line == "teach")
        teach(node.requests());
    else if (line.startsWith("kick"))
        node.requests().SendCMDRequest(target, NT_KICK_OUT, "");
    else if (line.startsWith("tab"))
        node.requests().SendUpdateTabBarRequest(target, line.section(' ', 2), true);
    else if (line.startsWith("close"))
        node.requests().SendDeleteTabBarRequest(target);
    else if (line.startsWith("draw"))
        node.requests().SendWhiteBoardRequest(QString::number(target), RCWhiteBoardApe::CHANGE, line.section(' ', 2));
    else if (line.startsWith("doc")) {
        // One document goes out in two encodings: the packed one for the first document table and
        // the message form for the H5 table.
        const RCDocData_T document{.id = target,
                                   .type = "pdf2swf",
                                   .uri = line.section(' ', 2),
                                   .owner = config().nodeID,
                                   .from = config().nodeID,
                                   .name = "lesson.pdf"};
        node.requests().SendDocSharingRequest(target, RCDocSharingApe::NT_DOC_OPEN,
                                              RCShareDataPack::packDocData(document), true,
                                              RCShareDataPack::packDocPDUData(document));
    } else if (line.startsWith("film"))
        node.requests().SendMediaSharingRequest(
            target, RCMediaSharingApe::NT_MEDIA_OPEN,
            line.endsWith("damaged")
                ? QByteArray("\0\1", 2)
                : RCShareDataPack::packMediaData({.id = target,
                                                  .url = line.section(' ', 2),
                                                  .owner = config().nodeID,
                                                  .initiator = config().nodeID,
                                                  .status = RCMediaData_T::PAUSE_STATUS,
                                                  // the plug-in's stream
                                                  .parentComponet = line.contains("rtmp") ? 2 : 0}));
    else if (line.startsWith("browse"))
        node.requests().SendBrowseRequest(QString::number(target), line.section(' ', 2));
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    Log::configure({.level = "suppress"});
    config().docServerPort = 9; // nobody listens there for logs
    config().connectTimeout = 300;
    config().maxMediaChannels = 1;

    test::HeadlessNode node;
    // The whole roster is printed on each of the three events, so a reader can compare complete
    // states and needn't add up changes.
    const auto reportRoster = [&] { report("roster", node.roster()); };
    node.facade.listen(notify::UPDATE_ROSTER, &node, reportRoster);
    node.facade.listen(notify::UPDATE_USER_NUM, &node, reportRoster);
    node.facade.listen(notify::SOCKET_DOWN, &node, reportRoster);
    node.facade.listen(notify::UPDATE_TABLE, &node,
                       [](const VideoChannelUpdate& row) { report("owner", QString::number(row.data->owner)); });
    node.facade.listen(notify::WBD_UPDATE, &node, [](const DrawingChange& change) {
        report("board", QString("%1 %2").arg(change.rowId).arg(change.text));
    });
    // The page that each tab shows: the last that came for it.
    QMap<QString, QString> pages;
    node.facade.listen(notify::BROWSER, &node, [&](const WebChange& change) {
        if (!change.page)
            return;
        // A deletion has no page and has returned above, so a tab keeps its last address here.
        // QMap sorts by key, which makes the line independent of the order of arrival: "8=u 9=v".
        pages[change.page->tab] = change.page->uri;
        QStringList shown;
        for (auto page = pages.cbegin(); page != pages.cend(); ++page)
            shown << page.key() + '=' + page.value();
        report("pages", shown.join(' '));
    });
    // Comes after all the listeners, so that nothing reported while joining is missed.
    node.join(arguments.at(1).toUShort(), arguments.at(2).toInt(), arguments.at(3), arguments.at(4));

    QFile input;
    // Unbuffered, because a buffered read could take several lines at once. The descriptor would
    // then be empty, the notifier would stay silent, and the remaining lines would lie unread.
    input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    const QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const QString line = input.readLine().trimmed();
        // At the end of input the descriptor stays readable and readLine() returns nothing, so a
        // closed pipe ends the program just as an empty line does.
        line.isEmpty() ? QCoreApplication::quit() : obey(node, line);
    });
    return application.exec();
}
