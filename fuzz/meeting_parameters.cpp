// The portal's meeting parameters, as the class entry and the browser frames read them: any bytes give settings
// within what the entities can make rows and windows for, and the CDN step after them keeps a media server.
#include "foundation/Config.h"
#include "support/XmlInput.h"

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = fuzzing::documentOf(data, size);
    if (!document)
        return 0;
    config() = {};
    // The first bit chooses who reads it: an ordinary pupil of a live class, for whom the CDN may replace the media
    // server, or the record player.
    config().clientType = size > 0 && data[0] & 1 ? Config::CT_RECORDPLAYER : Config::CT_LIVEEDUCATION;
    config().userRole = size > 0 && data[0] & 2 ? "host" : "normal";
    config().parseConfigXML(*document);
    const Config& read = config();
    if (read.maxVideoChannels < 0 || read.maxAudioChannels < 0 || read.maxVideoChannels > 1000 ||
        read.maxAudioChannels > 1000 || read.maxMediaChannels != read.maxVideoChannels + read.maxAudioChannels)
        std::abort();
    config().applyVideoCdn();
    return 0;
}
