#pragma once

#include <wx/listctrl.h>
#include <wx/popupwin.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

// Whether completion is active now; asked on every change of the field's text.
class IAutoCompleteGate {
public:
    virtual ~IAutoCompleteGate() = default;
    virtual bool IsAutoCompleteActive() = 0;
};

// The gate of the name fields: the ShouldUseAutoComplete preference, read at each change.
IAutoCompleteGate& PreferenceAutoCompleteGate();

// The list of the completion pop-up: report view, one column, no header, single selection.
class CAutoCompleteListCtrl : public wxListCtrl {
public:
    // The distance between the list's width and its column's, room for a scroll bar.
    static constexpr int kColumnMargin = 22;

    CAutoCompleteListCtrl(wxWindow* parent, wxTextCtrl* field);

    wxTextCtrl* GetField() const { return m_field.get(); }

    // Replaces the items (nothing selected) and fits the column.
    void SetItems(const std::vector<wxString>& items);
    wxString GetItem(long item) const { return GetItemText(item); }
    // The selected item, or -1.
    long GetSelectedItem() const;
    // Selects the item (and shows it); -1 selects nothing.
    void SelectItem(long item);
    // Moves the selection by delta items, within the list; from no selection, Down selects the
    // first item and Up the last.
    void MoveSelection(int delta);

    // max(1, width - kColumnMargin): the column's width in a list of that width whose rows do
    // not all fit (a scroll bar shows).
    static int ColumnWidthFor(int width) { return std::max(1, width - kColumnMargin); }
    // Whether every row is in view at the list's height.
    bool AllRowsFit() const;
    // The column takes ColumnWidthFor the list's width when it scrolls, else its whole width.
    void FitColumn();

private:
    wxWeakRef<wxTextCtrl> m_field;
};

// The completion pop-up of one name field. It lists the remembered words (g_AutoCompleteWords)
// that complete the word being typed and never takes the focus: typing stays in the field, whose
// keys it takes while it is shown: Up and Down move in the list, Return chooses the selected item
// (or the first), Escape hides it, Tab hides it and moves on as usual. A double click on an item
// chooses it, a click selects it (the list's own click handling, which would take the focus,
// never runs). Every other key edits the field as usual (Delete deletes after the caret). The
// field losing the focus hides it. It sits under the field, its left edge at the field's (above
// the field when the screen ends below it).
//
// It offers only on a change of the field's text while the field has the focus and the gate
// allows: a name written from code with ChangeValue (SetTextIfDifferent) raises no change and
// offers nothing, nor does a SetValue into a field without the focus.
//
// Owned by the dialog or panel that holds the field (a child window of it); the field may die
// first.
class CAutoCompleteMenu : public wxPopupWindow {
public:
    // The most rows the pop-up shows at once; more scroll.
    static constexpr int kVisibleRows = 8;
    // The width of the frame around the list.
    static constexpr int kFrame = 1;

    // maxLength: the field's maximum length (GetMaxControlNameLength for control names), -1 for
    // none. gate: asked at each change of the field, none = always active; not owned, must
    // outlive the menu.
    CAutoCompleteMenu(wxWindow* parent, wxTextCtrl* field, int maxLength,
                      IAutoCompleteGate* gate = nullptr);
    ~CAutoCompleteMenu() override;

    CAutoCompleteListCtrl* GetList() const { return m_list; }
    // All candidates for the field's text (the list shows the first kMaxCompletionItems).
    const std::vector<wxString>& GetCandidates() const { return m_candidates; }

    // Finds the candidates for the field's text as it stands and shows or hides the pop-up.
    void UpdateCandidates();
    // Completes the field with the item (SetValue, so the field's change handlers see it), puts
    // the caret at the end and hides the pop-up.
    void ChooseItem(long item);

private:
    void OnFieldText(wxCommandEvent& event);
    void OnFieldKeyDown(wxKeyEvent& event);
    void OnFieldFocus(wxFocusEvent& event);
    void OnFieldLostFocus(wxFocusEvent& event);
    void OnListMouse(wxMouseEvent& event);
    void ShowUnderField();

    wxWeakRef<wxTextCtrl> m_field;
    CAutoCompleteListCtrl* m_list;
    std::vector<wxString> m_candidates;
    wxString m_lastText;
    int m_maxLength;
    IAutoCompleteGate* m_gate;
    bool m_fieldHasFocus = false;
};
