/*
 * Runs the drawing toolbar: it turns clicks and hovers on the controls into an active tool, open
 * menus and events. A click on a tool button goes through setActiveToolByButton(), which looks the
 * tool up in toolOf(), updates the buttons in showAsActive() and announces the result as
 * ACTIVATE_TOOL. The tools exist only once initialize() has run; until then a chosen button yields
 * a null tool. hostView(), attendeeView() and mobileView() set the flags that chooseDefaultTool()
 * later reads.
 */
#include "drawing/toolbar/RCPalette.h"

#include "drawing/toolbar/PaletteSettings.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/Util.h"
#include "runtime/Clock.h"
#include "runtime/SavedFile.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Alert.h"

#include <QBuffer>

#include <utility>

namespace mirvala {
namespace {

/// The pen of those who may draw in the Zendry edition without leading the class.
constexpr int ZENDRY_PUPIL_COLOR = 0x0033FF;

const Log logger("RCPalette");

bool isZendry()
{
    return config().customer == Config::customerZendry;
}

} // namespace

RCPalette::RCPalette()
    : PaletteControls(this), m_isPC(!Util::isMobilePlatform()),
      m_isNewSkin(config().customer != Config::customerRAMSOO && config().customer != Config::customerClass)
{
    wireMenus();
    wireFileButtons();

    // No tool stands behind it: the laser pen is the selection tool's pointer.
    laserBrush_button.setPresent(false);
}

PaletteControl* RCPalette::control(const QString& name) const
{
    return findChild<PaletteControl*>(name, Qt::FindDirectChildrenOnly);
}

QQuickItem* RCPalette::menuLayer() const
{
    return Stage::current() ? Stage::current()->popupLayer() : nullptr;
}

void RCPalette::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    View::geometryChange(newGeometry, oldGeometry);
    if (m_tools && newGeometry.size() != oldGeometry.size())
        buttonMouseOver();
}

void RCPalette::initialize()
{
    // addedToStage() calls this each time, so a toolbar put back on the stage keeps its tools and
    // their settings.
    if (m_tools)
        return;
    m_tools.emplace(FontCatalog::favourites().front());
    activeTool = Util::isMobilePlatform() ? nullptr : m_tools->selection;

    // The handlers set here dereference m_tools, so they are wired after emplace() and not in the
    // constructor.
    wireToolButtons();
    wirePaletteSettings(*this, *m_tools, *this);
    emit initializedChanged();
    callLater(this, 0ms, [this] { chooseDefaultTool(); });
}

void RCPalette::chooseDefaultTool()
{
    // The flags are read when the delayed call runs, so a view set in the meantime counts. After
    // attendeeView() both are false and nothing is chosen, except in the Zendry edition for a user
    // who is not invisible.
    if (!m_isHost && !m_isPC && !(isZendry() && !config().isInvisible()))
        return;
    if (Util::isMobilePlatform())
        send(RCToolBarEvent::ACTIVATE_TOOL, nullptr);
    else if (isZendry())
        chooseZendryPen();
    else
        chooseTool(selection_button);
}

void RCPalette::chooseZendryPen()
{
    chooseTool(brush_button);
    // chooseTool() has already announced the pen, but the tool is shared, so the colour still
    // reaches its holders. hostView() can come before initialize(), hence the test of m_tools.
    if (m_tools && !config().isHost() && !config().isPresenter())
        m_tools->pen->color = ZENDRY_PUPIL_COLOR;
}

// The frame puts its sharing views into the host view again whenever the user's own row changes, as when the teacher
// opens her camera: a presenter who is drawing keeps the tool and colour in her hand, and only a return to the host
// view starts again with the default tool.
void RCPalette::hostView()
{
    // exchange() hands back the old flag: the first call makes `returning` true, a second in a row
    // makes it false.
    const bool returning = !std::exchange(m_inHostView, true);
    m_isHost = m_isPC = true;
    m_isNewSkinAndHost = m_isNewSkin;
    emit viewChanged();

    // Without tools the choice below goes on, selecting a button and announcing a null tool;
    // initialize() brings the real default later.
    if (!returning && m_tools)
        return;
    if (isZendry())
        chooseZendryPen();
    else
        chooseTool(rect_button);
}

void RCPalette::attendeeView()
{
    m_inHostView = false;
    m_isHost = m_isPC = m_isNewSkinAndHost = false;
    emit viewChanged();
}

void RCPalette::mobileView(bool host)
{
    m_inHostView = false;
    m_isHost = host;
    m_isPC = false;
    emit viewChanged();

    for (PaletteButton* button : {&save_image_button, &selection_button, &brush_button, &eclipse_button, &text_button})
        button->setPresent(false);
    send(RCToolBarEvent::ACTIVATE_TOOL, nullptr);
}

void RCPalette::wireToolButtons()
{
    for (PaletteButton* button : toolButtons()) {
        button->onClick = [this, button] {
            logger.info("toolSelectHandler");
            setActiveToolByButton(*button);
        };
    }
    brush_collection.onClick = [this] { chooseTool(brush_button); };
    // The line entry and the shapes button stand for the plain line; the dotted toggle is the line's other look.
    line_button.onClick = [this] {
        logger.info("toolSelectHandler");
        drawPlainLines();
        setActiveToolByButton(line_button);
    };
    rect_collection.onClick = [this] {
        drawPlainLines();
        chooseTool(line_button);
    };
    dottedLine_button.onClick = [this] {
        // Read after the click has toggled the button: on gives dots, off a solid line, and either
        // way the line tool becomes active.
        m_tools->line->setType(dottedLine_button.selected() ? LineType::DOTTED : LineType::SOLID);
        chooseTool(line_button);
    };
}

void RCPalette::drawPlainLines()
{
    m_tools->line->setType(LineType::SOLID);
    dottedLine_button.setSelected(false);
}

void RCPalette::chooseTool(PaletteButton& button)
{
    // Without this, setActiveToolByButton() would take the call for a click on the active tool and
    // return before activating anything.
    button.setSelected(true);
    setActiveToolByButton(button);
}

void RCPalette::setActiveToolByButton(PaletteButton& button)
{
    config().isFitMode = false;
    // Comes before the early return below, so a second click on the text button opens its settings
    // again. Without a window they stay shut.
    if (&button == &text_button)
        text_setting_group.setOpen(window() != nullptr);

    // This is where a click on the active tool's own button ends, which has just unselected it.
    if (!button.selected()) {
        // A click cannot switch the active tool off: its button is selected again and no event
        // goes out.
        button.setSelected(true);
        return;
    }

    activeTool = toolOf(button);
    showAsActive(button);
    // drag_button has no entry in toolOf(), so it gives fit mode with a null tool. Set before the
    // event, so that listeners find the new mode.
    config().isFitMode = &button == &drag_button;
    send(RCToolBarEvent::ACTIVATE_TOOL, activeTool);
}

ToolPtr RCPalette::toolOf(const PaletteButton& button)
{
    if (!m_tools)
        return nullptr;
    // The lists are read afresh at each activation, so text starts with what they show. std::get
    // needs the font entries to hold a font pointer and the size entries a double.
    if (&button == &text_button) {
        m_tools->setTextFont(std::get<const FontDescriptor*>(font_cb.selectedValue()));
        m_tools->setTextSize(std::get<double>(font_size.selectedValue()));
        m_tools->setTextColor(text_color_mc.selectedColor());
    }

    const std::map<const PaletteButton*, ToolPtr> toolsByButton{
        {&selection_button, m_tools->selection}, {&highlightBrush_button, m_tools->highlighter},
        {&brush_button, m_tools->pen},           {&outlined_rect_button, m_tools->outlinedRectangle},
        {&rect_button, m_tools->rectangle},      {&outlined_eclipse_button, m_tools->outlinedEllipse},
        {&eclipse_button, m_tools->ellipse},     {&line_button, m_tools->line},
        {&text_button, m_tools->text},           {&delete_button, m_tools->eraser},
    };
    const auto found = toolsByButton.find(&button);
    return found == toolsByButton.end() ? nullptr : found->second;
}

void RCPalette::showAsActive(PaletteButton& button)
{
    if (!toolButtons().contains(&button))
        return;

    for (PaletteButton* other : toolButtons())
        other->setSelected(other == &button);

    const bool isPen = &button == &brush_button || &button == &highlightBrush_button;
    const bool isShape = shapeButtons().contains(&button);
    brush_collection.setSelected(isPen);
    rect_collection.setSelected(isShape);
    if (isPen)
        brush_group.setOpen(false);
    if (isShape)
        rect_group.setOpen(false);
}

void RCPalette::wireMenus()
{
    const std::pair<PaletteButton*, PaletteMenu*> openers[] = {
        {&open_down, &open_group}, {&brush_collection, &brush_group}, {&rect_collection, &rect_group}};
    for (const auto& opener : openers) {
        opener.first->onEnter = [this, menu = opener.second] {
            leaveMenus(menu);
            menu->setOpen(true);
        };
    }
    // The click has chosen the menu's first tool; the menu stays open for the teacher at a touch screen to choose in.
    brush_collection.onTap = brush_collection.onEnter;
    // Copies the handler as it stands, so this has to come after the loop that fills onEnter.
    rect_collection.onTap = rect_collection.onEnter;
    open_down.onClick = open_down.onEnter;
    // Hovering keeps the text settings open if they are, but does not open them; the click does
    // that.
    text_button.onEnter = [this] { leaveMenus(&text_setting_group); };
    for (PaletteButton* button : {&selection_button, &delete_button, &drag_button})
        button->onEnter = [this] { buttonMouseOver(); };

    switch_doc_button.onClick = [this] { raiseSwitch(); };
    switch_doc_button.onEnter = [this] {
        // Calls closeMenus() rather than leaveMenus(), which would first release the button and
        // raise a switch event with it off.
        closeMenus();
        switch_doc_button.setSelected(true);
        raiseSwitch();
    };

    brushSettingButton.onClick = [this] { brush_setting_group.setOpen(true); };
    brush_close_button.onClick = [this] {
        brush_setting_group.setOpen(false);
        brush_group.setOpen(false);
        brush_collection.setSelected(brush_button.selected() || highlightBrush_button.selected() ||
                                     laserBrush_button.selected());
    };
    rectSettingButton.onClick = [this] { rect_setting_group.setOpen(true); };
    rect_close_button.onClick = [this] {
        rect_setting_group.setOpen(false);
        rect_group.setOpen(false);
        rect_collection.setSelected(std::ranges::any_of(shapeButtons(), &PaletteButton::selected));
    };
    text_close_button.onClick = [this] { text_setting_group.setOpen(false); };
}

void RCPalette::wireFileButtons()
{
    const auto closeMenuAndRaise = [this](Topic<> topic) {
        return [this, topic] {
            open_group.setOpen(false);
            send(topic);
        };
    };
    open_button.onClick = new_open_button.onClick = closeMenuAndRaise(RCToolBarEvent::OPEN);
    save_image_button.onClick = new_save_button.onClick = closeMenuAndRaise(RCToolBarEvent::SAVE_IMAGE);
    fast_button.onClick = [this] { send(RCToolBarEvent::FAST_OPEN); };
}

void RCPalette::buttonMouseOver()
{
    leaveMenus(nullptr);
}

void RCPalette::leaveMenus(const PaletteMenu* kept)
{
    closeMenus(kept);
    switch_doc_button.setSelected(false);
    // Raised even if the button was already released, so listeners can get repeated events with
    // the same state.
    raiseSwitch();
}

void RCPalette::closeMenus(const PaletteMenu* kept)
{
    // The setting panels of brushes and shapes are not among these; their own close buttons shut
    // them. A null `kept` matches no menu, so all four close.
    for (PaletteMenu* menu : {&open_group, &brush_group, &rect_group, &text_setting_group}) {
        if (menu != kept)
            menu->setOpen(false);
    }
}

void RCPalette::raiseSwitch()
{
    bubble(RCToolBarEvent::SWITCH, &switch_doc_button);
}

void RCPalette::saveImage(const QImage& image)
{
    const FileRequest request{.title = localized("Save"), .filters = {"PNG (*.png)"}, .saveAs = "image.png"};
    // The picture is captured by value, so it lives until the user has chosen a path.
    platform().chooseFile(this, request, [this, image](const QString& path) {
        if (path.isEmpty())
            return;
        QBuffer picture;
        // Encodes into memory first: if that fails, saveWhole() is not called and the file at the
        // path is left as it was. An empty `failure` means success.
        const auto failure = image.save(&picture, "PNG") ? saveWhole(path, picture.data())
                                                         : std::optional<QString>("the picture cannot be encoded");
        if (!failure)
            return;
        logger.error("saveImage: " + *failure);
        Alert::show(this, localized("drawSaveFailed"));
    });
}

} // namespace mirvala
