// The Help menu's commands, About and Preferences. Until they are written, the items exist and
// do nothing.

#include "shell/frame/MainFrame.h"

void CMainFrame::OnHelp(wxCommandEvent&) {}
void CMainFrame::OnWebsite(wxCommandEvent&) {}
void CMainFrame::OnOnlineSupport(wxCommandEvent&) {}
void CMainFrame::OnAbout(wxCommandEvent&) {}
void CMainFrame::OnPreferences(wxCommandEvent&) {}
