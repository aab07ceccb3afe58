#pragma once

#include <wx/dnd.h>

class CMainFrame;

// Template files dropped onto the main window: a list of ".syx" files (and, in an edition with
// plug-in maps, ".vstxml" maps), each opened as a new template in list order.
class CSyxFileDropTarget : public wxFileDropTarget {
public:
    explicit CSyxFileDropTarget(CMainFrame* frame) : m_frame(frame) {}

    // Empty lists are refused, and so is a list that holds anything but regular files (a
    // folder, a FIFO, a device) or a file of another kind. The extension is the file name's own
    // (a dot in a folder's name plays no part) and exact: "x.SYX" is refused.
    bool AcceptsFiles(const wxArrayString& files) const;

    // Runs inside the toolkit's drag callback, where a message box would stall the drag source:
    // the files are opened at the next event pass, after this has returned.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    CMainFrame* m_frame;  // not owned
};
