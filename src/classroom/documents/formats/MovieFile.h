// The outside of a movie file in the SWF format: its compression, its header and its row of tags.
#pragma once

#include "runtime/Bytes.h"

/// Everything here throws DecodeError for a file that is too short, damaged or too large.
namespace mirvala::MovieFile {

inline constexpr int FILE_ATTRIBUTES = 69;

struct Tag {
    int code = 0;
    qint64 length = 0; ///< of the body, which follows
};

bool isMovie(const QByteArray& bytes);

/// Decompresses the file, and turns one of version 10 or below into version 9 with the flag 0x08 in its file
/// attributes. The length field is left as it is.
QByteArray rewrite(QByteArray bytes);

/// Where the tags of a decompressed file begin.
qint64 getBodyPosition(const QByteArray& bytes);
Tag readTagHeader(ByteReader& reader);

} // namespace mirvala::MovieFile
