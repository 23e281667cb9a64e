// The bar above a document: the annotation palette, and at its right the controls for pages and zoom.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

class RCPalette;

/// It only shows what its owner sets, and reports the user's wishes.
class DocToolBar : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* paletteItem READ paletteItem CONSTANT)
    Q_PROPERTY(bool hasToolGroup MEMBER m_hasToolGroup NOTIFY changed)
    Q_PROPERTY(bool wearsQuobelSkins MEMBER m_wearsQuobelSkins CONSTANT)
    Q_PROPERTY(bool showsSync MEMBER m_showsSync NOTIFY changed)
    Q_PROPERTY(bool showsPageList MEMBER m_mayNavigate NOTIFY changed)
    Q_PROPERTY(bool showsPageButtons READ showsPageButtons NOTIFY changed)
    Q_PROPERTY(int pageCount MEMBER m_pageCount NOTIFY pageCountChanged)
    Q_PROPERTY(int currentPage MEMBER m_currentPage NOTIFY changed)
    Q_PROPERTY(bool fitsPage MEMBER m_fitsPage NOTIFY changed)
    Q_PROPERTY(bool fitsWidth MEMBER m_fitsWidth NOTIFY changed)

public:
    enum Command { SyncWithHost, PreviousPage, NextPage, ScaleUp, ScaleDown, FitPage, FitWidth };
    Q_ENUM(Command)

    static constexpr Topic<Command> COMMAND{"doc.toolbar.command"};
    /// Carries the page, from 1.
    static constexpr Topic<int> PAGE_CHOSEN{"doc.toolbar.page"};

    DocToolBar();

    RCPalette& annoToolBar() const { return *m_palette; }
    /// Whether the user's role may turn pages.
    static bool mayNavigate();

    /// Offers what the user's role allows.
    void updateToolBar();
    /// A narrow document has no room for the page buttons.
    void setDocumentWidth(double width);
    void removeToolGroup();

    void setPageCount(int count);
    /// 0 for none.
    void setCurrentPage(int page);
    // Selecting one of the two unselects the other.
    void selectFitPage(bool selected);
    void selectFitWidth(bool selected);
    bool fitsPage() const { return m_fitsPage; }
    bool fitsWidth() const { return m_fitsWidth; }

    Q_INVOKABLE void trigger(mirvala::DocToolBar::Command command) { send(COMMAND, command); }
    Q_INVOKABLE void choosePage(int page) { send(PAGE_CHOSEN, page); }

signals:
    void changed();
    void pageCountChanged();

protected:
    QString layoutFile() const override { return "Documents/DocToolBarLayout.qml"; }

private:
    QQuickItem* paletteItem() const;
    bool showsPageButtons() const { return m_mayNavigate && !m_isNarrow; }
    void dressPalette();

    RCPalette* m_palette;
    bool m_hasToolGroup = true;
    bool m_wearsQuobelSkins;
    bool m_showsSync = false;
    bool m_mayNavigate = false;
    bool m_isNarrow = false;
    int m_pageCount = 0;
    int m_currentPage = 0;
    bool m_fitsPage = false;
    bool m_fitsWidth = false;
};

} // namespace mirvala
