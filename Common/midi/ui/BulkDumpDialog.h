#pragma once

#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

#include "midi/MIDILayer.h"

class IBulkBank;
class IBulkEntry;
class wxButton;
class wxGauge;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxStaticLine;
class wxStaticText;

// The dialog as the Device menu opens it: parent the main frame, this id, the caption of its
// mode, default position, this size, and a caption, system menu, close box and resize border.
constexpr int kBulkDumpDialogId = 10038;
constexpr const char* kBulkDumpCaption = "Bulk dump";
constexpr const char* kPatchLibrarianCaption = "Patch librarian";
constexpr int kBulkDumpDialogWidth = 400;
constexpr int kBulkDumpDialogHeight = 300;
constexpr long kBulkDumpDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// The row context menu's items.
enum { kSaveEntryAsId = 0, kReplaceEntryId = 1, kClearEntryId = 2, kRenameEntryId = 3 };

class CBulkDumpDialog;

// Replaces entries with .syx files dropped on the dialog's list. Installed on the list itself, so
// the drop point is the list's own and its hit test gives the row.
class CEntryFileDropTarget : public wxFileDropTarget {
public:
    explicit CEntryFileDropTarget(CBulkDumpDialog* dialog) : m_dialog(dialog) {}

    // Accepts only files (no folders, nothing but regular files) whose extension is exactly
    // "syx", on a loaded bank outside a transfer. GTK calls this inside its drop callback, where
    // no box may open: the replacements run at the next event pass.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

private:
    CBulkDumpDialog* m_dialog;
};

// Moves a whole bank between the editor, the unit and files: the bulk-dump mode (the edition's
// template bank, files .blk) and the patch-librarian mode (its patch bank, files .syx). Listens
// for a dump entry by entry (or as one stream in single-stream editions), uploads the bank or the
// factory bank, opens and saves bank files, saves every entry as its own file, reorders entries,
// and saves, replaces, clears or renames single entries from a row's context menu.
//
// Every MIDI step runs in the idle pass's PollMIDI, one layer step per pass; the dialog is the
// layer's SysEx and progress listener while a transfer runs.
class CBulkDumpDialog : public wxDialog, public ISysExListener, public IProgressListener {
public:
    CBulkDumpDialog(wxWindow* parent, bool templateMode, wxWindowID id = kBulkDumpDialogId,
                    const wxString& caption = wxString(), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(kBulkDumpDialogWidth, kBulkDumpDialogHeight),
                    long style = kBulkDumpDialogStyle);
    ~CBulkDumpDialog() override;
    CBulkDumpDialog(const CBulkDumpDialog&) = delete;
    CBulkDumpDialog& operator=(const CBulkDumpDialog&) = delete;

    // Controls during a transfer: false when one starts, true when it ends.
    void EnableControls(bool enable);
    void BeginProgress(int range, const wxString& text);
    // Shows value (and text, when not empty); false once the user asked to cancel.
    bool UpdateProgress(int value, const wxString& text);
    void EndProgress();
    // One row per entry of a loaded bank, none otherwise.
    void RefreshList();
    // Whether the bank may be replaced: true when it holds nothing worth keeping, when the user
    // saved it, or when the user chose not to. A save that did not happen keeps it.
    bool ConfirmDiscard();
    void StartListening();
    // Uploads a loaded bank entry by entry: the dialog's own, or the factory bank.
    void StartUpload(IBulkBank& bank);
    void SendNextDumpEntry();
    void ReplaceEntryFromFile(const wxString& path, int index);
    // Dropped file k replaces entry first + k, as far as the bank goes.
    void ReplaceEntriesFromFiles(int first, const std::vector<wxString>& paths);

    // ISysExListener
    void OnSysExReceived(const std::vector<unsigned char>& message) override;
    void OnSysExInterrupted() override;
    // IProgressListener
    void OnTransferProgress() override;
    void OnTransferIdle() override;
    void OnTransferComplete() override;
    void OnTransferFailed() override;

    // False when the layout was not found (the layouts are not loaded): such a dialog cannot be
    // shown.
    bool IsBuilt() const { return m_list != nullptr; }
    bool IsTemplateMode() const { return m_templateMode; }
    bool IsTransferring() const { return m_inProgress; }
    bool IsSending() const { return m_sending; }
    int GetSelection() const { return m_selection; }
    IBulkBank& GetBank() { return *m_bank; }
    wxListCtrl* GetList() const { return m_list; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxStaticText* GetProgressText() const { return m_progressText; }

    // The row context menu of the mode (its items act on the selection).
    std::unique_ptr<wxMenu> BuildContextMenu() const;
    // Shows a context menu at the pointer and returns once it is dismissed (its choice arrives
    // as a menu event); the default pops it up. Tests replace it.
    using MenuRunner = std::function<void(wxWindow& window, wxMenu& menu)>;
    void SetContextMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

private:
    void CreateControls(const wxString& caption);
    void UpdateMoveButtons();
    bool IsReceiving() const { return m_inProgress && !m_sending; }
    // The reception ends without a complete bank.
    void EndIncompleteReception();
    // Ends a running transfer at once (a close that cannot be refused).
    void StopTransfer();
    void Relayout();
    wxString RowIndexText(int index) const;
    // Only rows that exist are rewritten: an unloaded bank has none.
    void RewriteRowName(int row);
    bool SaveDump();
    const char* BankFileExtension() const { return m_templateMode ? ".blk" : ".syx"; }
    const char* BankFileFilter() const;
    std::unique_ptr<IBulkEntry> NewEntry() const;

    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnListLeftDown(wxMouseEvent& event);
    void ShowRowMenu(long row);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void MoveSelection(int step);
    void OnListen(wxCommandEvent& event);
    void OnUpload(wxCommandEvent& event);
    void OnUploadFactory(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAll(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnContextMenuItem(wxCommandEvent& event);
    void SaveEntryAs(int index);
    void ReplaceEntry(int index);
    void ClearEntry(int index);
    void RenameEntry(int index);

    wxListCtrl* m_list = nullptr;
    wxStaticText* m_staticText = nullptr;
    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;
    wxButton* m_listen = nullptr;
    wxButton* m_upload = nullptr;
    wxButton* m_uploadFactory = nullptr;
    wxButton* m_open = nullptr;
    wxButton* m_save = nullptr;
    wxButton* m_saveAll = nullptr;
    wxButton* m_close = nullptr;
    wxStaticLine* m_progressLine = nullptr;
    wxStaticText* m_progressText = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_cancel = nullptr;
    std::unique_ptr<IBulkBank> m_bank;
    // The factory bank of the last factory upload, apart from the user's bank.
    std::unique_ptr<IBulkBank> m_factoryBank;
    // The bank being uploaded.
    IBulkBank* m_uploadBank = nullptr;
    int m_selection = -1;
    int m_count = 0;
    bool m_sending = false;
    // An entry is with the layer, which has not yet said whether it was written; also after a
    // cancelled upload ended the transfer.
    bool m_entryQueued = false;
    bool m_inProgress = false;
    bool m_cancelRequested = false;
    bool m_templateMode;
    MenuRunner m_menuRunner;
};

// The dialog of the Device menu's Bulk dumps (templateMode true, "Bulk dump") or Patch
// librarian (false, "Patch librarian") command, built unshown over the parent with the menu's
// id, size and style; the caller hides the settings panel, runs it modally and destroys it. None
// when its layout is not loaded.
std::unique_ptr<CBulkDumpDialog> CreateBulkDumpDialog(wxWindow* parent, bool templateMode);
