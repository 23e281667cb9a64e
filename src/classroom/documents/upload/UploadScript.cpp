/*
 * Builds the addresses and form fields for the document server and turns its XML reply into either
 * a converted document or a refusal. The functions keep no state between calls; the addresses and
 * the user's fields are read from the configuration each time.
 */
#include "classroom/documents/upload/UploadScript.h"

#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "runtime/Texts.h"

namespace mirvala::UploadScript {

QUrl address()
{
    return config().docServerUrl("/DocSharing/fileupload");
}

QUrl progressAddress()
{
    return config().docServerUrl("/DocSharing/readprogress");
}

http::Form form(const QString& fileName, qint64 size, const QDateTime& modified, int tabID)
{
    return {{"meetingid", textOrNull(config().confID)},     {"size", QString::number(size)},
            {"tabid", tabID ? QString::number(tabID) : ""}, {"siteID", config().siteID},
            {"createUserName", config().userName},          {"createUserID", textOrNull(config().userID)},
            {"modifyDate", DateUtil::getTime(modified)},    {"filename", fileName}};
}

QString encodedName(const QString& fileName)
{
    // The extension is added in plain letters since the encoding hides it: "a.b.pdf" is encoded
    // whole and then gets ".pdf".
    return Base64::base64_url_encode(fileName) + '.' + fileName.section('.', -1);
}

QString extensionOf(const QString& fileName)
{
    // "Plan.PDF" gives ".pdf", the form that conversion() compares with. A name without a point
    // comes back whole, so "README" gives ".readme".
    return '.' + fileName.section('.', -1).toLower();
}

http::Form conversion(const QString& extension, bool isLinuxServer, bool isPPTFlash)
{
    const QString asOutlines = ".swf -f -T 9 -t -s storeallcharacters";
    const QString asBitmaps = asOutlines + " -s poly2bitmap";
    const auto by = [](const QString& tool, const QString& parameters) {
        return http::Form{{"convertTools", tool}, {"pdf2swfParam", parameters}};
    };

    // The order of the tests matters. A Linux server gets the same fields for every extension, and
    // ".pptx" reaches "pptflash" only because that test stands before the list that also holds it;
    // with isPPTFlash false it goes to "msoffice" with asBitmaps.
    if (isLinuxServer)
        return by("openoffice", asOutlines);
    if (QStringList{".doc", ".docx", ".xls", ".xlsx", ".pdf"}.contains(extension))
        return by("msoffice", asOutlines);
    if (isPPTFlash && QStringList{".ppt", ".pptx"}.contains(extension))
        return by("pptflash", " s --cpu 80 -fv 11 -k off -v ");
    if (QStringList{".ppt", ".pptx", ".rtf", ".swf"}.contains(extension))
        return by("msoffice", asBitmaps);
    return by("openoffice", asBitmaps);
}

std::variant<ConvertedDocument, Refusal> readReply(const QByteArray& reply)
{
    static const QHash<int, const char*> refusals{{1, QT_TRID_NOOP("DocSharingAlertNotSupport")},
                                                  {2, QT_TRID_NOOP("DocSharingAlertPDFEncrypt")},
                                                  {3, QT_TRID_NOOP("DocSharingAlertConverterNotSupport")}};

    const XmlElement answer = XmlElement::parse(reply).value_or(XmlElement());
    // A flag outside the table yields a null key and is no refusal by itself; the file path then
    // decides.
    if (const char* key = refusals.value(toInt32(answer.value("flag"))))
        return Refusal{localized(key), true};
    if (answer.value("filepath").isEmpty())
        return Refusal{localized("DocSharingErrorHint")};

    const XmlElement* pictures = answer.child("imgList");
    return ConvertedDocument{answer.value("filepath"), answer.value("filetype"), answer.value("fileName"),
                             pictures ? toInt32(pictures->value("imgSize")) : 0};
}

} // namespace mirvala::UploadScript
