#include "meeting/values/RCShareDataPack.h"

#include "protocol/pdu/DataPdus.h"
#include "runtime/Bytes.h"
#include "runtime/Numbers.h"
#include "runtime/Texts.h"

namespace mirvala::RCShareDataPack {

QByteArray packMediaData(const RCMediaData_T& media)
{
    ByteWriter writer;
    writer.i32(media.id).utf(media.url).i32(media.owner).i32(media.initiator).i32(media.status);
    writer.utf(media.type).utf(media.value).i32(media.parentComponet);
    writer.utf(media.fileName).i32(media.videoWidth).i32(media.videoHeight);
    return writer.data();
}

RCMediaData_T unpackMediaData(const QByteArray& bytes)
{
    ByteReader reader(bytes);
    RCMediaData_T media{.id = reader.i32(),
                        .url = reader.utf(),
                        .owner = reader.i32(),
                        .initiator = reader.i32(),
                        .status = reader.i32(),
                        .type = reader.utf(),
                        .value = reader.utf(),
                        .parentComponet = reader.i32()};

    // Older clients and recordings end here.
    if (!reader.atEnd()) {
        media.fileName = reader.utf();
        media.videoWidth = reader.i32();
        media.videoHeight = reader.i32();
    }
    return media;
}

QByteArray packDocData(const RCDocData_T& document)
{
    ByteWriter writer;
    writer.i32(document.id).utf(document.type).utf(document.uri).i32(document.owner).i32(document.from);
    writer.utf(document.name).i32(qint32(document.status.size())).bytes(document.status);
    return writer.data();
}

RCDocData_T unpackDocData(const QByteArray& bytes)
{
    ByteReader reader(bytes);
    RCDocData_T document{.id = reader.i32(),
                         .type = reader.utf(),
                         .uri = reader.utf(),
                         .owner = reader.i32(),
                         .from = reader.i32(),
                         .name = onOneLine(reader.utf())};

    const qint32 statusSize = reader.atEnd() ? 0 : reader.i32();
    if (0 < statusSize && statusSize <= reader.remaining())
        document.status = reader.bytes(statusSize);
    return document;
}

QByteArray packDocPDUData(const RCDocData_T& document)
{
    return encodePdu(RCDocSendDataRequestPdu{.id = document.id,
                                             .docType = document.type,
                                             .uri = document.uri,
                                             .owner = document.owner,
                                             .from = document.from,
                                             .name = document.name,
                                             .curPageNo = document.curPageNo,
                                             .curH = toInt32(document.curH),
                                             .curV = toInt32(document.curV),
                                             .scale = toInt32(document.scale),
                                             .pageNum = toInt32(document.pageNum)});
}

RCDocData_T unpackDocPDUData(const QByteArray& bytes)
{
    const auto message = decodePdu<RCDocSendDataRequestPdu>(bytes);
    return {.id = message.id,
            .type = message.docType,
            .uri = message.uri,
            .owner = message.owner,
            .from = message.from,
            .name = onOneLine(message.name)};
}

} // namespace mirvala::RCShareDataPack
