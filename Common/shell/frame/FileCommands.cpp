// The File menu's commands, opening templates and the file drop. Until they are written, the
// items exist with their state rules and do nothing.

#include "shell/frame/MainFrame.h"

void CMainFrame::OnNew(wxCommandEvent&) {}
void CMainFrame::OnOpen(wxCommandEvent&) {}
void CMainFrame::OnImportControls(wxCommandEvent&) {}
void CMainFrame::OnSave(wxCommandEvent&) {}
void CMainFrame::OnSaveAs(wxCommandEvent&) {}
void CMainFrame::OnExportSysEx(wxCommandEvent&) {}
void CMainFrame::OnNewFromSelection(wxCommandEvent&) {}
void CMainFrame::OnImportPluginNames(wxCommandEvent&) {}
void CMainFrame::OnRecentFile(wxCommandEvent&) {}

bool CMainFrame::OpenTemplateFile(const wxString& /*path*/, bool /*addToRecent*/) { return false; }

void CMainFrame::SaveTemplate(CEditorTemplate* /*t*/) {}
