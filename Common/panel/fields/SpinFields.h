#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

class wxSpinCtrl;
class wxTextEntry;

// Numeric spin fields.
//
// A GTK spin field does not send one text event per change carrying its number: selecting and
// typing sends an empty text and then the new text, the event's number is clamped to the range,
// "-" arrives (letters do not), writing a value raises no event, and losing the focus commits
// the text (also while the field is being destroyed). So the fields are judged on the control's
// own text, once per key press (deferred until the key's events are all in), never on the
// event's number. Select-all + "12" in 0..127 commits 1, then 12; "200" puts the old value back
// and commits nothing; an emptied field commits max(minimum, 0), written into the field and
// selected so the next digit replaces it.

// The number a spin field's text reads as: an optional sign and at least one decimal digit,
// nothing else (no blanks). Values beyond the int range saturate far outside every field's range,
// so they always judge as out of range. Empty when the text is not such a number.
std::optional<long long> ParseSpinNumber(const wxString& text);

// What the deferred check does with a field's text.
struct SSpinJudgement {
    bool changed = false;   // commit `value`: it is accepted and differs from the old value
    bool accepted = false;  // the field stands for `value` (after the rewrite, if any)
    bool rewrite = false;   // write `value` into the field
    bool select = false;    // then select the whole text, so the next digit replaces it
    int value = 0;          // the accepted value, or the old value to write back
};

// Judges the text of a field whose values run from minimum to largest, holding oldValue until
// now:
// - "": max(minimum, 0), kept within largest, is written, selected and accepted;
// - "-" with a minimum below 0: left as typed, nothing accepted (a negative number is coming);
// - a number without a sign below the minimum that more digits can bring into the range ("2" in
//   16..4000): left as typed, nothing accepted (a larger number is coming);
// - "-" otherwise, anything that is not a number, or a number outside minimum..largest: the old
//   value is written back, nothing accepted;
// - a number in range is accepted as it stands ("007" is 7; the text is not rewritten under the
//   caret; the field reformats itself when it loses the focus).
SSpinJudgement JudgeSpinText(const wxString& text, int minimum, int largest, int oldValue);

// Writes the value into the field as decimal text; raises no change event.
void SetSpinValue(wxSpinCtrl* spin, int value);
// The field's value clamped to its minimum and maximum.
int ClampSpinValue(wxSpinCtrl* spin);

// Writes the value only when the field's text does not already read as it (ParseSpinNumber), so
// refreshing a page from the model never moves the caret of the field being typed in; a value
// written leaves the caret at its end. Returns whether it wrote.
bool SetSpinValueIfDifferent(wxSpinCtrl* spin, int value);
// ChangeValue (no change event) only when the field's text differs, the caret then at the end;
// returns whether it wrote.
bool SetTextIfDifferent(wxTextEntry* field, const wxString& text);

// For the dialogs that commit on OK and check their fields as the user types; call it from the
// field's text-change handler. It queues the deferred check of the field's text against
// oldValue (largest -1: the field's maximum), which writes back or selects as JudgeSpinText
// says, and returns whether the text as it stands now is an accepted change. The event's number
// is not used. Pages that commit on typing use CSpinTextBinder: on GTK the first event of a
// select-and-type holds an empty text.
bool HandleSpinText(wxSpinCtrl* spin, wxCommandEvent& event, int oldValue, int largest = -1);

// Judges the spin fields of one page or dialog while the user types and commits each accepted
// change through the field's callback. Every text event of a field queues at most one deferred
// check; the check reads the field's text, writes back or selects as JudgeSpinText says and
// then commits. The owner calls DetachAll (or destroys the binder) before its fields go, because
// a field that loses the focus while it is destroyed still sends a text event; from then on no
// event is judged and no queued check runs.
class CSpinTextBinder : public wxEvtHandler {
public:
    // The value the field stands for now (the model's), read when a check runs.
    using ValueSource = std::function<int()>;
    // Receives each accepted value that differs from the current one.
    using Commit = std::function<void(int value)>;

    CSpinTextBinder() = default;
    ~CSpinTextBinder() override;
    CSpinTextBinder(const CSpinTextBinder&) = delete;
    CSpinTextBinder& operator=(const CSpinTextBinder&) = delete;

    // Starts judging the field (largest -1: the field's maximum); both callbacks are required.
    // A field attached again replaces its callbacks. A field destroyed while attached is
    // forgotten.
    void Attach(wxSpinCtrl* spin, ValueSource current, Commit commit, int largest = -1);
    // Stops judging every field and drops the checks already queued. Attach starts again.
    void DetachAll();
    bool IsAttached(const wxSpinCtrl* spin) const;

    // Runs the check of a field now (what the queued check does); tests and a dialog's OK use it
    // to settle a field before reading it.
    void CheckNow(wxSpinCtrl* spin);

private:
    struct SField {
        wxSpinCtrl* spin;
        ValueSource current;
        Commit commit;
        int largest;
        bool pending;
    };

    SField* Find(const wxObject* spin);
    void OnText(wxCommandEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void Forget(const wxObject* spin, bool unbind);

    std::vector<SField> m_fields;
    unsigned m_generation = 0;
};
