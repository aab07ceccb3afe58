// The Edit, View and Template menus' commands and the panel's context menu. Until they are
// written, the items exist with their state rules and do nothing.

#include "shell/frame/MainFrame.h"

void CMainFrame::OnCut(wxCommandEvent&) {}
void CMainFrame::OnCopy(wxCommandEvent&) {}
void CMainFrame::OnPaste(wxCommandEvent&) {}
void CMainFrame::OnDelete(wxCommandEvent&) {}
void CMainFrame::OnUndo(wxCommandEvent&) {}
void CMainFrame::OnRedo(wxCommandEvent&) {}
void CMainFrame::OnEditSelection(wxCommandEvent&) {}
void CMainFrame::OnGetInfo(wxCommandEvent&) {}
void CMainFrame::OnSelectAll(wxCommandEvent&) {}
void CMainFrame::OnTemplateSettings(wxCommandEvent&) {}
void CMainFrame::OnMIDIGroups(wxCommandEvent&) {}
void CMainFrame::OnAudioFXSettings(wxCommandEvent&) {}
void CMainFrame::OnEnableZones(wxCommandEvent&) {}
void CMainFrame::OnEditKeyboardZone(wxCommandEvent&) {}
void CMainFrame::OnSelectOpenTemplate(wxCommandEvent&) {}
void CMainFrame::OnAssignImportedControl(wxCommandEvent&) {}
void CMainFrame::OnViewInfo(wxCommandEvent&) {}
void CMainFrame::OnViewName(wxCommandEvent&) {}
void CMainFrame::OnViewMIDIChannel(wxCommandEvent&) {}
void CMainFrame::OnContextMenu(wxContextMenuEvent&) {}
