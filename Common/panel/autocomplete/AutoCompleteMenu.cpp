/*
 * Offers remembered words as completions in a pop-up under a text field and writes the chosen one
 * into it. A change of the text runs from OnFieldText through the gate and focus checks to
 * UpdateCandidates, which fills the list and has ShowUnderField size and place it. Keys arrive
 * through the field's own events and clicks through the list's, and both end in ChooseItem or a
 * moved selection. ChooseItem sets the field's text, which raises the same change event again, so
 * the chain restarts with the completed text. The field is held by weak reference and tested
 * before use because it may die first.
 */
#include "panel/autocomplete/AutoCompleteMenu.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "panel/autocomplete/Completion.h"
#include "shell/Preferences.h"
#include "templates/names/AutoCompleteWords.h"

namespace {

class CPreferenceGate : public IAutoCompleteGate {
public:
    bool IsAutoCompleteActive() override { return g_ShouldUseAutoComplete != 0; }
};

}  // namespace

IAutoCompleteGate& PreferenceAutoCompleteGate() {
    // A local static lives until the program exits, so menus can keep its address without owning
    // it.
    static CPreferenceGate gate;
    return gate;
}

CAutoCompleteListCtrl::CAutoCompleteListCtrl(wxWindow* parent, wxTextCtrl* field)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(field->GetSize().x, -1),
                 wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL),
      m_field(field) {
    // The column starts with room for a scroll bar: a field 150 pixels wide gives a column of 128.
    AppendColumn(wxString(), wxLIST_FORMAT_LEFT, ColumnWidthFor(GetSize().x));
}

void CAutoCompleteListCtrl::SetItems(const std::vector<wxString>& items) {
    DeleteAllItems();
    // Inserting at the current count appends, so rows keep the order of the candidates and a row
    // number is also an index into them.
    for (const wxString& item : items) InsertItem(GetItemCount(), item);
    FitColumn();
}

// Takes the height of row 0 for all rows. An empty list, or one whose first row has no rectangle
// yet, counts as fitting.
bool CAutoCompleteListCtrl::AllRowsFit() const {
    wxRect row;
    if (GetItemCount() == 0 || !GetItemRect(0, row)) return true;
    return GetItemCount() * row.height <= GetClientSize().y;
}

void CAutoCompleteListCtrl::FitColumn() {
    // With every row in view there is no scroll bar to leave room for, and a selected row would
    // end short of the list's edge.
    SetColumnWidth(0, AllRowsFit() ? std::max(1, GetClientSize().x) : ColumnWidthFor(GetSize().x));
}

long CAutoCompleteListCtrl::GetSelectedItem() const {
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The old selection is cleared before the range check, so an item outside the list leaves nothing
// selected, not the old row.
void CAutoCompleteListCtrl::SelectItem(long item) {
    const long selected = GetSelectedItem();
    if (selected != -1 && selected != item) SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    if (item < 0 || item >= GetItemCount()) return;
    SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EnsureVisible(item);
}

void CAutoCompleteListCtrl::MoveSelection(int delta) {
    const long count = GetItemCount();
    if (count == 0 || delta == 0) return;
    const long selected = GetSelectedItem();
    // With 5 rows and none selected, Down gives 0 and Up gives 4. From row 4, Down gives 5, which
    // the clamp returns to 4: the selection stops at the ends and does not wrap.
    long target = selected == -1 ? (delta > 0 ? 0 : count - 1) : selected + delta;
    SelectItem(std::clamp(target, 0L, count - 1));
}

// The focus is read once here because the field may already have it, in which case no focus event
// would come to set m_fieldHasFocus.
CAutoCompleteMenu::CAutoCompleteMenu(wxWindow* parent, wxTextCtrl* field, int maxLength,
                                     IAutoCompleteGate* gate)
    : wxPopupWindow(parent, wxBORDER_NONE),
      m_field(field),
      m_list(new CAutoCompleteListCtrl(this, field)),
      m_maxLength(maxLength),
      m_gate(gate),
      m_fieldHasFocus(wxWindow::FindFocus() == field) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    field->Bind(wxEVT_TEXT, &CAutoCompleteMenu::OnFieldText, this);
    field->Bind(wxEVT_KEY_DOWN, &CAutoCompleteMenu::OnFieldKeyDown, this);
    field->Bind(wxEVT_SET_FOCUS, &CAutoCompleteMenu::OnFieldFocus, this);
    field->Bind(wxEVT_KILL_FOCUS, &CAutoCompleteMenu::OnFieldLostFocus, this);
    // The list's own click handling would take the focus from the field, so its clicks are
    // handled here: a click selects, a double click chooses. The generic list control's clicks
    // land on its inner window.
    std::vector<wxWindow*> targets{m_list};
    for (wxWindow* child : m_list->GetChildren()) targets.push_back(child);
    for (wxWindow* target : targets) {
        target->Bind(wxEVT_LEFT_DOWN, &CAutoCompleteMenu::OnListMouse, this);
        target->Bind(wxEVT_LEFT_DCLICK, &CAutoCompleteMenu::OnListMouse, this);
    }
}

// The field can outlive the menu, so the handlers must come off or its next event would call into
// a destroyed object. A field that died first has left m_field null.
CAutoCompleteMenu::~CAutoCompleteMenu() {
    if (!m_field) return;
    m_field->Unbind(wxEVT_TEXT, &CAutoCompleteMenu::OnFieldText, this);
    m_field->Unbind(wxEVT_KEY_DOWN, &CAutoCompleteMenu::OnFieldKeyDown, this);
    m_field->Unbind(wxEVT_SET_FOCUS, &CAutoCompleteMenu::OnFieldFocus, this);
    m_field->Unbind(wxEVT_KILL_FOCUS, &CAutoCompleteMenu::OnFieldLostFocus, this);
}

void CAutoCompleteMenu::UpdateCandidates() {
    if (!m_field) return;
    m_candidates = FindCompletionCandidates(g_AutoCompleteWords, m_field->GetValue(), m_maxLength);
    if (m_candidates.empty()) {
        Hide();
        return;
    }
    // The list is cut to the first 20, the most recently used words, while m_candidates keeps them
    // all.
    const size_t shown = std::min(m_candidates.size(), kMaxCompletionItems);
    m_list->SetItems(std::vector<wxString>(m_candidates.begin(), m_candidates.begin() + shown));
    ShowUnderField();
}

// Sizes from the inside out: list, column, then pop-up. With 12 items of 20 pixels under a field
// 150 wide, the list is 148 wide and 8 * 20 = 160 high plus its own border, and the pop-up adds 1
// pixel on each side.
void CAutoCompleteMenu::ShowUnderField() {
    const wxRect field = m_field->GetScreenRect();
    wxRect row;
    const int rowHeight = m_list->GetItemRect(0, row) ? row.height : 20;
    const int rows = std::min(m_list->GetItemCount(), kVisibleRows);
    // As wide as the field; the list sits inside a frame of kFrame pixels of the pop-up's own
    // colour (GTK draws no border on a pop-up window).
    const int listWidth = field.width - 2 * kFrame;
    const wxSize listFrame = m_list->GetSize() - m_list->GetClientSize();
    m_list->SetSize(wxRect(kFrame, kFrame, listWidth, rows * rowHeight + listFrame.y));
    // Must follow the resize: whether the rows fit depends on the new client height, and SetItems
    // fitted the column to the old one.
    m_list->FitColumn();
    SetSize(wxSize(field.width, m_list->GetSize().y + 2 * kFrame));
    // Under the field, or above it when the screen ends below.
    Position(field.GetTopLeft(), wxSize(0, field.height));
    if (!IsShown()) Show();
}

void CAutoCompleteMenu::ChooseItem(long item) {
    if (!m_field || item < 0 || item >= m_list->GetItemCount()) return;
    const wxString text =
        CompletedFieldText(m_field->GetValue(), m_list->GetItem(item), m_maxLength);
    // Hidden before SetValue, whose change event may open the pop-up again for the new text;
    // hiding afterwards would close that one.
    Hide();
    m_field->SetValue(text);
    m_field->SetInsertionPointEnd();
}

void CAutoCompleteMenu::OnFieldText(wxCommandEvent& event) {
    event.Skip();
    if (!m_field) return;
    // Returns before m_lastText is stored, so text entered while completion is off does not count
    // as already handled.
    if ((m_gate && !m_gate->IsAutoCompleteActive()) || !m_fieldHasFocus) {
        Hide();
        return;
    }
    const wxString text = m_field->GetValue();
    // An event that leaves the text the same changes nothing, so a list closed with Escape stays
    // closed until the text differs.
    if (text == m_lastText) return;
    m_lastText = text;
    UpdateCandidates();
}

// A key that returns without Skip is consumed and never reaches the field; while the pop-up is
// hidden every key passes through.
void CAutoCompleteMenu::OnFieldKeyDown(wxKeyEvent& event) {
    if (!IsShown()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            m_list->MoveSelection(-1);
            return;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            m_list->MoveSelection(1);
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER: {
            const long selected = m_list->GetSelectedItem();
            ChooseItem(selected == -1 ? 0 : selected);
            return;
        }
        case WXK_ESCAPE:
            Hide();
            return;
        case WXK_TAB:
            Hide();
            event.Skip();
            return;
        default:
            event.Skip();
    }
}

void CAutoCompleteMenu::OnFieldFocus(wxFocusEvent& event) {
    event.Skip();
    m_fieldHasFocus = true;
}

void CAutoCompleteMenu::OnFieldLostFocus(wxFocusEvent& event) {
    event.Skip();
    m_fieldHasFocus = false;
    Hide();
}

// Not skipping the event is what keeps the list's own click handling from running. The position is
// relative to the window clicked, perhaps the inner one, so it goes through screen coordinates to
// the list's.
void CAutoCompleteMenu::OnListMouse(wxMouseEvent& event) {
    wxWindow* target = static_cast<wxWindow*>(event.GetEventObject());
    int flags = 0;
    const long item =
        m_list->HitTest(m_list->ScreenToClient(target->ClientToScreen(event.GetPosition())), flags);
    if (item == wxNOT_FOUND || !(flags & wxLIST_HITTEST_ONITEM)) return;
    if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        ChooseItem(item);
    else
        m_list->SelectItem(item);
}
