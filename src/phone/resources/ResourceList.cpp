#include "phone/resources/ResourceList.h"

#include "foundation/Config.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Texts.h"

namespace mirvala {

void ResourceList::loadCatalogue()
{
    load(config().portalUrl("/qz/meeting/getMediaList.do"), {{"key", ""}, {"device", device().manufacturer}},
         [](const XmlElement& row) {
             return Resource{row.value("title"), row.value("type"), row.value("link")};
         });
}

void ResourceList::getPlayList(const Resource& catalogueRow)
{
    m_log.info("getPlayList, " + catalogueRow.link);
    load(QUrl(catalogueRow.link), {},
         [this, kind = catalogueRow.type](const XmlElement& row) -> std::optional<Resource> {
             if (row.value("type") == "video" || kind == Resource::liveRecordResource)
                 return Resource{.title = row.value("title"), .type = kind, .stream = row.value("stream")};
             m_log.info("onDataLoadHandler, not video, streamtype=" + row.value("type"));
             return {};
         });
}

void ResourceList::load(const QUrl& address, const http::Form& form, RowReader read)
{
    if (m_request)
        m_request->cancel();
    m_files.clear();
    setStatus(localized("mobileLoading"));
    m_request = http::post(this, address, form, [this, read](const http::Response& response) {
        if (!response.ok()) {
            m_log.error("ioErrorHandler: " + response.error);
            return setStatus(localized("mobileLoadError"), true);
        }
        const std::optional<XmlElement> list = XmlElement::parse(response.body);
        // A school's filter answers with a page of its own: the list is out of reach, not empty.
        if (list ? list->isWebPage() : response.text().contains("<html", Qt::CaseInsensitive)) {
            m_log.error("ioErrorHandler: the reply is a web page");
            return setStatus(localized("mobileLoadError"), true);
        }
        // Bytes that begin like a list and cannot be read, as when the list is cut off on its way, may have held
        // resources: the list is out of reach, not empty.
        if (!list && response.body.contains('<')) {
            m_log.error("onDataLoadHandler, " + response.text().left(500));
            return setStatus(localized("mobileLoadError"), true);
        }
        for (const XmlElement& element : list.value_or(XmlElement()).children) {
            if (const std::optional<Resource> row = read(element))
                m_files.append(*row);
        }
        setStatus(m_files.size() > 0 ? "" : localized("list.noResources"));
    });
}

void ResourceList::setStatus(const QString& status, bool failed)
{
    m_status = status;
    m_failed = failed;
    emit statusChanged();
}

} // namespace mirvala
