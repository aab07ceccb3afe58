#include "midi/ui/BulkDumpDialog.h"

#include <sys/stat.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

#include "midi/BankFile.h"
#include "midi/Sleep.h"
#include "midi/ui/BulkEntryRenameDialog.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Resources.h"
#include "templates/model/BulkBank.h"
#include "templates/model/BulkEntry.h"

namespace {

// The unit needs this long to store an entry before it takes the next one.
constexpr int kTemplateStoreMilliseconds = 6000;
constexpr int kPatchStoreMilliseconds = 300;

constexpr int kIndexColumnWidth = 30;
constexpr int kNameColumnWidth = 160;
constexpr int kColumnHeaderMargin = 14;

const char* const kSingleEntryFilter = "SysEx Dump (*.syx)|*.syx";
const char* const kTemplateBankFilter = "Bulk Dumps(*.blk)|*.blk";

wxString Quoted(const wxString& path) { return "\"" + path + "\""; }

void ShowOK(const wxString& text) { wxGetApp().ShowMessage(text, wxOK); }

// Writes the entry as a single file, addressed to the unit's edit buffer rather than to its
// memory slot; the entry is addressed to its slot again afterwards, whatever the write gave.
bool WriteSingleEntry(IBulkEntry& entry, const wxString& path) {
    entry.SetUseLocation(false);
    const bool written = entry.WriteSysEx().WriteToFile(path, false);
    entry.SetUseLocation(true);
    if (!written) ShowOK("Unable to save " + Quoted(path) + " - Check the file is not read only.");
    return written;
}

bool IsRegularFile(const wxString& path) {
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool CEntryFileDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) {
    if (!m_dialog || m_dialog->IsTransferring() || !m_dialog->GetBank().IsLoaded()) return false;
    if (filenames.empty()) return false;
    std::vector<wxString> paths;
    for (const wxString& path : filenames) {
        // Only a file can be an entry; a FIFO or a device would block or never end.
        if (wxFileName(path).GetExt() != "syx" || !IsRegularFile(path)) return false;
        paths.push_back(path);
    }
    int flags = 0;
    const long row = m_dialog->GetList()->HitTest(wxPoint(x, y), flags);
    const int first = row >= 0 ? static_cast<int>(row) : 0;
    // GTK is inside its drop callback, where a message box must not open.
    CBulkDumpDialog* dialog = m_dialog;
    dialog->CallAfter([dialog, first, paths] { dialog->ReplaceEntriesFromFiles(first, paths); });
    return true;
}

CBulkDumpDialog::CBulkDumpDialog(wxWindow* parent, bool templateMode, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size,
                                 long style)
    : m_bank(templateMode ? wxGetApp().CreateTemplateBank() : wxGetApp().CreatePatchBank()),
      m_templateMode(templateMode) {
    if (!LoadXRCDialog(this, parent, "ID_BULKDUMPDIALOG")) return;
    SetId(id);
    SetWindowStyleFlag(style);
    CreateControls(caption.empty()
                       ? wxString(templateMode ? kBulkDumpCaption : kPatchLibrarianCaption)
                       : caption);
    GetSizer()->SetSizeHints(this);
    wxSize larger = GetSize();
    larger.IncTo(size);
    SetSize(larger);
    if (pos != wxDefaultPosition)
        Move(pos);
    else
        Centre(wxBOTH);
}

CBulkDumpDialog::~CBulkDumpDialog() {
    // A dialog that goes in the middle of a transfer, or with the entry queued before a cancel
    // still unwritten, leaves the layer idle, not reporting to a dialog that no longer exists.
    if (m_inProgress || m_entryQueued) StopSysEx();
}

void CBulkDumpDialog::CreateControls(const wxString& caption) {
    m_list = FindXRCControl<wxListCtrl>(this, "Dump_Contents");
    m_staticText = FindXRCControl<wxStaticText>(this, "wxID_STATIC");
    m_moveUp = FindXRCControl<wxButton>(this, "Move_Item_Up");
    m_moveDown = FindXRCControl<wxButton>(this, "Move_Item_Down");
    m_listen = FindXRCControl<wxButton>(this, "Listen_For_Dump");
    m_upload = FindXRCControl<wxButton>(this, "Upload_Dump");
    m_uploadFactory = FindXRCControl<wxButton>(this, "Upload_Factory_Settings");
    m_open = FindXRCControl<wxButton>(this, "Open_Dump");
    m_save = FindXRCControl<wxButton>(this, "Save_Dump");
    m_saveAll = FindXRCControl<wxButton>(this, "Save_All");
    m_close = FindXRCControl<wxButton>(this, "wxID_OK");
    m_progressLine = FindXRCControl<wxStaticLine>(this, "ID_PROGLINE");
    m_progressText = FindXRCControl<wxStaticText>(this, "ID_PORGMESSAGE");
    m_gauge = FindXRCControl<wxGauge>(this, "ID_PROGRESS");
    m_cancel = FindXRCControl<wxButton>(this, "wxID_CANCEL");
    SetTitle(caption);

    // The header's own text needs more than 30 pixels in GTK's fonts; it is never cut.
    const int headerWidth = m_list->GetTextExtent("Index").x + kColumnHeaderMargin;
    m_list->InsertColumn(0, "Index", wxLIST_FORMAT_LEFT, std::max(kIndexColumnWidth, headerWidth));
    m_list->InsertColumn(1, "Name", wxLIST_FORMAT_LEFT, kNameColumnWidth);
    m_staticText->SetLabel("Ctrl+click to modify contents");

    const bool singleStream = wxGetApp().IsBulkDumpSingleStream();
    m_upload->Show(!singleStream);
    m_uploadFactory->Show(m_templateMode && !singleStream);
    m_progressLine->Hide();
    m_progressText->Hide();
    m_gauge->Hide();
    m_cancel->Hide();
    m_cancel->Disable();
    EnableControls(true);

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CBulkDumpDialog::OnItemSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CBulkDumpDialog::OnItemDeselected, this);
    m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CBulkDumpDialog::OnItemRightClick, this);
    // The text above the list offers Ctrl+click, which GTK's list would take as a selection
    // toggle. Its rows are drawn and clicked in the list's child window, so the press is
    // caught there.
    for (wxWindow* child : m_list->GetChildren())
        child->Bind(wxEVT_LEFT_DOWN, &CBulkDumpDialog::OnListLeftDown, this);
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnMoveUp, this, m_moveUp->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnMoveDown, this, m_moveDown->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnListen, this, m_listen->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnUpload, this, m_upload->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnUploadFactory, this, m_uploadFactory->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnOpen, this, m_open->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnSave, this, m_save->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnSaveAll, this, m_saveAll->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnClose, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_MENU, &CBulkDumpDialog::OnContextMenuItem, this, kSaveEntryAsId, kRenameEntryId);
    Bind(wxEVT_CLOSE_WINDOW, &CBulkDumpDialog::OnCloseWindow, this);

    // On the list itself, so the drop point is the list's and its hit test gives the row.
    m_list->SetDropTarget(new CEntryFileDropTarget(this));
}

void CBulkDumpDialog::EnableControls(bool enable) {
    const bool loaded = m_bank->IsLoaded();
    m_list->Enable(enable);
    m_uploadFactory->Enable(enable && g_MIDIOutputDevice >= 0);
    m_open->Enable(enable);
    m_close->Enable(enable);
    m_listen->Enable(enable && g_MIDIInputDevice >= 0);
    m_upload->Enable(enable && loaded && g_MIDIOutputDevice >= 0);
    m_save->Enable(enable && loaded);
    m_saveAll->Enable(enable && loaded);
    UpdateMoveButtons();
}

void CBulkDumpDialog::UpdateMoveButtons() {
    const bool movable = !m_inProgress && m_bank->IsLoaded();
    m_moveUp->Enable(movable && m_selection > 0);
    m_moveDown->Enable(movable && m_selection >= 0 && m_selection < m_bank->GetCount() - 1);
}

void CBulkDumpDialog::Relayout() {
    // Grow to what the shown controls need, never shrink what the user made larger.
    SetMinSize(wxDefaultSize);
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    SetMinSize(needed);
    wxSize larger = GetSize();
    larger.IncTo(needed);
    SetSize(larger);
    Layout();
}

void CBulkDumpDialog::BeginProgress(int range, const wxString& text) {
    m_progressLine->Show();
    m_progressText->Show();
    m_gauge->Show();
    m_cancel->Show();
    m_progressText->SetLabel(text);
    m_gauge->SetRange(range);
    m_gauge->SetValue(0);
    m_inProgress = true;
    m_cancelRequested = false;
    EnableControls(false);
    m_cancel->Enable();
    Relayout();
}

bool CBulkDumpDialog::UpdateProgress(int value, const wxString& text) {
    if (!text.empty()) m_progressText->SetLabel(text);
    m_gauge->SetValue(value);
    return !m_cancelRequested;
}

void CBulkDumpDialog::EndProgress() {
    m_progressLine->Hide();
    m_progressText->Hide();
    m_gauge->Hide();
    m_cancel->Hide();
    m_progressText->SetLabel(wxString());
    m_gauge->SetValue(0);
    m_inProgress = false;
    EnableControls(true);
    m_cancel->Disable();
    Relayout();
}

wxString CBulkDumpDialog::RowIndexText(int index) const {
    return wxString::Format("%d", m_templateMode ? index + 1 : index);
}

void CBulkDumpDialog::RefreshList() {
    m_list->DeleteAllItems();
    m_selection = -1;
    if (m_bank->IsLoaded()) {
        for (int i = 0; i < m_bank->GetCount(); ++i) {
            m_list->InsertItem(i, RowIndexText(i));
            m_list->SetItem(i, 1, m_bank->GetEntryConst(i)->GetName());
        }
    }
    EnableControls(!m_inProgress);
}

void CBulkDumpDialog::RewriteRowName(int row) {
    if (row < 0 || row >= m_list->GetItemCount()) return;
    if (const IBulkEntry* entry = m_bank->GetEntryConst(row))
        m_list->SetItem(row, 1, entry->GetName());
}

bool CBulkDumpDialog::ConfirmDiscard() {
    // Only a complete bank can be saved, so an incomplete one has nothing to keep.
    if (!m_bank->IsModified() || !m_bank->IsLoaded()) return true;
    switch (wxGetApp().ShowMessage("Do you want to save your changes to the dump?",
                                   wxYES_NO | wxCANCEL)) {
        case wxYES:
            // Go on only when the bank was saved: a cancelled or failed save keeps it.
            SaveDump();
            return !m_bank->IsModified();
        case wxNO:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<IBulkEntry> CBulkDumpDialog::NewEntry() const {
    return EditionEntryFactory(m_templateMode)();
}

void CBulkDumpDialog::StartListening() {
    if (!ListenForSysEx(this, this)) {
        m_listen->Disable();
        m_upload->Disable();
        wxGetApp().ReportInputDeviceLost();
        return;
    }
    // The listen replaced an entry still queued from a cancelled upload.
    m_entryQueued = false;
    m_count = 0;
    m_sending = false;
    BeginProgress(m_bank->GetCount(), "Awaiting dump...");
}

void CBulkDumpDialog::EndIncompleteReception() {
    m_count = 0;
    m_bank->SetLoaded(false);
    if (m_inProgress) EndProgress();
    // Entries may already be replaced; rows of what was there before would no longer be true.
    RefreshList();
}

void CBulkDumpDialog::OnTransferProgress() {
    if (!IsReceiving()) return;
    const wxString text = wxGetApp().IsBulkDumpSingleStream()
                              ? wxString("Receiving dump...")
                              : wxString::Format("Receiving %d...", m_count + 1);
    if (!UpdateProgress(m_count, text)) {
        StopSysEx();
        EndIncompleteReception();
    }
}

void CBulkDumpDialog::OnTransferIdle() {
    if (!IsReceiving()) return;
    // A unit that never sends is left through Cancel; there is no time limit.
    if (!UpdateProgress(m_count, wxString())) {
        StopSysEx();
        EndIncompleteReception();
    }
}

void CBulkDumpDialog::OnSysExReceived(const std::vector<unsigned char>& message) {
    if (!IsReceiving()) return;
    if (wxGetApp().IsBulkDumpSingleStream()) {
        const bool read = ParseDumpStream(*m_bank, message, EditionEntryFactory(m_templateMode));
        m_count = 0;
        EndProgress();
        RefreshList();
        if (!read) ShowOK(kUnableToReadDumpMessage);
        return;
    }
    std::unique_ptr<IBulkEntry> entry = NewEntry();
    int pos = 0;
    if (!entry || !entry->ReadSysEx(message, pos)) {
        EndIncompleteReception();
        ShowOK(kUnableToReadDumpMessage);
        return;
    }
    m_bank->SetEntry(*entry, m_count);
    ++m_count;
    if (m_count == m_bank->GetCount()) {
        m_bank->SetLoaded(true);
        EndProgress();
        RefreshList();
        return;
    }
    if (!UpdateProgress(m_count, wxString::Format("Receiving %d...", m_count + 1))) {
        EndIncompleteReception();
        return;
    }
    if (!ListenForSysEx(this, this)) {
        EndIncompleteReception();
        m_listen->Disable();
        m_upload->Disable();
        wxGetApp().ReportInputDeviceLost();
    }
}

void CBulkDumpDialog::OnSysExInterrupted() {
    // The failure (always reported first) has ended the reception already.
    if (!IsReceiving()) return;
    EndIncompleteReception();
}

void CBulkDumpDialog::StartUpload(IBulkBank& bank) {
    if (!bank.IsLoaded()) return;
    m_uploadBank = &bank;
    m_count = 0;
    m_sending = true;
    BeginProgress(bank.GetCount(), "Writing dump...");
    SendNextDumpEntry();
}

void CBulkDumpDialog::SendNextDumpEntry() {
    if (!m_uploadBank || m_count >= m_uploadBank->GetCount()) {
        m_sending = false;
        EndProgress();
        return;
    }
    const IBulkEntry* entry = m_uploadBank->GetEntryConst(m_count);
    ++m_count;
    // Each entry carries its bank location and the use-location flag, so the unit stores it in
    // that memory slot.
    SendSysEx(entry->WriteSysEx(), this);
    m_entryQueued = true;
    if (!UpdateProgress(m_count, wxString::Format("Writing %d...", m_count))) {
        // The message already queued is still written.
        EndProgress();
        m_sending = false;
    }
}

void CBulkDumpDialog::OnTransferComplete() {
    m_entryQueued = false;
    if (!m_sending) return;
    // The unit needs the time to store the entry; the pause blocks the GUI thread, and Cancel
    // is seen between entries.
    SleepMilliseconds(m_templateMode ? kTemplateStoreMilliseconds : kPatchStoreMilliseconds);
    SendNextDumpEntry();
}

void CBulkDumpDialog::OnTransferFailed() {
    m_entryQueued = false;
    if (m_sending) {
        m_count = 0;
        m_sending = false;
        EndProgress();
        ShowOK("Error sending bulk dump");
        return;
    }
    if (!IsReceiving()) return;
    EndIncompleteReception();
    ShowOK("Error receiving bulk dump");
}

void CBulkDumpDialog::StopTransfer() {
    if (!m_inProgress) return;
    StopSysEx();
    m_entryQueued = false;
    if (m_sending) {
        m_sending = false;
        m_count = 0;
        EndProgress();
    } else {
        EndIncompleteReception();
    }
}

void CBulkDumpDialog::OnItemSelected(wxListEvent& event) {
    m_selection = static_cast<int>(event.GetIndex());
    UpdateMoveButtons();
}

void CBulkDumpDialog::OnItemDeselected(wxListEvent&) {
    m_selection = -1;
    UpdateMoveButtons();
}

std::unique_ptr<wxMenu> CBulkDumpDialog::BuildContextMenu() const {
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kSaveEntryAsId, "&Save as...");
    menu->Append(kReplaceEntryId, "&Replace with...");
    menu->AppendSeparator();
    if (m_templateMode)
        menu->Append(kClearEntryId, "&Clear");
    else
        menu->Append(kRenameEntryId, "&Rename...");
    return menu;
}

void CBulkDumpDialog::OnItemRightClick(wxListEvent& event) { ShowRowMenu(event.GetIndex()); }

void CBulkDumpDialog::OnListLeftDown(wxMouseEvent& event) {
    if (!event.ControlDown()) {
        event.Skip();
        return;
    }
    // GTK's list finds its rows from a point of this child window, below the column header.
    int flags = 0;
    const long row = m_list->HitTest(event.GetPosition(), flags);
    if (row < 0 || !(flags & wxLIST_HITTEST_ONITEM)) {
        event.Skip();
        return;
    }
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ShowRowMenu(row);
}

void CBulkDumpDialog::ShowRowMenu(long row) {
    if (row < 0 || m_inProgress) return;
    m_selection = static_cast<int>(row);
    UpdateMoveButtons();
    std::unique_ptr<wxMenu> menu = BuildContextMenu();
    IEditorApp::CModalScope modal(wxGetApp());
    if (m_menuRunner)
        m_menuRunner(*this, *menu);
    else
        PopupMenu(menu.get());
}

void CBulkDumpDialog::OnContextMenuItem(wxCommandEvent& event) {
    const int index = m_selection;
    if (m_inProgress || !m_bank->GetEntry(index)) return;
    switch (event.GetId()) {
        case kSaveEntryAsId:
            SaveEntryAs(index);
            break;
        case kReplaceEntryId:
            ReplaceEntry(index);
            break;
        case kClearEntryId:
            if (m_templateMode) ClearEntry(index);
            break;
        case kRenameEntryId:
            if (!m_templateMode) RenameEntry(index);
            break;
    }
}

void CBulkDumpDialog::SaveEntryAs(int index) {
    IBulkEntry* entry = m_bank->GetEntry(index);
    wxString path = entry->GetDefaultFileName();
    if (!ShowSaveFileDialog(path, kSingleEntryFilter)) return;
    WriteSingleEntry(*entry, path);
}

void CBulkDumpDialog::ReplaceEntry(int index) {
    wxString path;
    if (!ShowOpenFileDialog(path, kSingleEntryFilter)) return;
    ReplaceEntryFromFile(path, index);
}

void CBulkDumpDialog::ClearEntry(int index) {
    m_bank->ClearEntry(index);
    RewriteRowName(index);
}

void CBulkDumpDialog::RenameEntry(int index) {
    CBulkEntryRenameDialog rename(this, m_bank->GetEntry(index));
    int result;
    {
        IEditorApp::CModalScope modal(wxGetApp());
        result = rename.ShowModal();
    }
    if (result != 0) return;
    m_bank->SetModified(true);
    RewriteRowName(index);
}

void CBulkDumpDialog::ReplaceEntryFromFile(const wxString& path, int index) {
    std::unique_ptr<IBulkEntry> entry = NewEntry();
    CSysExStream message;
    // A single entry's file is bounded like a template's.
    if (!message.ReadFromFile(path, 0, nullptr, kMaxTemplateFileSize)) {
        ShowOK("Unable to load " + Quoted(path) + " - The file may have been moved or deleted.");
    } else {
        int pos = 0;
        if (!entry->ReadSysEx(message, pos))
            ShowOK("The file " + Quoted(path) + " is not a valid " +
                   (m_templateMode ? "template" : "patch") + " file.");
        else
            m_bank->SetEntry(*entry, index);
    }
    RewriteRowName(index);
    if (index >= 0 && index < m_list->GetItemCount())
        m_list->SetItemState(index, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void CBulkDumpDialog::ReplaceEntriesFromFiles(int first, const std::vector<wxString>& paths) {
    // The state may have changed since the drop was accepted.
    if (m_inProgress || !m_bank->IsLoaded()) return;
    for (size_t k = 0; k < paths.size(); ++k) {
        const int index = first + static_cast<int>(k);
        if (index < 0 || index >= m_bank->GetCount()) break;
        ReplaceEntryFromFile(paths[k], index);
    }
    Refresh();
}

void CBulkDumpDialog::OnMoveUp(wxCommandEvent&) { MoveSelection(-1); }

void CBulkDumpDialog::OnMoveDown(wxCommandEvent&) { MoveSelection(+1); }

void CBulkDumpDialog::MoveSelection(int step) {
    const int from = m_selection;
    const int to = from + step;
    if (m_inProgress || !m_bank->IsLoaded() || from < 0 || to < 0 || to >= m_bank->GetCount() ||
        to >= m_list->GetItemCount())
        return;
    // Each entry takes the location of its new slot; the rows keep their numbers.
    m_bank->SwapEntries(from, to);
    RewriteRowName(from);
    RewriteRowName(to);
    m_list->EnsureVisible(to);
    m_list->SetItemState(to, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_selection = to;
    UpdateMoveButtons();
}

void CBulkDumpDialog::OnListen(wxCommandEvent&) {
    if (m_inProgress || !ConfirmDiscard()) return;
    StartListening();
}

void CBulkDumpDialog::OnUpload(wxCommandEvent&) {
    if (m_inProgress) return;
    StartUpload(*m_bank);
}

void CBulkDumpDialog::OnUploadFactory(wxCommandEvent&) {
    if (m_inProgress) return;
    m_uploadFactory->Disable();
    // A bank of its own: the user's bank and its rows stay as they are.
    m_factoryBank.reset(wxGetApp().CreateTemplateBank());
    const wxString path = GetResourceFile("FactorySettings", "blk");
    if (path.empty() || !LoadBankFile(*m_factoryBank, path)) {
        ShowOK("Unable to read the factory settings");
        EnableControls(true);
        return;
    }
    StartUpload(*m_factoryBank);
}

const char* CBulkDumpDialog::BankFileFilter() const {
    return m_templateMode ? kTemplateBankFilter : kSingleEntryFilter;
}

void CBulkDumpDialog::OnOpen(wxCommandEvent&) {
    if (m_inProgress || !ConfirmDiscard()) return;
    wxString path;
    if (!ShowOpenFileDialog(path, BankFileFilter())) return;
    bool read;
    if (wxGetApp().IsBulkDumpSingleStream()) {
        read = LoadSingleStreamFile(*m_bank, path, EditionEntryFactory(m_templateMode));
    } else {
        read = LoadBankFile(*m_bank, path);
        // Only a bank that now is the file's counts as unmodified; a failed read has marked it
        // modified when it replaced entries.
        if (read) m_bank->SetModified(false);
    }
    // Either way: a failed read may have replaced entries under the old rows.
    RefreshList();
    if (!read) ShowOK("Unable to load dump from file: " + path);
}

bool CBulkDumpDialog::SaveDump() {
    if (!m_bank->IsLoaded()) return false;
    wxString path;
    if (!ShowSaveFileDialog(path, BankFileFilter())) return false;
    path.Trim(true);
    if (!path.EndsWith(BankFileExtension())) path += BankFileExtension();
    if (!SaveDumpFile(*m_bank, path)) {
        ShowOK("Unable to save file: " + path + "\nCheck the file is not read only.");
        return false;
    }
    return true;
}

void CBulkDumpDialog::OnSave(wxCommandEvent&) {
    if (m_inProgress) return;
    SaveDump();
}

void CBulkDumpDialog::OnSaveAll(wxCommandEvent&) {
    if (m_inProgress || !m_bank->IsLoaded()) return;
    wxString folder;
    if (!ShowDirDialog(folder,
                       wxString("Select a location to extract the contents of the ") +
                           (m_templateMode ? "bulk dump " : "patch bank ") + "to:",
                       this))
        return;
    for (int i = 0; i < m_bank->GetCount(); ++i) {
        IBulkEntry* entry = m_bank->GetEntry(i);
        wxString name = wxString::Format("%2.2d - ", i) + entry->GetDefaultFileName();
        name.Replace("*", " ");
        name.Replace("?", " ");
        name.Trim(true);
        if (!name.EndsWith(".syx")) name += ".syx";
        // A file that cannot be written is reported; the others are still written.
        WriteSingleEntry(*entry, folder + "/" + name);
    }
}

void CBulkDumpDialog::OnClose(wxCommandEvent&) {
    if (m_inProgress || !ConfirmDiscard()) return;
    FinishDialog(*this, 0);
}

void CBulkDumpDialog::OnCancel(wxCommandEvent&) { m_cancelRequested = true; }

void CBulkDumpDialog::OnCloseWindow(wxCloseEvent& event) {
    if (m_inProgress) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
        // The dialog goes whatever happens: the transfer must not go on into it.
        StopTransfer();
    }
    if (!ConfirmDiscard() && event.CanVeto()) {
        event.Veto();
        return;
    }
    FinishDialog(*this, 0);
}

std::unique_ptr<CBulkDumpDialog> CreateBulkDumpDialog(wxWindow* parent, bool templateMode) {
    auto dialog = std::make_unique<CBulkDumpDialog>(
        parent, templateMode, kBulkDumpDialogId,
        templateMode ? kBulkDumpCaption : kPatchLibrarianCaption, wxDefaultPosition,
        wxSize(kBulkDumpDialogWidth, kBulkDumpDialogHeight), kBulkDumpDialogStyle);
    if (!dialog->IsBuilt()) return nullptr;
    return dialog;
}
