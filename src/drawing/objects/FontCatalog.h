// The fonts that text boxes can wear, under the names by which other clients know them.
#pragma once

#include <QString>

#include <vector>

namespace mirvala {

struct FontDescriptor {
    /// The name in the drawing XML and in the toolbar.
    QString fontName;

    /// The installed family that draws it.
    QString family;

    /// True for a font that comes with the application, false for one of the system.
    bool embedded = false;
};

/// Descriptors live as long as the process and are compared by address.
namespace FontCatalog {

/// The fonts that the toolbar offers. Each is available under its name even where another family stands in.
std::vector<const FontDescriptor*> favourites();

/// The font of that name, or the application's own font when there is none.
const FontDescriptor* find(const QString& name, bool embeddedOnly = false);

} // namespace FontCatalog

} // namespace mirvala
