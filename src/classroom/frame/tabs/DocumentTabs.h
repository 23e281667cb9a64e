// Opens document tabs: for the user's uploads, for the documents prepared for the class, and for those of a recording.
#pragma once

#include "classroom/frame/tabs/SharedTabs.h"

namespace mirvala {

class DocSharingMediator;
struct PreparedFile;
class RCDocSharing;

/// Whoever shares a document builds its tab first and announces it afterwards.
class DocumentTabs : public FrameCollaborator {
public:
    DocumentTabs(RCMainFrameBase& frame, TabBar& tabBar, SharedTabs& sharedTabs);

private:
    void chooseFile(int tabID, const QString& pictureType);
    void openDocument(RCSharingBase* chosen);
    void loadPreparedDocument(qsizetype index);
    /// In the picker's edition: the class's file that is shown already, among the class's files.
    void listShownClassFile(const PreparedFile& file);
    void openRecorded(const RowChange& change);

    DocSharingMediator& mediate(int tabID, RCDocSharing& view);
    /// Puts the view on the screen and announces its tab.
    void show(RCDocSharing& view, bool visible);

    TabBar& m_tabBar;
    SharedTabs& m_sharedTabs;
};

} // namespace mirvala
