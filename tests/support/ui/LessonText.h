// A lesson's prose as a document for the office converter to turn into pages, and the page a client shows.
#pragma once

#include "support/ui/Driver.h"

namespace mirvala::test {

/// Pages of prose in OpenDocument's flat form, each under its own title.
inline QByteArray lessonText(int pages)
{
    QString body;
    for (int page = 1; page <= pages; ++page) {
        body += QString("<text:p text:style-name='Title'>Lesson %1: Triangles</text:p>").arg(page);
        body += QString("<text:p text:style-name='Text'>The three angles of a triangle add up to 180 degrees. Knowing "
                        "two of them, we can always work out the third.</text:p>")
                    .repeated(6);
    }
    return QString("<?xml version='1.0'?><office:document "
                   "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                   "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0' "
                   "xmlns:style='urn:oasis:names:tc:opendocument:xmlns:style:1.0' "
                   "xmlns:fo='urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0' "
                   "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
                   "<style:style style:name='Title' style:family='paragraph'>"
                   "<style:paragraph-properties fo:break-before='page'/><style:text-properties fo:font-size='28pt'/>"
                   "</style:style><style:style style:name='Text' style:family='paragraph'>"
                   "<style:paragraph-properties fo:margin-top='14pt'/><style:text-properties fo:font-size='16pt'/>"
                   "</style:style></office:automatic-styles><office:body><office:text>%1</office:text></office:body>"
                   "</office:document>")
        .arg(body)
        .toUtf8();
}

/// The document page that the client shows, 0 when it shows none.
inline int pageOf(Driver& client)
{
    return client.has("Pagrel") ? client.property("Pagrel", "currPage").toInt() : 0;
}

} // namespace mirvala::test
