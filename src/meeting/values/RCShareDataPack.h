// The records of shared documents and media, and the bytes in which table rows and recordings hold them.
#pragma once

#include <QStringList>

namespace mirvala {

struct RCDocData_T {
    qint32 id = 0; ///< the tab id
    QString type;
    QString uri;
    qint32 owner = 0; ///< the node that shared the document
    qint32 from = 0;  ///< the node that wrote this record
    QString name;
    QByteArray status; ///< page, scroll position and zoom, as the viewer of this type lays them out

    // Only in the message form.
    qint32 curPageNo = 1;
    double curH = 0;
    double curV = 0;
    double scale = 0;
    double pageNum = 0;

    // Never sent.
    QString annotationData;
    qint32 annotationIndex = 0;
    QStringList annotationList;

    bool operator==(const RCDocData_T&) const = default;
};

struct RCMediaData_T {
    static constexpr qint32 PAUSE_STATUS = 1;
    static constexpr qint32 MUTE_STATUS = 256;
    static constexpr char SEEK_TYPE[] = "seek";
    static constexpr char INIT_TYPE[] = "init";

    qint32 id = 0; ///< the tab id
    QString url;
    qint32 owner = 0;
    qint32 initiator = 0;      ///< the node that wrote this record
    qint32 status = 0;         ///< PAUSE_STATUS and MUTE_STATUS bits
    QString type;              ///< what changed; empty for the status alone
    QString value;             ///< a position: seconds of a video, milliseconds of music
    qint32 parentComponet = 0; ///< 0 uploaded video, 1 uploaded music, 2 plug-in video, 3 prepared music
    QString fileName;
    qint32 videoWidth = 0;
    qint32 videoHeight = 0;

    bool operator==(const RCMediaData_T&) const = default;
};

/// Packing throws std::range_error for a text above 65535 bytes; unpacking throws DecodeError. A document's name comes
/// back on one line, as every title shows it.
namespace RCShareDataPack {

QByteArray packMediaData(const RCMediaData_T& media);
RCMediaData_T unpackMediaData(const QByteArray& bytes);

/// The row of "doc list".
QByteArray packDocData(const RCDocData_T& document);
RCDocData_T unpackDocData(const QByteArray& bytes);

/// The row of "doc list h5". Its page fields are written for other clients and not read back.
QByteArray packDocPDUData(const RCDocData_T& document);
RCDocData_T unpackDocPDUData(const QByteArray& bytes);

} // namespace RCShareDataPack
} // namespace mirvala
