/*
 * Turns a row of the tab table into text and back. Both directions share the element names, so a
 * name changed in one must change in the other. Reading gives nothing when the bytes, the list or
 * the item are absent, but fills in defaults for fields that an item lacks.
 */
#include "classroom/frame/tabs/TabBarItem.h"

#include "foundation/Base64.h"
#include "runtime/Bytes.h"
#include "runtime/Xml.h"

namespace mirvala {

QString TabBarItem::toText() const
{
    XmlElement tabBar{"TabBar"};
    XmlElement& item = tabBar.add("openList").add("item");
    item.add("TabType", type);
    item.add("TabID", QString::number(tabID));
    item.add("OwnerID", QString::number(ownerID));
    item.add("visible", visible ? "true" : "false");
    item.add("sendID", QString::number(sendID));
    // A count of 0 is written and read back as 0, while an unset one leaves no element and stays
    // unset.
    if (flowers)
        item.add("flowers", QString::number(*flowers));
    if (eggs)
        item.add("eggs", QString::number(*eggs));
    return Base64::encodeString(tabBar.toString());
}

std::optional<TabBarItem> TabBarItem::read(const TabRow& row)
{
    if (row.bytes.isEmpty())
        return std::nullopt;
    const auto tabBar = XmlElement::parse(Base64::decodeToString(ByteReader(row.bytes).utf()));
    const XmlElement* list = tabBar ? tabBar->child("openList") : nullptr;
    const XmlElement* item = list ? list->child("item") : nullptr;
    if (!item)
        return std::nullopt;

    const auto number = [item](const char* name) -> std::optional<int> {
        const OptionalText text = item->find(name);
        return text ? std::optional(toInt32(*text)) : std::nullopt;
    };
    // An item without TabID gets 0, which SharedTabs::take() lets pass, as it turns away only ids
    // below 0.
    return TabBarItem{.type = item->value("TabType"),
                      .tabID = number("TabID").value_or(0),
                      .ownerID = number("OwnerID").value_or(0),
                      .visible = item->value("visible") == "true",
                      .sendID = number("sendID").value_or(0),
                      .flowers = number("flowers"),
                      .eggs = number("eggs")};
}

} // namespace mirvala
