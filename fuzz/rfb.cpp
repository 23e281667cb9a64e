// Feeds an RFB server's stream, in pieces, through the reader and the decoders into the remote screen. The first byte
// chooses the role, the colour depth and the size of the pieces.
#include "../tests/rfb/ScriptedClient.h"
#include "runtime/Zlib.h"
#include "support/Input.h"

#include <QCoreApplication>
#include <QLoggingCategory>

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argumentCount = 0;
    [[maybe_unused]] static const auto* application = [] {
        fuzzing::quietLog();
        QLoggingCategory::setFilterRules("*=false");
        return new QCoreApplication(argumentCount, nullptr);
    }();
    if (size == 0)
        return 0;

    const int choice = data[0];
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    test::ScriptedClient client;
    client.setColorDepth(std::array{16, 16, 8, 24}[choice >> 1 & 3]);
    client.initViewer({0, 0, 40, 30});
    client.start(choice & 1 ? RFBRole::Publisher : RFBRole::Viewer);

    const qsizetype piece = 1 + (choice >> 3) * 7;
    for (qsizetype at = 0; at < input.size(); at += piece)
        client.receive(input.mid(at, piece));
    client.requestKeyframe();

    client.start(RFBRole::Viewer);
    client.socket->send(ISocket::KEY_FRAME, {{0, 0, 40, 30}, zlib::compress(input)});
    return 0;
}
